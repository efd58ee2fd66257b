/*
 * Joins the translation panel, the picture window, the editor of short lines and the outside
 * dictionary to the rest of the program, and makes their widgets on first use. build() must run
 * first, because connect(), declareSettings() and the widget getters use the panel and the options
 * it creates. Selecting a row of the short dictionary starts a timer that ends in the picture
 * window and, if that option is on, in the editor. Whether the panel counts as shown is worked out
 * from the lower panel's content and height, while m_presence keeps the user's wish and the
 * heights of the two views. Options are shared actions, so menus, settings and widgets follow the
 * same mark.
 */
#include "translation/widgets/TranslationModule.h"

#include "appearance/Appearance.h"
#include "dictionary/Dictionary.h"
#include "dictionary/DictionaryFiles.h"
#include "dictionary/ShortDictionary.h"
#include "dictionary/ShortLine.h"
#include "frame/AppContext.h"
#include "frame/widgets/ActionRegistry.h"
#include "frame/widgets/GlobalKeyRegistry.h"
#include "frame/widgets/Shell.h"
#include "frame/widgets/TextWindows.h"
#include "pictures/KeyboardPictureState.h"
#include "platform/KeyboardLayout.h"
#include "platform/Prompts.h"
#include "platform/Rtf.h"
#include "session/ExerciseRunner.h"
#include "session/TypingSession.h"
#include "settings/SettingsTable.h"
#include "translation/OutsideDictionary.h"
#include "translation/PictureWindowPlace.h"
#include "translation/TranslatedWords.h"
#include "translation/TranslationPanel.h"
#include "translation/TranslationWindows.h"
#include "translation/widgets/EditDictionaryDialog.h"
#include "translation/widgets/PictureWindow.h"
#include "translation/widgets/TranslationPanelWidget.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <utility>

namespace {

const QString kTransl = QStringLiteral("TRANSL");

// A double click with Ctrl held in the typing windows belongs to the outside dictionary program.
class CtrlDoubleClickWatcher : public QObject
{
public:
    using Handler = std::function<void(QTextEdit *, bool withAlt)>;
    CtrlDoubleClickWatcher(QObject *parent, Handler handler)
        : QObject(parent)
        , m_handler(std::move(handler))
    { }

    // A text edit receives its mouse events on the viewport, so the filter goes there. The list
    // holds guarded pointers: an edit destroyed earlier turns into null and is passed over. A null
    // edit is ignored.
    void watch(QTextEdit *edit)
    {
        if (!edit)
            return;
        edit->viewport()->installEventFilter(this);
        m_edits.append(edit);
    }

protected:
    // Returns false in each case, so the window still handles the double click and selects the
    // word itself.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonDblClick)
            return false;
        const Qt::KeyboardModifiers modifiers = static_cast<QMouseEvent *>(event)->modifiers();
        if (!(modifiers & Qt::ControlModifier))
            return false;
        for (const QPointer<QTextEdit> &edit : std::as_const(m_edits)) {
            if (!edit || edit->viewport() != watched)
                continue;
            // The window selects the word after this filter; the keys go out once it has.
            QPointer<QTextEdit> target = edit;
            const bool withAlt = modifiers & Qt::AltModifier;
            // The watcher is the context object, so the call is dropped if the watcher is gone by
            // then. The edit is checked again inside, as it may be destroyed before the event loop
            // gets to the call.
            QTimer::singleShot(0, this, [this, target, withAlt] {
                if (target)
                    m_handler(target, withAlt);
            });
        }
        return false;
    }

private:
    Handler m_handler;
    QList<QPointer<QTextEdit>> m_edits;
};

// The visibility checks below use the host's constant while PanelPresence has its own; the build
// stops if the two heights drift apart.
static_assert(PanelPresence::UsableHeight == LowerPanelHost::MinimumHeight);

// Ends with a slash, so callers append a name directly, as in dicFolder(context) + "Image/".
QString dicFolder(const AppContext &context)
{
    return context.services.folder.path(u"Dic") + QLatin1Char('/');
}

// The list is built on the first call and then shared. Each name is both a settings section and a
// key of m_fonts: build() fills m_fonts from it and declareSettings() declares one font group for
// each entry. A new entry also needs a line in applyFonts() to reach a widget.
const QList<std::pair<QString, FontGroupDefaults>> &fontGroups()
{
    const auto times = [](const QString &) {
        return FontGroupDefaults { QStringLiteral("Times New Roman"), -16, 12, -2147483640,
            QStringLiteral("COLOR"), 12632256 };
    };
    const auto tahoma = FontGroupDefaults { QStringLiteral("Tahoma"), -17, 10, -2147483640,
        QStringLiteral("COLOR"), 12632256 };
    static const QList<std::pair<QString, FontGroupDefaults>> groups = {
        { QStringLiteral("EDITPER00"), times({}) },
        { QStringLiteral("EDITPER"), times({}) },
        { QStringLiteral("FORMPANELREP"), times({}) },
        { QStringLiteral("LISTBOXDIC2"), tahoma },
        { QStringLiteral("LISTBOXPER"), tahoma },
        { QStringLiteral("SIMPLPER"), times({}) },
        { QStringLiteral("SIMPLPER00"), times({}) },
    };
    return groups;
}

FontGroup groupOf(const FontGroupDefaults &d)
{
    FontGroup g;
    g.font = QFont(d.name, d.size);
    g.text = StoredColour::toColour(d.text);
    g.background = StoredColour::toColour(d.background);
    return g;
}

// Works on a copy of the widget's palette, so the other colour roles stay as they are. An invalid
// colour leaves the role unchanged, and a null widget is ignored.
void applyGroup(QWidget *widget, const FontGroup &group)
{
    if (!widget)
        return;
    widget->setFont(group.font);
    QPalette palette = widget->palette();
    if (group.background.isValid())
        palette.setColor(QPalette::Base, group.background);
    if (group.text.isValid())
        palette.setColor(QPalette::Text, group.text);
    widget->setPalette(palette);
}

void applyBackground(QWidget *widget, const QColor &colour)
{
    if (!widget || !colour.isValid())
        return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
}

} // namespace

// Makes a checkable action owned by the main window. The mark is set before anything is connected,
// so the starting value runs no handler. Putting the action into a menu is left to the caller.
QAction *TranslationModule::option(
    const QString &name, const QString &caption, bool on, const QString &shortcut)
{
    auto *action = new QAction(caption, m_context->window);
    action->setObjectName(name);
    action->setCheckable(true);
    action->setChecked(on);
    if (!shortcut.isEmpty())
        action->setShortcut(QKeySequence(shortcut));
    return action;
}

