// The program's own Russian typing reaches every text field, not only the typing windows: on a
// system with a US layout only, the keys of "ghbdtn" give "привет" in a pupil's name and password,
// in every find and filter field, the dictionary's fields and the editors; a field whose content
// stays Latin takes US letters by the same keys, also on a system with a Russian layout only.
#include "ProgramWindows.h"
#include "app/AppFixture.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using namespace programwindows;

namespace {

// The keys of "ghbdtn" (xkb keycodes) and what a US and a Russian system layout put on them.
struct Key
{
    quint32 code;
    const char16_t *us;
    const char16_t *ru;
};
constexpr Key keys[] = { { 42, u"g", u"п" }, { 43, u"h", u"р" }, { 56, u"b", u"и" }, { 40, u"d", u"в" },
    { 28, u"t", u"е" }, { 57, u"n", u"т" } };

// What the window system delivers for the keys: the system layout's text and the physical key.
void typeKeys(QWidget *field, bool russianSystem)
{
    for (const Key &k : keys) {
        const QString text = QString::fromUtf16(russianSystem ? k.ru : k.us);
        QKeyEvent press(QEvent::KeyPress, text.at(0).toUpper().unicode(), Qt::NoModifier, k.code, 0, 0, text);
        QCoreApplication::sendEvent(field, &press);
        QKeyEvent release(
            QEvent::KeyRelease, text.at(0).toUpper().unicode(), Qt::NoModifier, k.code, 0, 0, text);
        QCoreApplication::sendEvent(field, &release);
    }
}

void clear(QWidget *field)
{
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->clear();
    else if (auto *list = qobject_cast<QComboBox *>(field))
        list->setEditText(QString());
    else if (auto *text = qobject_cast<QTextEdit *>(field))
        text->clear();
}

QString textOf(const QWidget *field)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(field))
        return line->text();
    if (const auto *list = qobject_cast<const QComboBox *>(field))
        return list->currentText();
    if (const auto *text = qobject_cast<const QTextEdit *>(field))
        return text->toPlainText();
    return {};
}

struct Field
{
    const char *row;
    const char *place;
    const char *field;
    bool latin;
    bool russianSystem;
    // What the pupil does in the window first, to make the field editable.
    std::function<void(QWidget *window, MainWindow *w)> before;
};

void clickIn(QWidget *window, const char *button)
{
    window->findChild<QPushButton *>(QLatin1String(button))->click();
}

const QList<Field> &fields()
{
    static const QList<Field> list {
        { "input window (the typing windows do it)", "page Выполнение", "JvRichEdit0", false, false, {} },
        { "pupil's name", "Ученики", "EditName", false, false, {} },
        { "pupil's password", "Ученики", "EditPassword", false, false, {} },
        { "password again", "Ученики", "EditConfirm", false, false, {} },
        { "line search", "Перейти на строку", "EditFind", false, false, {} },
        { "find in a text window", "Найти (hint window)", "ComboBox1", false, false, {} },
        { "find in the short dictionary", "Найти (Словарь)", "ComboBox1", false, false, {} },
        { "word to translate", "page Выполнение, translation panel", "EditPer", false, false, {} },
        { "word to translate, short view", "page Выполнение, short translation view", "EditPer00", false,
            false, {} },
        { "translation card being edited", "page Выполнение, translation panel", "RichEditPer1", false, false,
            [](QWidget *, MainWindow *w) {
                part<TranslationPanel>(w).translate(QStringLiteral("cow"));
                action(w, QStringLiteral("NEditCard"))->trigger();
            } },
        { "dictionary editor, translation", "Редактирование перевода слова", "Edit2", false, false, {} },
        { "dictionary editor, new word", "Редактирование перевода слова", "Edit1", false, false,
            [](QWidget *window, MainWindow *) { clickIn(window, "ButtonNewWord"); } },
        { "class filter", "Класс", "EditFilter", false, false, {} },
        { "Russian test word", "Настройка голосового движка", "EditRuTest", false, false, {} },
        { "English test word stays Latin", "Настройка голосового движка", "EditEnTest", true, false, {} },
        { "English test word on a Russian system", "Настройка голосового движка", "EditEnTest", true, true,
            {} },
    };
    return list;
}

} // namespace

class TestTextFields : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyFieldTypesInTheProgramsLanguage_data()
    {
        QTest::addColumn<int>("field");
        for (int i = 0; i < fields().size(); ++i)
            QTest::newRow(fields().at(i).row) << i;
    }
    void everyFieldTypesInTheProgramsLanguage()
    {
        QFETCH(int, field);
        const Field &f = fields().at(field);
        AppFixture app;
        MainWindow *w = openProgram(app);
        QVERIFY(!app.keyboard.englishActive());
        const Place *place = placeNamed(f.place);
        QVERIFY(place);
        QString typed;
        const bool used = useWindow(*place, app, w, [&](QWidget *window) {
            if (f.before)
                f.before(window, w);
            QWidget *control = window->findChild<QWidget *>(QLatin1String(f.field));
            QVERIFY(control);
            showControl(control);
            clear(control);
            control->setFocus();
            typeKeys(control, f.russianSystem);
            typed = textOf(control);
        });
        QVERIFY(used);
        QCOMPARE(typed, f.latin ? QStringLiteral("ghbdtn") : QStringLiteral("привет"));
    }
};

QTEST_MAIN(TestTextFields)
#include "test_text_fields.moc"
