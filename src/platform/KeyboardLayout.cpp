#include "platform/KeyboardLayout.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <array>

namespace {

// X11 services; defined at the end of the file, away from the Qt code, because
// the X headers define macros (KeyPress, None, Bool) that clash with Qt names.
namespace x11 {
bool modifierState(unsigned *locked, unsigned *effective);
bool fakeKey(int qtKey, bool down);
// The layouts of the keyboard's groups ("us", "ru") and the group in effect now.
bool layouts(QStringList *names, int *group);
constexpr unsigned lockMask = 1u << 1; // Caps Lock
constexpr unsigned controlMask = 1u << 2;
constexpr unsigned mod1Mask = 1u << 3; // Alt
// The keyboard group travels in bits 13 and 14 of a key event's state.
constexpr int groupOf(quint32 state)
{
    return int((state >> 13) & 3u);
}
} // namespace x11

// One physical key of the main block: its xkb keycode and the characters of the
// US and ЙЦУКЕН layouts without and with Shift.
struct KeyCell
{
    quint32 code;
    char16_t us, usShift, ru, ruShift;
};

constexpr std::array<KeyCell, 47> keyTable { {
    { 49, u'`', u'~', u'ё', u'Ё' },
    { 10, u'1', u'!', u'1', u'!' },
    { 11, u'2', u'@', u'2', u'"' },
    { 12, u'3', u'#', u'3', u'№' },
    { 13, u'4', u'$', u'4', u';' },
    { 14, u'5', u'%', u'5', u'%' },
    { 15, u'6', u'^', u'6', u':' },
    { 16, u'7', u'&', u'7', u'?' },
    { 17, u'8', u'*', u'8', u'*' },
    { 18, u'9', u'(', u'9', u'(' },
    { 19, u'0', u')', u'0', u')' },
    { 20, u'-', u'_', u'-', u'_' },
    { 21, u'=', u'+', u'=', u'+' },
    { 24, u'q', u'Q', u'й', u'Й' },
    { 25, u'w', u'W', u'ц', u'Ц' },
    { 26, u'e', u'E', u'у', u'У' },
    { 27, u'r', u'R', u'к', u'К' },
    { 28, u't', u'T', u'е', u'Е' },
    { 29, u'y', u'Y', u'н', u'Н' },
    { 30, u'u', u'U', u'г', u'Г' },
    { 31, u'i', u'I', u'ш', u'Ш' },
    { 32, u'o', u'O', u'щ', u'Щ' },
    { 33, u'p', u'P', u'з', u'З' },
    { 34, u'[', u'{', u'х', u'Х' },
    { 35, u']', u'}', u'ъ', u'Ъ' },
    { 51, u'\\', u'|', u'\\', u'/' },
    { 38, u'a', u'A', u'ф', u'Ф' },
    { 39, u's', u'S', u'ы', u'Ы' },
    { 40, u'd', u'D', u'в', u'В' },
    { 41, u'f', u'F', u'а', u'А' },
    { 42, u'g', u'G', u'п', u'П' },
    { 43, u'h', u'H', u'р', u'Р' },
    { 44, u'j', u'J', u'о', u'О' },
    { 45, u'k', u'K', u'л', u'Л' },
    { 46, u'l', u'L', u'д', u'Д' },
    { 47, u';', u':', u'ж', u'Ж' },
    { 48, u'\'', u'"', u'э', u'Э' },
    { 52, u'z', u'Z', u'я', u'Я' },
    { 53, u'x', u'X', u'ч', u'Ч' },
    { 54, u'c', u'C', u'с', u'С' },
    { 55, u'v', u'V', u'м', u'М' },
    { 56, u'b', u'B', u'и', u'И' },
    { 57, u'n', u'N', u'т', u'Т' },
    { 58, u'm', u'M', u'ь', u'Ь' },
    { 59, u',', u'<', u'б', u'Б' },
    { 60, u'.', u'>', u'ю', u'Ю' },
    { 61, u'/', u'?', u'.', u',' },
} };

const KeyCell *findCell(quint32 code)
{
    for (const KeyCell &cell : keyTable) {
        if (cell.code == code)
            return &cell;
    }
    return nullptr;
}

} // namespace