// Creates the models, the timer and the options, then the menu items and the handlers for the
// lower panel and the pages. No widget of the panel is made here, so the handlers test m_widget
// before using it or get it from panelWidget().
void TranslationModule::build(AppContext &context)
{
    m_context = &context;
    // Fills in the defaults first, so that a widget made before the settings are read already has
    // its fonts and colours.
    for (const auto &[section, groupDefaults] : fontGroups())
        m_fonts[section] = groupOf(groupDefaults);
    m_abbrColour = m_simvColour = m_perColour = StoredColour::toColour(StoredColour::WindowBackground);
    m_dictionary = &context.get<Dictionary>();
    m_short = &context.get<ShortDictionary>();
    m_panel = new TranslationPanel(*m_dictionary, *m_short, context.window);
    // The panel is published under its own type and as TranslationPanelOptions, and this module
    // answers for TranslationViews. The views do not exist yet at this point; whenViewsMade()
    // serves those who need them.
    context.publish(m_panel);
    context.publish<TranslationPanelOptions>(m_panel);
    context.publish<TranslationViews>(this);
    // The speaker is looked up when a word is to be said: it may come later or not at all.
    m_panel->setSpeakerLookup([ctx = &context]() { return ctx->find<WordSpeaker>(); });
    KeyboardLayout *keyboard = context.services.keyboard;
    // Without a keyboard service the callback returns false and no key is sent.
    m_outside = new OutsideDictionary(
        [keyboard](int key, bool down) { return keyboard && keyboard->sendKey(key, down); }, context.window);
    context.publish(m_outside);

    m_pictureTimer = new QTimer(context.window);
    m_pictureTimer->setObjectName(QStringLiteral("TimerPanelPer"));
    m_pictureTimer->setSingleShot(true);
    m_pictureTimer->setInterval(200);
    QObject::connect(m_pictureTimer, &QTimer::timeout, m_panel, [this] { pictureTimerFired(); });
    // Starting a running timer restarts it, so quick moves through the list end in one update.
    // Rows selected at 0, 100 and 150 ms give a single timeout at about 350 ms. The overload
    // without arguments is chosen because the signal's row is not an interval; the row is read
    // again when the timer fires.
    QObject::connect(m_short, &ShortDictionary::rowSelected, m_pictureTimer, qOverload<>(&QTimer::start));
    QObject::connect(m_panel, &TranslationPanel::pictureOfSelectedRowRequested, m_pictureTimer,
        qOverload<>(&QTimer::start));

    // The starting marks equal the defaults given in declareSettings(). m_editAfter is not among
    // the settings there and begins switched off.
    m_showShortLine = option(QStringLiteral("N109"), QStringLiteral("Показать строку краткого перевода"),
        false, QStringLiteral("Ctrl+Shift+Q"));
    m_showPicture = option(QStringLiteral("N157"),
        QStringLiteral("Показывать рисунок краткого перевода и ассоциации"), true, QStringLiteral("Ctrl+F5"));
    m_hideOnBlank = option(QStringLiteral("NPPerHideP"),
        QStringLiteral("Скрывать окно не только по ESC но и по нажатию пробела"), false);
    m_moveAside = option(QStringLiteral("NPolPPer"),
        QStringLiteral("Положение окна менять влево-вправо, если мешает вводить"), false);
    m_editAfter = option(
        QStringLiteral("N169"), QStringLiteral("После перевода показывать редактировать краткий..."), false);
    m_ctrlCC = option(
        QStringLiteral("N252"), QStringLiteral("Ctrl+2_клик будет как Ctrl+C+C (для Lingvo допустим)"), true);
    m_ctrlInsIns = option(QStringLiteral("N253"),
        QStringLiteral("Ctrl+Alt+2_клик будет как Ctrl+Ins+Ins (для Lingvo допустим)"), true);
    // Uses toggled() so that a value loaded from the settings reaches m_outside as well as a click
    // does. The first argument matches withAlt in handToOutsideDictionary(): false for Ctrl+C+C,
    // true for Ctrl+Ins+Ins.
    QObject::connect(
        m_ctrlCC, &QAction::toggled, m_outside, [this](bool on) { m_outside->setAllowed(false, on); });
    QObject::connect(
        m_ctrlInsIns, &QAction::toggled, m_outside, [this](bool on) { m_outside->setAllowed(true, on); });
    m_save = new QAction(QStringLiteral("Сохранить изменения"), context.window);
    m_save->setObjectName(QStringLiteral("N100"));
    m_save->setEnabled(false);
    // The action follows the dictionary's modified state, so it is available only while there is
    // something to write.
    QObject::connect(m_short, &ShortDictionary::modifiedChanged, m_save, &QAction::setEnabled);
    QObject::connect(m_save, &QAction::triggered, m_panel, [this] { saveShortDictionary(); });
    // The picture option toggles the window as well as its mark.
    QObject::connect(m_showPicture, &QAction::triggered, m_panel, [this] { togglePicture(); });

    // Without an action registry or a View menu the rest of build() does not run. What other
    // methods rely on, such as the options and the picture timer, therefore has to be created
    // above this point.
    if (!context.actions)
        return;
    QMenu *view = context.actions->menu(MenuId::View);
    if (!view)
        return;
    QAction *translate = context.actions->add(
        view, QStringLiteral("ActionTranslate"), QStringLiteral("Перевод слова"), QStringLiteral("F8"));
    QObject::connect(translate, &QAction::triggered, m_panel, [this] { toggle(); });
    QMenu *settings = context.actions->addMenu(
        view, QStringLiteral("NPerMenu"), QStringLiteral("&Настройки окна перевода"));
    // Listens to triggered(), so the status line reports the user's own choice but not values set
    // while the settings load.
    const auto announce = [this](QAction *action) {
        QObject::connect(action, &QAction::triggered, m_panel, [this, action](bool on) {
            if (m_context->status)
                m_context->status->announceOption(action->text(), on);
        });
    };
    const auto adopt = [&](QAction *action, const QString &shortcut = {}) {
        if (!shortcut.isEmpty())
            action->setShortcut(QKeySequence(shortcut));
        context.actions->adopt(settings, action);
        announce(action);
    };
    adopt(m_panel->option(TranslationPanel::WithExamples), QStringLiteral("Shift+Alt+1"));
    // Two menu items stand for one option and its direction. Either of them calls
    // toggleSimilarity() with its own direction, and the status text then reports the resulting
    // state of the option instead of the item's mark.
    QAction *shorter = context.actions->add(
        settings, QStringLiteral("NPer2"), QStringLiteral("Подобие <"), QStringLiteral("Shift+Alt+2"), true);
    QAction *longer = context.actions->add(
        settings, QStringLiteral("NPer3"), QStringLiteral("Подобие >"), QStringLiteral("Shift+Alt+3"), true);
    for (QAction *item : { shorter, longer }) {
        const bool isLonger = item == longer;
        QObject::connect(item, &QAction::triggered, m_panel, [this, isLonger, item] {
            m_panel->toggleSimilarity(isLonger);
            if (m_context->status)
                m_context->status->announceOption(item->text(), m_panel->isOn(TranslationPanel::Similarity));
        });
    }
    // A click flips the mark of the clicked item only, so both marks are worked out again each
    // time the menu opens. With the option off neither is set; with it on, exactly the one for the
    // current direction is.
    QObject::connect(settings, &QMenu::aboutToShow, m_panel, [this, shorter, longer] {
        const bool on = m_panel->isOn(TranslationPanel::Similarity);
        shorter->setChecked(on && !m_panel->similarityLonger());
        longer->setChecked(on && m_panel->similarityLonger());
    });
    // The shortcut follows the option's position in the enum: position 2 would get Shift+Alt+4,
    // the first number after the 1, 2 and 3 given out above. A value inserted into this range gets
    // its menu item by itself but shifts the shortcuts of those after it.
    for (int i = TranslationPanel::NextWindow; i < TranslationPanel::OptionCount; ++i)
        adopt(m_panel->option(TranslationPanel::Option(i)), QStringLiteral("Shift+Alt+%1").arg(i + 2));
    settings->addSeparator();
    // m_hideOnBlank and m_moveAside are not put into this menu; pictureWindow() ties them to the
    // picture window's own controls.
    for (QAction *action : { m_showShortLine, m_showPicture, m_editAfter, m_ctrlCC, m_ctrlInsIns })
        context.actions->adopt(settings, action);
    QAction *editLine = context.actions->add(settings, QStringLiteral("N98"),
        QStringLiteral("Редактировать краткий перевод (можно 2 клик на нём)..."), QStringLiteral("Ctrl+F4"));
    QObject::connect(editLine, &QAction::triggered, m_panel, [this] { edit(); });
    QAction *add = context.actions->add(settings, QStringLiteral("N103"),
        QStringLiteral("+ к краткому переводу  [Q]"), QStringLiteral("Ctrl+Q"));
    QObject::connect(add, &QAction::triggered, m_panel, [this] {
        if (QTextBrowser *window = panelWidget()->activeWindow())
            m_panel->addToShortTranslation(window->textCursor().selectedText());
    });
    // If there is no widget yet, nothing is lost: panelWidget() reads the mark when it makes one.
    QObject::connect(m_showShortLine, &QAction::toggled, m_panel, [this](bool on) {
        if (m_widget)
            m_widget->showShortLine(on);
    });

    if (context.lowerPanel) {
        context.lowerPanel->onLowerPanelResized([this](int height, bool byUser) {
            // Only a drag by the user to a usable height becomes the height of the current view.
            // Without the byUser test, heights set by the program would replace the one the user
            // chose. The shown state is brought up to date after any resize.
            if (m_widget && m_context->lowerPanel->lowerPanelContent() == m_widget && byUser
                && height >= LowerPanelHost::MinimumHeight)
                rememberHeight();
            syncShown();
        });
    }
    if (context.pages) {
        context.pages->onPageShown([this](Page page) {
            LowerPanelHost *host = m_context->lowerPanel;
            // The panel is opened again when the execution page appears, but only if it is still
            // wanted and still the content of the lower panel. Without the content test, whatever
            // had replaced it there would be pushed out.
            if (page != Page::Execution || !host || !m_presence.wanted() || !m_widget
                || host->lowerPanelContent() != m_widget)
                return;
            if (host->lowerPanelHeight() < LowerPanelHost::MinimumHeight)
                open();
        });
    }
    // Passes the present height to m_presence and applies the height it returns for the new view.
    // While the panel is not on screen nothing is resized; open() asks for the right height later.
    QObject::connect(m_panel, &TranslationPanel::compactChanged, m_panel, [this](bool compact) {
        LowerPanelHost *host = m_context->lowerPanel;
        if (!host || !m_widget || host->lowerPanelContent() != m_widget
            || host->lowerPanelHeight() < LowerPanelHost::MinimumHeight)
            return;
        host->setLowerPanelHeight(m_presence.switchView(compact, host->lowerPanelHeight()));
    });
    // Covers the widget being made before the dictionary is read. panelWidget() covers the
    // opposite order by testing isLoaded().
    QObject::connect(m_dictionary, &Dictionary::loaded, m_panel, [this] {
        if (m_widget)
            m_widget->loadDocuments(m_dictionary->abbreviations(), m_dictionary->symbols());
    });
}

// Runs after build() and looks up what other parts have published. Inside this class the method's
// name hides QObject::connect, which is why connections are written with the full name.
void TranslationModule::connect(AppContext &context)
{
    // A chosen colour scheme becomes these windows' own stored colours, so a panel made later and the
    // next start show it too.
    if (Appearance *appearance = context.find<Appearance>()) {
        QObject::connect(appearance, &Appearance::schemeChosen, m_panel, [this, appearance] {
            const Appearance::Look list = appearance->look(QStringLiteral("list"));
            const Appearance::Look shortField = appearance->look(QStringLiteral("shortField"));
            const Appearance::Look memo = appearance->look(QStringLiteral("floatingMemo"));
            // Only the colours of a group are replaced; the font chosen by the user stays. m_fonts
            // is what both applyFonts() and the settings read, so changing it there reaches the
            // screen and the next save.
            const auto paint = [this](const char *group, const Appearance::Look &look) {
                FontGroup &g = m_fonts[QLatin1String(group)];
                g.background = look.background;
                g.text = look.text;
            };
            for (const char *group : { "LISTBOXDIC2", "LISTBOXPER", "EDITPER", "EDITPER00" })
                paint(group, list);
            paint("SIMPLPER", shortField);
            paint("SIMPLPER00", shortField);
            paint("FORMPANELREP", memo);
            // The abbreviations, the symbols and the translation windows have separate stored
            // colours, but a scheme gives all three the same background.
            m_abbrColour = m_simvColour = m_perColour
                = appearance->look(QStringLiteral("translationWindow")).background;
            applyFonts();
        });
    }

    m_inputs = &context.get<InputWindows>();
    // m_keys stays unset until here, and pictureWindow() tests it before registering the window
    // for hiding on typing.
    m_keys = &context.get<GlobalKeyRegistry>();
    // The input, hint and description windows: Ctrl+F3 translates their selection, and a double click
    // with Ctrl in the two typing windows goes to the outside dictionary.
    auto *watcher = new CtrlDoubleClickWatcher(
        context.window, [this](QTextEdit *edit, bool withAlt) { handToOutsideDictionary(edit, withAlt); });
    QTextEdit *description = context.get<DescriptionWindow>().descriptionWindow();
    for (QTextEdit *edit : { m_inputs->inputWindow(), m_inputs->hintWindow(), description }) {
        if (!edit)
            continue;
        if (edit != description)
            watcher->watch(edit);
        auto *translate = new QAction(QStringLiteral("Перевести выделенное"), edit);
        translate->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F3));
        // Each edit has its own action with the same key. The widget context limits it to the edit
        // that has the focus; with a window-wide context the three would compete for Ctrl+F3.
        translate->setShortcutContext(Qt::WidgetShortcut);
        edit->addAction(translate);
        QPointer<QTextEdit> source = edit;
        QObject::connect(translate, &QAction::triggered, m_panel, [this, source] {
            if (source)
                m_panel->translateSelection(source->textCursor().selectedText());
        });
    }

    // The keyboard picture took the lower panel back (F9): the panel is no longer meant to show,
    // and the height it had is kept for its current view.
    if (auto *picture = context.find<KeyboardPictureState>()) {
        QObject::connect(picture, &KeyboardPictureState::keyboardCommandRan, m_panel, [this](int displaced) {
            m_presence.displacedByKeyboard(m_panel->isCompact(), displaced);
            syncShown();
        });
    }

    // F11 switches between the full and the compact view wherever the focus is, while the lower
    // panel shows the panel at all (two pixels will do).
    m_keys->addCommand(
        Qt::Key_F11,
        [this] {
            const LowerPanelHost *host = m_context->lowerPanel;
            // m_compactView is made in panelWidget() together with the widget, so this condition
            // has to require m_widget before the command triggers the action. The height limit is
            // lower than the one in syncShown(): F11 also works on a panel squeezed too small to
            // count as shown.
            return host && m_widget && host->lowerPanelHeight() >= 2 && host->lowerPanelContent() == m_widget;
        },
        [this] { m_compactView->trigger(); });
}