QString KeyboardLayout::layoutName(Language l)
{
    return l == Language::Russian ? QStringLiteral("00000419") : QStringLiteral("00000409");
}

KeyboardLayout::KeyboardLayout(QObject *parent)
    : QObject(parent)
{ }

KeyboardLayout::~KeyboardLayout() = default;

void KeyboardLayout::loadLayouts()
{
    // Both tables are built in, so there is nothing to load; what start-up relies
    // on is Russian being active and its name kept as the reference.
    activate(Language::Russian);
    storeReferenceName();
    QStringList names;
    int group = -1;
    if (x11::layouts(&names, &group)) {
        m_systemLayouts = names;
        m_systemGroup = group;
    }
}

void KeyboardLayout::setSystemLayouts(const QStringList &layouts)
{
    m_systemLayouts = layouts;
    m_systemGroup = -1;
}

static std::optional<KeyboardLayout::Language> languageOfLayout(const QString &name)
{
    // "ru" or "ru(phonetic)": the layout without its variant.
    const QString base = name.section(QLatin1Char('('), 0, 0).trimmed().toLower();
    if (base == QLatin1String("ru"))
        return KeyboardLayout::Language::Russian;
    static const QStringList english { QStringLiteral("us"), QStringLiteral("gb"), QStringLiteral("au"),
        QStringLiteral("nz"), QStringLiteral("ie"), QStringLiteral("za") };
    if (english.contains(base))
        return KeyboardLayout::Language::English;
    return std::nullopt;
}

std::optional<KeyboardLayout::Language> KeyboardLayout::systemLanguage(int group) const
{
    bool russian = false, english = false;
    for (const QString &name : m_systemLayouts) {
        const std::optional<Language> l = languageOfLayout(name);
        russian = russian || l == Language::Russian;
        english = english || l == Language::English;
    }
    if (!russian || !english || group < 0 || group >= m_systemLayouts.size())
        return std::nullopt;
    return languageOfLayout(m_systemLayouts.at(group));
}

void KeyboardLayout::followSystemGroup(const QKeyEvent *key)
{
    // Only events of the window system carry the group; synthetic ones have no scan code.
    if (key->nativeScanCode() == 0 || m_systemLayouts.size() < 2)
        return;
    const int group = x11::groupOf(key->nativeModifiers());
    if (group == m_systemGroup)
        return;
    const bool first = m_systemGroup < 0;
    m_systemGroup = group;
    // The group the system was on before is no choice of the pupil's; a change of it is.
    if (first)
        return;
    if (const std::optional<Language> l = systemLanguage(group))
        activate(*l);
}

void KeyboardLayout::activate(Language l)
{
    if (m_active == l)
        return;
    m_active = l;
    Q_EMIT languageChanged(l);
}

bool KeyboardLayout::capsLockOn() const
{
    unsigned locked = 0, effective = 0;
    if (x11::modifierState(&locked, &effective))
        return locked & x11::lockMask;
    return false; // no way to read it here; letter case of typed keys still tells it
}

bool KeyboardLayout::ctrlHeld() const
{
    unsigned locked = 0, effective = 0;
    if (x11::modifierState(&locked, &effective))
        return effective & x11::controlMask;
    return QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
}

bool KeyboardLayout::altHeld() const
{
    unsigned locked = 0, effective = 0;
    if (x11::modifierState(&locked, &effective))
        return effective & x11::mod1Mask;
    return QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier;
}

bool KeyboardLayout::sendKey(int qtKey, bool down)
{
    return x11::fakeKey(qtKey, down);
}

QString KeyboardLayout::characterFor(Language l, quint32 nativeScanCode, bool shift, bool capsLock)
{
    const KeyCell *cell = findCell(nativeScanCode);
    if (!cell)
        return {};
    const bool ru = l == Language::Russian;
    const QChar plain(ru ? cell->ru : cell->us);
    const QChar shifted(ru ? cell->ruShift : cell->usShift);
    // Caps Lock turns letters only, and Shift turns them back.
    const bool upper = plain.isLetter() ? shift != capsLock : shift;
    return QString(upper ? shifted : plain);
}