// Runs the handler at once if the widget exists, otherwise keeps it for the end of panelWidget().
// Either way it runs one time.
void TranslationModule::whenViewsMade(std::function<void()> handler)
{
    if (m_widget)
        handler();
    else
        m_viewsMade.append(std::move(handler));
}

QWidget *TranslationModule::dictionaryList() const
{
    return m_widget ? m_widget->dictionaryList() : nullptr;
}

// The result is empty until the panel's widget is made, so callers that need the views should wait
// through whenViewsMade(). The symbols are added only here, because wordViews() leaves them out.
QList<QTextEdit *> TranslationModule::textViews() const
{
    if (!m_widget)
        return {};
    QList<QTextEdit *> views = wordViews();
    views.append(m_widget->symbols());
    return views;
}

QList<QTextEdit *> TranslationModule::wordViews() const
{
    if (!m_widget)
        return {};
    QList<QTextEdit *> views { m_widget->abbreviations() };
    for (int i = 0; i < TranslationWindows::Count; ++i)
        views.append(m_widget->window(i));
    return views;
}

// Asks the host directly instead of the state kept in m_panel, which may be out of date: the host
// does not report that its content was replaced.
bool TranslationModule::panelOnScreen() const
{
    const LowerPanelHost *host = m_context->lowerPanel;
    return host && m_widget
        && PanelPresence::onScreen(host->lowerPanelContent() == m_widget, host->lowerPanelHeight());
}

// Makes the widget on the first call and returns the same one afterwards. Settings, options and
// the dictionary may have changed before that, so the pane widths, the short line's mark, the
// loaded documents and the fonts are put in here. Code that must not create the widget tests
// m_widget instead of calling this.
TranslationPanelWidget *TranslationModule::panelWidget()
{
    if (m_widget)
        return m_widget;
    QWidget *host = m_context->lowerPanel ? m_context->lowerPanel->lowerPanel() : m_context->window;
    // Hidden until open() hands it to the lower panel. m_widget is set before applyFonts() is
    // called, since applyFonts() skips a null widget.
    m_widget = new TranslationPanelWidget(*m_panel, host);
    m_widget->hide();
    for (int i = 0; i < 4; ++i)
        m_widget->setPaneWidth(i, m_widths[i]);
    m_widget->showShortLine(m_showShortLine->isChecked());
    if (m_dictionary->isLoaded())
        m_widget->loadDocuments(m_dictionary->abbreviations(), m_dictionary->symbols());
    applyFonts();

    TranslationPanelWidget *w = m_widget;
    QObject::connect(w, &TranslationPanelWidget::editRequested, w, [this] { edit(); });
    QObject::connect(w, &TranslationPanelWidget::copyToHintRequested, w,
        [this](const QString &word, const QString &line, bool withTranslation) {
            copyToHint(word, line, withTranslation);
        });
    QObject::connect(w, &TranslationPanelWidget::statusTextRequested, w, [this](const QString &text) {
        if (m_context->status)
            m_context->status->setStatusText(text);
    });
    // An edit of the symbols goes straight to their file in the dictionary folder; it does not
    // wait for the settings to be saved.
    QObject::connect(w, &TranslationPanelWidget::symbolsEdited, w, [this] {
        rtf::writeFile(dicFolder(*m_context) + dicfiles::kSymbols, *m_widget->symbols()->document());
    });
    QObject::connect(
        w, &TranslationPanelWidget::outsideDictionaryRequested, w,
        [this](QWidget *window, bool withAlt) { handToOutsideDictionary(window, withAlt); });

    QObject::connect(w, &TranslationPanelWidget::selectionFontRequested, w, [this] {
        // A cancelled choice returns no font, and the selection keeps the one it has.
        if (const auto font = m_context->services.prompts->chooseFont(QString(), m_widget->selectionFont()))
            m_widget->setSelectionFont(*font);
    });

    // Has no shortcut of its own: F11 triggers it through the command registered in connect(), so
    // it works wherever the focus is.
    m_compactView = new QAction(w);
    m_compactView->setObjectName(QStringLiteral("NCompactView"));
    w->addAction(m_compactView);
    QObject::connect(
        m_compactView, &QAction::triggered, w, [this] { m_panel->setCompact(!m_panel->isCompact()); });

    // Saving a card edited in a translation window as the user's own.
    auto *saveCard = new QAction(QStringLiteral("Сохранить..."), w);
    saveCard->setObjectName(QStringLiteral("NSaveCard"));
    saveCard->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    saveCard->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    w->pages()->addAction(saveCard);
    QObject::connect(saveCard, &QAction::triggered, w, [this] {
        // Works on the active translation window and only while it is being edited. The folder is
        // made before the file dialog opens, so the suggested path exists. A cancelled dialog
        // returns with the edit mode still on and the text still there; after saving, the mode is
        // switched off.
        const int i = m_panel->windows().active();
        if (!m_widget->isEditing(i))
            return;
        const QString path = m_panel->userCardPath(i);
        QDir().mkpath(QFileInfo(path).path());
        const auto chosen
            = m_context->services.prompts->saveFileName(QString(), path, QStringLiteral("(*.rtf)"));
        if (!chosen)
            return;
        m_panel->saveUserCard(i, *chosen);
        m_widget->toggleEditMode();
    });

    // The dictionary list's pop-up menu.
    QListView *list = w->dictionaryList();
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Ctrl+S is also the shortcut of the action that saves a card. The context limits each of them
    // to the focus being inside the widget that carries it: the dictionary list for this one,
    // pages() for the other.
    m_save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    m_save->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    auto *removeRow = new QAction(QStringLiteral("Удалить"), list);
    removeRow->setObjectName(QStringLiteral("NDeleteShortRow"));
    QObject::connect(removeRow, &QAction::triggered, list, [this] {
        if (m_short->remove(m_short->selectedRow()))
            m_short->selectRow(m_short->selectedRow());
    });
    QObject::connect(list, &QWidget::customContextMenuRequested, list, [] {});
    auto *toHint
        = new QAction(QStringLiteral("Скопировать и добавить в окно подсказки ввода (Shift+1клик)"), list);
    toHint->setObjectName(QStringLiteral("N191"));
    auto *toHintShort = new QAction(
        QStringLiteral("Скопировать и добавить в окно подсказки ввода (кр. перевод) (Shift+Ctrl+1клик)"),
        list);
    toHintShort->setObjectName(QStringLiteral("N191_2"));
    for (QAction *a : { toHint, toHintShort }) {
        // One handler serves both items; only the second one asks for the translation to be added
        // along with the word.
        const bool withTranslation = a == toHintShort;
        QObject::connect(a, &QAction::triggered, list, [this, withTranslation] {
            const qsizetype row = m_short->selectedRow();
            if (row >= 0)
                copyToHint(m_short->word(row), m_short->line(row), withTranslation);
        });
    }
    list->addActions({ m_save, removeRow, toHint, toHintShort });
    // build() adds N98 and N103 together, and only when there is a View menu, so finding the first
    // is enough to use both. These are the same action objects as in the main menu, so their marks
    // agree without further connections.
    if (m_context->actions && m_context->actions->action(QStringLiteral("N98")))
        list->addActions({ m_context->actions->action(QStringLiteral("N98")),
            m_context->actions->action(QStringLiteral("N103")), m_showShortLine, m_showPicture });
    // Deleting is offered for the rows the user added.
    QObject::connect(m_short, &ShortDictionary::rowSelected, removeRow,
        [this, removeRow](qsizetype row) { removeRow->setEnabled(m_short->canRemove(row)); });

    // The translated words list's pop-up menu.
    QListView *words = w->wordsList();
    words->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The pop-up menu is made from the list's own actions, so the order of the calls below is the
    // order of its items.
    const auto wordsAction = [&](const QString &name, const QString &caption, const QKeySequence &key = {}) {
        auto *a = new QAction(caption, words);
        a->setObjectName(name);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WidgetShortcut);
        }
        words->addAction(a);
        return a;
    };
    QObject::connect(wordsAction(QStringLiteral("NPerOpenTop"),
                         QStringLiteral("Открыть и переместить в 1 позицию (Ctrl+2клик)")),
        &QAction::triggered, words, [this] { m_panel->openEntry(m_panel->words().selectedRow(), true); });
    QObject::connect(wordsAction(QStringLiteral("N192"),
                         QStringLiteral("Скопировать и добавить в окно подсказки ввода (Shift+1клик)")),
        &QAction::triggered, words, [this] {
            const int row = m_panel->words().selectedRow();
            // A negative row means that no word is selected.
            if (row >= 0)
                copyToHint(m_panel->words().word(row), m_panel->words().line(row), false);
        });
    QObject::connect(
        wordsAction(QStringLiteral("N192_2"),
            QStringLiteral("Скопировать и добавить в окно подсказки ввода (кр. перевод) (Shift+Ctrl+1клик)")),
        &QAction::triggered, words, [this] {
            const int row = m_panel->words().selectedRow();
            if (row >= 0)
                copyToHint(m_panel->words().word(row), m_panel->words().line(row), true);
        });
    QObject::connect(wordsAction(QStringLiteral("NPerDelete"), QStringLiteral("Удалить")),
        &QAction::triggered, words, [this] { m_panel->words().remove(m_panel->words().selectedRow()); });
    QObject::connect(wordsAction(QStringLiteral("NPerDeleteAll"), QStringLiteral("Удалить всё")),
        &QAction::triggered, words, [this] { m_panel->words().clear(); });
    QObject::connect(wordsAction(QStringLiteral("NPerCopy"), QStringLiteral("Копировать")),
        &QAction::triggered, words, [this] {
            QGuiApplication::clipboard()->setText(m_panel->words().word(m_panel->words().selectedRow()));
        });
    QObject::connect(wordsAction(QStringLiteral("NPerCopyAll"), QStringLiteral("Копировать всё")),
        &QAction::triggered, words,
        [this] { QGuiApplication::clipboard()->setText(m_panel->words().words().join(QLatin1Char('\n'))); });

    // Comes last, so the handlers find a finished widget. The list is emptied before the first one
    // runs: a handler that calls whenViewsMade() again is served at once, because m_widget is set,
    // and does not change the list being walked.
    for (const auto &handler : std::exchange(m_viewsMade, {}))
        handler();
    return m_widget;
}

// Makes the window on first use and links its controls to the options of this module, both ways.
// The links do not run in circles, because setting an unchanged mark emits nothing. The options
// hold the values while there is no window, and the settings read and write the options alone.
PictureWindow *TranslationModule::pictureWindow()
{
    if (m_picture)
        return m_picture;
    m_picture = new PictureWindow(m_context->window);
    m_picture->hideOnBlankBox()->setChecked(m_hideOnBlank->isChecked());
    QObject::connect(m_picture->hideOnBlankBox(), &QCheckBox::toggled, m_hideOnBlank, &QAction::setChecked);
    QObject::connect(m_hideOnBlank, &QAction::toggled, m_picture->hideOnBlankBox(), &QCheckBox::setChecked);
    // The option is read through the callback and not copied, so a later change of the mark counts
    // without registering the window again.
    if (m_keys)
        m_keys->hideOnTyping(m_picture, [this] { return m_hideOnBlank->isChecked(); });
    m_picture->moveAsideAction()->setChecked(m_moveAside->isChecked());
    QObject::connect(m_picture->moveAsideAction(), &QAction::toggled, m_moveAside, &QAction::setChecked);
    QObject::connect(m_moveAside, &QAction::toggled, m_picture->moveAsideAction(), &QAction::setChecked);
    // setChecked() emits no triggered(), so togglePicture() does not run and bring back the window
    // that was just hidden.
    QObject::connect(
        m_picture, &PictureWindow::dontShowAgain, m_picture, [this] { m_showPicture->setChecked(false); });
    QObject::connect(m_picture, &PictureWindow::fontRequested, m_picture, [this] {
        // The choice is written to m_fonts, from where applyFonts() passes it to the window and
        // the settings store it. A cancelled dialog changes nothing.
        FontGroup &group = m_fonts[QStringLiteral("FORMPANELREP")];
        if (const auto font = m_context->services.prompts->chooseFont(QString(), m_picture->text()->font())) {
            group.font = *font;
            applyFonts();
        }
    });
    QObject::connect(m_picture, &PictureWindow::colourRequested, m_picture, [this] {
        FontGroup &group = m_fonts[QStringLiteral("FORMPANELREP")];
        if (const auto colour = m_context->services.prompts->chooseColor(QString(), group.background)) {
            group.background = *colour;
            applyFonts();
        }
    });
    applyFonts();
    return m_picture;
}