QChar KeyboardLayout::typedCharacter(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
        return QChar(8);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(13);
    default:
        break;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    const QString t = event->text();
    if (t.size() == 1 && (t[0].isPrint() || t[0] == QLatin1Char('\t')))
        return t[0];
    return {};
}

void KeyboardLayout::attach(QObject *textWindow)
{
    if (!textWindow || m_windows.contains(textWindow))
        return;
    m_windows.insert(textWindow,
        connect(textWindow, &QObject::destroyed, this, [this](QObject *gone) { m_windows.remove(gone); }));
    if (m_windows.size() == 1 && !m_fieldOf && QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

void KeyboardLayout::translateFields(std::function<Field(const QObject *receiver)> fieldOf)
{
    const bool installed = !m_windows.isEmpty() || m_fieldOf;
    m_fieldOf = std::move(fieldOf);
    if (!installed && m_fieldOf && QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

void KeyboardLayout::detach(QObject *textWindow)
{
    const auto it = m_windows.constFind(textWindow);
    if (it == m_windows.constEnd())
        return;
    disconnect(it.value());
    m_windows.erase(it);
    if (m_windows.isEmpty() && !m_fieldOf && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool KeyboardLayout::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && !m_resending)
        followSystemGroup(static_cast<QKeyEvent *>(event));
    if (event->type() != QEvent::KeyPress || m_resending)
        return QObject::eventFilter(watched, event);
    Language language = m_active;
    if (!m_windows.contains(watched)) {
        const Field field = m_fieldOf ? m_fieldOf(watched) : Field::None;
        if (field == Field::None)
            return QObject::eventFilter(watched, event);
        if (field == Field::Latin)
            language = Language::English;
    }
    auto *key = static_cast<QKeyEvent *>(event);
    const quint32 scanCode = key->nativeScanCode();
    const QString typed = key->text();
    const Qt::KeyboardModifiers mods = key->modifiers();
    if (scanCode == 0 || typed.size() != 1
        || (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return QObject::eventFilter(watched, event);

    QString text;
    if (mods & Qt::KeypadModifier) {
        // The number pad's decimal key gives the language's decimal separator.
        if (typed == QLatin1String(".") || typed == QLatin1String(","))
            text = language == Language::Russian ? QStringLiteral(",") : QStringLiteral(".");
    } else {
        const bool shift = mods & Qt::ShiftModifier;
        const QChar c = typed.at(0);
        // A letter of the system's layout shows the Caps Lock state in its case; for the keys
        // that give a letter only under Russian (ж э х ъ б ю ё on a US system) the event's
        // own lock bit tells it.
        const bool caps = (c.isLetter() && c.isUpper() != c.isLower())
            ? c.isUpper() != shift
            : bool(key->nativeModifiers() & x11::lockMask);
        text = characterFor(language, scanCode, shift, caps);
    }
    if (text.isEmpty() || text == typed)
        return QObject::eventFilter(watched, event);

    // Qt's key code of a character key is its upper-case code point.
    QKeyEvent replacement(QEvent::KeyPress, text.at(0).toUpper().unicode(), mods, scanCode,
        key->nativeVirtualKey(), key->nativeModifiers(), text, key->isAutoRepeat(), key->count());
    m_resending = true;
    QCoreApplication::sendEvent(watched, &replacement);
    m_resending = false;
    event->setAccepted(replacement.isAccepted());
    return true;
}

// ---------------------------------------------------------------------------
// X11

#ifdef DAKTILON_HAVE_XTEST
#include <QtGui/qguiapplication_platform.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "platform/LateLibraries.h"

namespace {
namespace x11 {

// libX11 is Qt's already: opening it again only finds it. libXtst, for the faked keys of the
// outside dictionary, is opened at its first use.
#define DK_X11_FUNCTIONS(X)                                                                       \
    X(XkbGetState) X(XKeysymToKeycode) X(XFlush) X(XInternAtom) X(XGetWindowProperty) X(XFree)
#define DK_XTEST_FUNCTIONS(X) X(XTestQueryExtension) X(XTestFakeKeyEvent)

DK_LATE_TABLE(Api, DK_X11_FUNCTIONS)
DK_LATE_TABLE(TestApi, DK_XTEST_FUNCTIONS)

const Api *api()
{
    static LateTable<Api> library { latelibraries::x11,
        QStringLiteral("состояние Caps Lock и раскладки системы не видны") };
    return library.get();
}

const TestApi *testApi()
{
    static LateTable<TestApi> library { latelibraries::xtst,
        QStringLiteral("внешний словарь не получает нажатий клавиш") };
    return library.get();
}

Display *display()
{
    if (!qGuiApp)
        return nullptr;
    auto *x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x ? x->display() : nullptr;
}

bool modifierState(unsigned *locked, unsigned *effective)
{
    Display *d = display();
    const Api *x = api();
    if (!d || !x)
        return false;
    XkbStateRec state {};
    if (x->XkbGetState(d, XkbUseCoreKbd, &state) != Success)
        return false;
    *locked = state.locked_mods;
    *effective = state.mods;
    return true;
}

KeySym keySymFor(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Control:
        return XK_Control_L;
    case Qt::Key_Shift:
        return XK_Shift_L;
    case Qt::Key_Alt:
        return XK_Alt_L;
    case Qt::Key_Insert:
        return XK_Insert;
    case Qt::Key_Return:
        return XK_Return;
    case Qt::Key_Enter:
        return XK_KP_Enter;
    case Qt::Key_Escape:
        return XK_Escape;
    case Qt::Key_Tab:
        return XK_Tab;
    case Qt::Key_Backspace:
        return XK_BackSpace;
    case Qt::Key_Delete:
        return XK_Delete;
    default:
        break;
    }
    // Qt's codes of the printable ASCII keys are the characters; X names letters by
    // their lower-case keysym.
    if (qtKey >= 0x20 && qtKey <= 0x7e)
        return (qtKey >= 'A' && qtKey <= 'Z') ? KeySym(qtKey - 'A' + 'a') : KeySym(qtKey);
    return NoSymbol;
}

bool fakeKey(int qtKey, bool down)
{
    Display *d = display();
    const Api *x = api();
    if (!d || !x)
        return false;
    const TestApi *xtest = testApi();
    if (!xtest)
        return false;
    int eventBase, errorBase, major, minor;
    if (!xtest->XTestQueryExtension(d, &eventBase, &errorBase, &major, &minor))
        return false;
    const KeySym sym = keySymFor(qtKey);
    if (sym == NoSymbol)
        return false;
    const KeyCode code = x->XKeysymToKeycode(d, sym);
    if (code == 0)
        return false;
    xtest->XTestFakeKeyEvent(d, code, down ? True : False, CurrentTime);
    x->XFlush(d);
    return true;
}

bool layouts(QStringList *names, int *group)
{
    Display *d = display();
    const Api *x = api();
    if (!d || !x)
        return false;
    // The rules the server's keymap was made from: rules, model, layouts, variants, options.
    const Atom rules = x->XInternAtom(d, "_XKB_RULES_NAMES", True);
    if (rules == 0)
        return false;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    if (x->XGetWindowProperty(
            d, DefaultRootWindow(d), rules, 0, 1024, False, XA_STRING, &type, &format, &count, &after, &data)
            != Success
        || !data)
        return false;
    const QList<QByteArray> fields
        = QByteArray(reinterpret_cast<const char *>(data), qsizetype(count)).split('\0');
    x->XFree(data);
    if (fields.size() < 3)
        return false;
    names->clear();
    for (const QByteArray &name : fields.at(2).split(','))
        names->append(QString::fromLatin1(name.trimmed()));
    XkbStateRec state {};
    *group = x->XkbGetState(d, XkbUseCoreKbd, &state) == Success ? int(state.group) : -1;
    return true;
}

} // namespace x11
} // namespace

#else

namespace {
namespace x11 {
bool modifierState(unsigned *, unsigned *)
{
    return false;
}
bool fakeKey(int, bool)
{
    return false;
}
bool layouts(QStringList *, int *)
{
    return false;
}
} // namespace x11
} // namespace

#endif