// Made on first use and kept. The image folder is the one pictureTimerFired() builds its paths
// from, so the two have to be changed together.
EditDictionaryDialog *TranslationModule::editor()
{
    if (m_editor)
        return m_editor;
    m_editor = new EditDictionaryDialog(*m_short, *m_context->services.prompts,
        dicFolder(*m_context) + QStringLiteral("Image/"), m_context->window);
    QObject::connect(m_editor, &EditDictionaryDialog::stopShowingAfterTranslation, m_editAfter,
        [this] { m_editAfter->setChecked(false); });
    return m_editor;
}

// Serves the typing windows through the watcher and the panel's windows through their signal.
// withAlt selects the option that must be on and is passed on to m_outside; with that option off
// nothing happens.
void TranslationModule::handToOutsideDictionary(QWidget *window, bool withAlt)
{
    if (!(withAlt ? m_ctrlInsIns : m_ctrlCC)->isChecked())
        return;
    // For the variant with Alt the selected text is put on the clipboard here, before the keys are
    // started. This applies to text edits only; another kind of widget goes on without it.
    if (withAlt)
        if (auto *edit = qobject_cast<QTextEdit *>(window))
            QGuiApplication::clipboard()->setText(edit->textCursor().selectedText());
    m_outside->start(window, withAlt);
}

// Returns false if the dialog finds no row to edit. True means only that it was opened: open()
// does not wait for the user, so the result of the editing is not known here.
bool TranslationModule::edit()
{
    EditDictionaryDialog *dialog = editor();
    // The last typed word is handed over as a dynamic property, and only if a typing session
    // exists.
    if (TypingSession *session = m_context->find<TypingSession>())
        dialog->setProperty("lastTypedWord", session->lastTypedWord);
    // Once the panel's widget exists, the text in its short line decides which row is edited;
    // before that, the dictionary's selected line does.
    if (!dialog->load(m_widget ? m_widget->shortLine()->text() : m_short->selectedLine()))
        return false;
    dialog->open();
    return true;
}

void TranslationModule::saveShortDictionary()
{
    if (!m_short->isModified())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool saved = m_short->save(dicFolder(*m_context), &error);
    // Restored before the result is looked at, so an error message does not appear under the
    // waiting cursor.
    QGuiApplication::restoreOverrideCursor();
    if (!saved)
        m_context->services.prompts->error(QStringLiteral("Внимание!"), error);
}

// Adds a word to the input hint through the exercise runner. During an exercise, or with a
// read-only hint window, the user gets a warning and nothing changes. If the hint window or the
// runner is absent, the method returns silently.
void TranslationModule::copyToHint(const QString &word, const QString &line, bool withTranslation)
{
    ExerciseRunner *runner = m_context->find<ExerciseRunner>();
    QTextEdit *hint = m_inputs ? m_inputs->hintWindow() : nullptr;
    if ((runner && runner->runningExercise() != 0) || (hint && hint->isReadOnly())) {
        m_context->services.prompts->warning(QStringLiteral("Внимание!"),
            QStringLiteral("В режиме выполнения упражнения нельзя добавить ничего в окно подсказки ввода."));
        return;
    }
    if (!hint || !runner)
        return;
    const QString addition = TranslationPanel::hintAddition(word, line, withTranslation);
    // The old text is read from the runner and the joined text goes back to it, so the runner's
    // hint text and the window are not changed separately.
    runner->setHintText(TranslationPanel::appendToHint(runner->hintText(), addition));
}

// A click has already flipped the mark when this runs, so the window's visibility decides and the
// mark is set to match. With the option on but the window hidden, a click first clears the mark;
// this method then sets it again and shows the picture, instead of only switching the option off.
void TranslationModule::togglePicture()
{
    const bool shown = m_picture && m_picture->isVisible();
    if (shown) {
        m_picture->hide();
        m_showPicture->setChecked(false);
        return;
    }
    m_showPicture->setChecked(true);
    pictureTimerFired();
}

// Shows, refreshes or hides the picture window for the selected short line. It runs on the timer
// and also directly from togglePicture().
void TranslationModule::pictureTimerFired()
{
    // A direct call may come while the timer is still running; stopping it prevents a second run
    // for the same row.
    m_pictureTimer->stop();
    const bool on = m_showPicture->isChecked();
    const QString line = m_short->selectedLine().trimmed();
    // With the option off, or for a line without '[', an existing window is hidden and none is
    // made for the purpose.
    if (!on || !line.contains(QLatin1Char('['))) {
        if (m_picture)
            m_picture->hide();
    } else {
        const shortline::PictureView view = shortline::pictureView(line);
        PictureWindow *window = pictureWindow();
        // A picture named "cat" gives Image/cat.jpg inside the dictionary folder. An empty name
        // gives an empty path, which fill() takes as no picture.
        const QString image = view.picture.isEmpty()
            ? QString()
            : dicFolder(*m_context) + QStringLiteral("Image/") + view.picture + QStringLiteral(".jpg");
        // Comes before the placement because it may change the window's height and top, and the
        // frame is measured below. Showing comes last, so the window appears where it belongs.
        window->fill(view, image);
        // Out of the way of the caret in the input window.
        QTextEdit *input = m_inputs ? m_inputs->inputWindow() : nullptr;
        if (m_moveAside->isChecked() && input && input->hasFocus()) {
            // The input method's caret rectangle: the input window lays its lines out itself.
            const QRect caret = input->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            // The window moves only sideways, and only when asideLeft() returns a position;
            // otherwise it stays where the user left it.
            if (const auto left = pictureplace::asideLeft(caret, input->mapToGlobal(caret.topLeft()),
                    input->fontMetrics().height(), window->frameGeometry(), m_context->window->frameGeometry()))
                window->move(*left, window->y());
        }
        window->showInactive();
    }
    // Stands outside both branches: with this option on, the editor opens even for a line that has
    // no picture window.
    if (m_editAfter->isChecked())
        edit();
}

// The one place in this module that tells m_panel whether it is shown. The panel must be the lower
// panel's content and have at least the minimum height. It is called after each step here that may
// change either, and at the start of toggle() for changes made elsewhere.
void TranslationModule::syncShown()
{
    LowerPanelHost *host = m_context->lowerPanel;
    const bool shown = host && m_widget && host->lowerPanelContent() == m_widget
        && host->lowerPanelHeight() >= LowerPanelHost::MinimumHeight;
    m_panel->setShown(shown);
}

// The height is stored for the view now active, as the full and the compact view each have their
// own.
void TranslationModule::rememberHeight()
{
    if (const LowerPanelHost *host = m_context->lowerPanel)
        m_presence.remember(m_panel->isCompact(), host->lowerPanelHeight());
}

bool TranslationModule::onExecutionPage() const
{
    // Without a pages service there is nothing to switch between, and the execution page is taken
    // as current.
    return !m_context->pages || m_context->pages->currentPage() == Page::Execution;
}

void TranslationModule::toggle()
{
    LowerPanelHost *host = m_context->lowerPanel;
    if (!host)
        return;
    // The keyboard picture may have taken the lower panel since: the host does not tell.
    syncShown();
    // A panel that is present but too low to use does not count as shown, so the command opens it
    // properly instead of closing it.
    if (m_panel->isShown() && host->lowerPanelHeight() >= LowerPanelHost::MinimumHeight) {
        // The height has to be remembered before it is set to 0, or the next opening would not
        // find it. The wish is cleared before the resize too, so the handlers that run during it
        // already see a panel that is not wanted.
        rememberHeight();
        m_presence.setWanted(false);
        host->setLowerPanelHeight(0);
        syncShown();
        return;
    }
    open();
}

void TranslationModule::open()
{
    LowerPanelHost *host = m_context->lowerPanel;
    if (!host)
        return;
    // Recorded first, so a return to the execution page can bring the panel back. The keyboard
    // picture is then asked to give way before its place is taken.
    m_presence.setWanted(true);
    if (auto *picture = m_context->find<KeyboardPictureState>())
        picture->yieldToTranslationPanel();
    // Content before height: the resize handler and syncShown() compare the content with m_widget
    // and would otherwise judge the previous content at the new height.
    host->setLowerPanelContent(panelWidget());
    host->setLowerPanelHeight(m_presence.openingHeight(m_panel->isCompact(), onExecutionPage()));
    syncShown();
}

// May be called at any time after build(). Windows not made yet are skipped and get their fonts
// and colours later, because panelWidget() and pictureWindow() call this themselves.
void TranslationModule::applyFonts()
{
    if (m_widget) {
        applyGroup(m_widget->compactWordField(), m_fonts.value(QStringLiteral("EDITPER00")));
        applyGroup(m_widget->wordField(), m_fonts.value(QStringLiteral("EDITPER")));
        applyGroup(m_widget->dictionaryList(), m_fonts.value(QStringLiteral("LISTBOXDIC2")));
        applyGroup(m_widget->wordsList(), m_fonts.value(QStringLiteral("LISTBOXPER")));
        applyGroup(m_widget->shortLine(), m_fonts.value(QStringLiteral("SIMPLPER")));
        applyGroup(m_widget->compactShortLine(), m_fonts.value(QStringLiteral("SIMPLPER00")));
        applyBackground(m_widget->abbreviations(), m_abbrColour);
        applyBackground(m_widget->symbols(), m_simvColour);
        for (int i = 0; i < TranslationWindows::Count; ++i)
            applyBackground(m_widget->window(i), m_perColour);
    }
    if (m_picture)
        applyGroup(m_picture->text(), m_fonts.value(QStringLiteral("FORMPANELREP")));
}

// Describes what is stored, as pairs of functions that read a value from the running program and
// put it back. They are kept in the table, so this module has to outlive it. The after() lists
// name other blocks by plain strings: renaming a block means changing the lists that refer to it,
// as the widths do with "translation.options".
void TranslationModule::declareSettings(SettingsTable &table)
{
    TranslationPanel *p = m_panel;
    LowerPanelHost *host = m_context->lowerPanel;

    // Whether the panel is shown, its heights and its view. The heights on screen are written as they
    // are; only a drag, hiding the panel or a change of view makes them the views' own.
    const auto shownHeight = [this, host](bool compact) {
        // Only the view on screen has a height to report. With the full view shown at 300, the
        // call for the full view gives 300 and the one for the compact view gives 0.
        return host && m_panel->isShown() && m_panel->isCompact() == compact ? host->lowerPanelHeight() : 0;
    };
    table.add(SettingsBlock(QStringLiteral("translation.panel")).after({ QStringLiteral("pictures.shown") })
                  .flag(
                      kTransl, QStringLiteral("SHOWPAN"), false,
                      [this, host] {
                          // Stricter than onExecutionPage(): here a missing pages service does not
                          // count as the execution page, and nor does a missing host.
                          const bool execution = host && m_context->pages
                              && m_context->pages->currentPage() == Page::Execution;
                          return m_presence.storedWanted(execution,
                              execution && m_widget && host->lowerPanelContent() == m_widget
                                  && host->lowerPanelHeight() > 0);
                      },
                      [this](bool on) { m_presence.setWanted(on); })
                  .integer(
                      kTransl, QStringLiteral("PANELHEIGHT"), -1,
                      [this, shownHeight] { return m_presence.storedHeight(false, shownHeight(false)); },
                      [this](int h) { m_presence.setHeight(false, h); })
                  .integer(
                      kTransl, QStringLiteral("PANELHEIGHT1"), PanelPresence::FirstCompactHeight,
                      [this, shownHeight] { return m_presence.storedHeight(true, shownHeight(true)); },
                      [this](int h) { m_presence.setHeight(true, h); })
                  .flag(
                      kTransl, QStringLiteral("SHOWPANSIMPLPER"), false, [p] { return p->isCompact(); },
                      [p](bool on) { p->setCompact(on); })
                  .onLoad([this](const SettingsReader &, const SettingsFiles &) {
                      // SHOWPAN only records the wish. The opening waits for onLoad, because
                      // open() needs the heights and the view that the entries above restore.
                      if (m_presence.wanted())
                          open();
                  }));

    table.add(SettingsBlock(QStringLiteral("translation.outsideKeys")).after({ QStringLiteral("drill.keys") })
                  .flag(
                      QStringLiteral("SELPER"), QStringLiteral("Ctrl_C_C"), true,
                      [this] { return m_ctrlCC->isChecked(); }, [this](bool on) { m_ctrlCC->setChecked(on); })
                  .flag(
                      QStringLiteral("SELPER"), QStringLiteral("Ctrl_Ins_Ins"), true,
                      [this] { return m_ctrlInsIns->isChecked(); },
                      [this](bool on) { m_ctrlInsIns->setChecked(on); }));

    const auto optionFlag
        = [p](SettingsBlock &block, const QString &key, TranslationPanel::Option option, bool on) {
              // The functions keep the panel's pointer and the option by value, since they are
              // called long after this helper has returned.
              block.flag(
                  kTransl, key, on, [p, option] { return p->isOn(option); },
                  [p, option](bool value) { p->setOn(option, value); });
          };
    SettingsBlock options(QStringLiteral("translation.options"));
    options.after({ QStringLiteral("drill.sound") });
    optionFlag(options, QStringLiteral("ShowPrim"), TranslationPanel::WithExamples, false);
    optionFlag(options, QStringLiteral("FindPod"), TranslationPanel::Similarity, true);
    optionFlag(options, QStringLiteral("PerNWin"), TranslationPanel::NextWindow, true);
    optionFlag(options, QStringLiteral("PerLSound"), TranslationPanel::TranslateAfterSpeaking, true);
    optionFlag(options, QStringLiteral("SoundLPer"), TranslationPanel::SpeakAfterTranslation, true);
    optionFlag(options, QStringLiteral("ShowSlAbbr"), TranslationPanel::ShowDictionaryPane, true);
    optionFlag(options, QStringLiteral("ShowPerSimv"), TranslationPanel::ShowTranslationsPane, true);
    optionFlag(options, QStringLiteral("UniqWordWind"), TranslationPanel::UniqueWordPerWindow, true);
    options.flag(
        kTransl, QStringLiteral("ShowSimplPer"), false, [this] { return m_showShortLine->isChecked(); },
        [this](bool on) { m_showShortLine->setChecked(on); });
    options.flag(
        kTransl, QStringLiteral("ShowPanelPer"), true, [this] { return m_showPicture->isChecked(); },
        [this](bool on) { m_showPicture->setChecked(on); });
    options.flag(
        kTransl, QStringLiteral("PPerHideP"), false, [this] { return m_hideOnBlank->isChecked(); },
        [this](bool on) { m_hideOnBlank->setChecked(on); });
    options.onLoad([this](const SettingsReader &, const SettingsFiles &) {
        // The handler that build() connects for this option exists only when there is a View menu,
        // so a widget already made is given the loaded mark here as well.
        if (m_widget)
            m_widget->showShortLine(m_showShortLine->isChecked());
    });
    table.add(options);

    SettingsBlock widths(QStringLiteral("translation.widths"));
    widths.after({ QStringLiteral("translation.options") });
    const int defaults[4] = { 185, 185, 0, 182 };
    for (int i = 0; i < 4; ++i) {
        // Works in either order of loading and creation: a width read early waits in m_widths
        // until panelWidget() uses it, and one read later goes to the widget too. Saving prefers
        // the widget, where the user may have dragged a pane.
        widths.integer(
            kTransl, QStringLiteral("PanelPer%1Width").arg(i), defaults[i],
            [this, i] { return m_widget ? m_widget->paneWidth(i) : m_widths[i]; },
            [this, i](int w) {
                m_widths[i] = w;
                if (m_widget)
                    m_widget->setPaneWidth(i, w);
            });
    }
    table.add(widths);

    TranslatedWords *words = &p->words();
    // Words and their lines are parallel lists kept in two files. Each loader replaces its own
    // half and passes the other back unchanged, so the two may not match until both are read; the
    // "translation.repair" block checks them after that.
    table.add(SettingsBlock(QStringLiteral("translation.lists")).after({ QStringLiteral("drill.findHistories") })
                  .listFile(
                      QStringLiteral("LBoxPer.rh"), [words] { return words->words(); },
                      [words](const QStringList &list) { words->setLists(list, words->lines()); })
                  .listFile(
                      QStringLiteral("LBoxPerAll.rh"), [words] { return words->lines(); },
                      [words](const QStringList &list) { words->setLists(words->words(), list); }));

    // The short dictionary's changes reach its files on exit too; while the program runs, its own
    // "Сохранить изменения" decides.
    table.add(SettingsBlock(QStringLiteral("translation.shortDictionary")).after({ QStringLiteral("translation.lists") })
                  .onSave([this](SettingsFiles &f, QString *error) {
                      // Nothing to write counts as success. So does a save while the program goes
                      // on running, which leaves the changes pending.
                      if (!m_short->isModified() || !f.closing)
                          return true;
                      return m_short->save(dicFolder(*m_context), error);
                  }));

    SettingsBlock fonts(QStringLiteral("translation.fonts"));
    fonts.after({ QStringLiteral("drill.font") });
    for (const auto &[section, groupDefaults] : fontGroups()) {
        // A copy for the functions below, which run long after the loop has ended. Before C++20 a
        // lambda could not capture the structured binding itself.
        const QString name = section;
        fonts.fontGroup(
            name, groupDefaults, true, [this, name] { return m_fonts.value(name); },
            [this, name](const FontGroup &group) {
                m_fonts[name] = group;
                applyFonts();
            });
        // The sideways option of the picture window is stored in the same section as that window's
        // font, so it joins this block.
        if (name == u"FORMPANELREP")
            fonts.flag(
                name, QStringLiteral("NPolPPer"), false, [this] { return m_moveAside->isChecked(); },
                [this](bool on) { m_moveAside->setChecked(on); });
    }
    table.add(fonts);

    const auto colour = [this](SettingsBlock &block, const QString &key, QColor &store) {
        // The functions keep a pointer to the member itself, because the reference parameter ends
        // with this call. A loaded colour therefore lands in the module's field, and applyFonts()
        // passes it to the widgets.
        QColor *target = &store;
        block.colour(
            QStringLiteral("MEMO"), key, -2147483643, [target] { return *target; },
            [this, target](const QColor &c) {
                *target = c;
                applyFonts();
            });
    };
    SettingsBlock colours(QStringLiteral("translation.colours"));
    colours.after({ QStringLiteral("exercises.descriptionFont") });
    colour(colours, QStringLiteral("COLOREDITABBR"), m_abbrColour);
    colour(colours, QStringLiteral("COLOREDITSIMV"), m_simvColour);
    colour(colours, QStringLiteral("COLOREDITPER"), m_perColour);
    table.add(colours);

    // Lists of unequal length (an old or damaged pair of files): the twin is made again from the words.
    table.add(SettingsBlock(QStringLiteral("translation.repair")).after({ QStringLiteral("session.hiddenText") })
                  .onLoad([this](const SettingsReader &, const SettingsFiles &) {
                      if (!m_panel->words().needsRepair())
                          return;
                      if (m_context->status)
                          m_context->status->setStatusText(
                              QStringLiteral(" !!! Производим коррекцию окна переводов слов "));
                      // Wrapped in a function because it may run now or later. If the dictionary
                      // is not loaded yet, the connection fires once, and a further loading does
                      // not rebuild the list again.
                      const auto repair = [this] {
                          m_panel->words().repair([this](const QString &word) {
                              // A word that the short dictionary does not have gets an empty line,
                              // so it keeps its place in the list.
                              const qsizetype row = m_short->indexOf(word, true);
                              return row >= 0 ? m_short->line(row) : QString();
                          });
                      };
                      // The short dictionary is read after the first window is up: its lines come in then.
                      if (m_dictionary->isLoaded())
                          repair();
                      else
                          QObject::connect(
                              m_dictionary, &Dictionary::loaded, m_panel, repair, Qt::SingleShotConnection);
                  }));
}
