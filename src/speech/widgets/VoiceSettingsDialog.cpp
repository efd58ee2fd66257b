/*
 * Lets the user set up two pairs of voices, one English and one Russian voice in each, and try
 * them on a test word. The constructor builds the controls and connects them straight to
 * SpeechVoices, so a change takes effect at once and there is nothing to cancel. In the other
 * direction refresh() copies the state of SpeechVoices into the controls, on showing and after a
 * change. The flag m_refreshing separates the two directions: while it is set, the handlers do not
 * write back what refresh() has just put in.
 */
#include "speech/widgets/VoiceSettingsDialog.h"

#include "platform/widgets/TextFields.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Control names: main English / main Russian / additional English / additional Russian.
QString controlName(const char *stem, int pair, SpeechVoices::Language l)
{
    // Builds the name from stem, language number and pair suffix: "cbVoices" for English in pair 0
    // gives cbVoices1, for Russian in pair 1 cbVoices2_2.
    return QStringLiteral("%1%2%3")
        .arg(QLatin1String(stem))
        .arg(l == SpeechVoices::English ? 1 : 2)
        .arg(pair == 0 ? QString() : QStringLiteral("_2"));
}

QSlider *slider(int min, int max, const QString &name, QWidget *parent)
{
    auto *s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(name);
    s->setRange(min, max);
    return s;
}

} // namespace

VoiceSettingsDialog::VoiceSettingsDialog(SpeechVoices *voices, QWidget *parent)
    : QDialog(parent)
    , m_voices(voices)
{
    setObjectName(QStringLiteral("TFormSAPI"));
    setWindowTitle(QStringLiteral("Настройка голосового движка (SAPI 5)"));
    // Modal to the main window only: the help window beside it stays usable.
    setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(this);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->setAccessibleName(QStringLiteral("Пары голосов"));
    m_pages->addTab(makePairPage(0), QStringLiteral("Основная пара"));
    m_pages->addTab(makePairPage(1), QStringLiteral("Дополнительная пара (переключается по Alt+3)"));
    layout->addWidget(m_pages);
    // Connected after the pages are added: the first addTab() makes page 0 current and would
    // otherwise set the active pair to 0 while the dialog is being built.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int page) {
        if (!m_refreshing)
            m_voices->setActivePair(page);
    });
    // Follows a switch made elsewhere. Choosing a tab comes back here too, but setting the index
    // already shown emits nothing, so the circle ends.
    connect(m_voices, &SpeechVoices::activePairChanged, this,
        [this](int pair) { m_pages->setCurrentIndex(pair); });
    // The second page says so: Alt+3 switches the pair here as in the main window.
    auto *switchPair = new QAction(this);
    switchPair->setObjectName(QStringLiteral("SwitchPairKey"));
    switchPair->setShortcut(QKeySequence(Qt::ALT | Qt::Key_3));
    switchPair->setShortcutContext(Qt::WindowShortcut);
    connect(switchPair, &QAction::triggered, m_voices, &SpeechVoices::switchPair);
    addAction(switchPair);

    auto *languages = new QHBoxLayout;
    languages->addWidget(makeLanguageBox(SpeechVoices::English, this));
    languages->addWidget(makeLanguageBox(SpeechVoices::Russian, this));
    layout->addLayout(languages);

    m_replace = new QCheckBox(
        QStringLiteral("Непроизносимый символ пунктуации заменить на (слово указывается после "
                       "знака =, символ ¶ для паузы вставлен)"),
        this);
    m_replace->setObjectName(QStringLiteral("CheckBoxReplSMP"));
    connect(m_replace, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_refreshing)
            m_voices->setReplacePunctuation(on);
    });
    layout->addWidget(m_replace);
    m_table = new QPlainTextEdit(this);
    m_table->setObjectName(QStringLiteral("MemoReplSMP"));
    m_table->setAccessibleName(QStringLiteral("Замена символов пунктуации"));
    m_table->setMaximumHeight(120);
    // Passes on the whole table at each edit, one entry per line: "a=b" above "c=d" gives two
    // entries, and an empty field gives one empty line. The signal also comes from setPlainText(),
    // hence the flag.
    connect(m_table, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_refreshing)
            m_voices->setReplacementTable(m_table->toPlainText().split(QLatin1Char('\n')));
    });
    layout->addWidget(m_table);

    // The boxes follow the couplings the voices apply (engine only → fallback, one undecided language).
    connect(m_voices, &SpeechVoices::changed, this, [this] {
        if (!m_refreshing && isVisible())
            refresh();
    });

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button reports rejected. It is mapped to accept because the changes have already
    // been applied.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::accept);
    layout->addWidget(buttons);
}

// The page has no parent at first; addTab() in the constructor takes it over.
QWidget *VoiceSettingsDialog::makePairPage(int pair)
{
    auto *page = new QWidget;
    page->setObjectName(pair == 0 ? QStringLiteral("TabSheet1") : QStringLiteral("TabSheet2"));
    auto *layout = new QHBoxLayout(page);
    layout->addWidget(makeVoiceBox(pair, SpeechVoices::English, page));
    layout->addWidget(makeVoiceBox(pair, SpeechVoices::Russian, page));
    return page;
}

// Builds the controls for one voice and leaves them in m_controls[pair][l], where refresh() and
// the handlers find them by the same two indexes.
QWidget *VoiceSettingsDialog::makeVoiceBox(int pair, SpeechVoices::Language l, QWidget *parent)
{
    auto *box = new QGroupBox(parent);
    auto *grid = new QGridLayout(box);
    grid->addWidget(new QLabel(l == SpeechVoices::English ? QStringLiteral("Настройка для  английского слова")
                                                          : QStringLiteral("Настройка для  русского слова"),
                        box),
        0, 0, 1, 4);
    VoiceControls &c = m_controls[pair][l];
    // The boxes of the two languages stand side by side with the same captions: each control's name
    // says its language.
    const QString language = l == SpeechVoices::English ? QStringLiteral("английское слово")
                                                        : QStringLiteral("русское слово");
    c.voices = new QComboBox(box);
    c.voices->setObjectName(controlName("cbVoices", pair, l));
    c.voices->setAccessibleName(QStringLiteral("Голос (%1)").arg(language));
    grid->addWidget(c.voices, 1, 0, 1, 4);

    grid->addWidget(new QLabel(QStringLiteral("Воспроизведение"), box), 2, 0, 1, 4);
    c.rate = slider(SpeechEngine::MinRate, SpeechEngine::MaxRate, controlName("tbRate", pair, l), box);
    c.rateLabel = new QLabel(box);
    c.rateLabel->setObjectName(controlName("lblRate", pair, l));
    c.rate->setAccessibleName(QStringLiteral("Воспроизведение (%1)").arg(language));
    // The numbers at the ends of both sliders are fixed text, while the ranges come from
    // SpeechEngine; a change to those limits has to be repeated here.
    grid->addWidget(new QLabel(QStringLiteral("-10"), box), 3, 0);
    grid->addWidget(c.rate, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("10"), box), 3, 2);
    grid->addWidget(c.rateLabel, 3, 3);

    grid->addWidget(new QLabel(QStringLiteral("Громкость"), box), 4, 0, 1, 4);
    c.volume
        = slider(SpeechEngine::MinVolume, SpeechEngine::MaxVolume, controlName("tbVolume", pair, l), box);
    c.volumeLabel = new QLabel(box);
    c.volumeLabel->setObjectName(controlName("lblVolume", pair, l));
    c.volume->setAccessibleName(QStringLiteral("Громкость (%1)").arg(language));
    grid->addWidget(new QLabel(QStringLiteral("0"), box), 5, 0);
    grid->addWidget(c.volume, 5, 1);
    grid->addWidget(new QLabel(QStringLiteral("100"), box), 5, 2);
    grid->addWidget(c.volumeLabel, 5, 3);

    connect(c.voices, &QComboBox::currentIndexChanged, this, [this, pair, l](int index) {
        // The index is -1 when the list is emptied or has no selection; there is no voice to store
        // then.
        if (m_refreshing || index < 0)
            return;
        m_voices->setVoiceId(pair, l, m_controls[pair][l].voices->itemData(index).toString());
    });
    connect(c.rate, &QSlider::valueChanged, this, [this, pair, l](int value) {
        // The label follows the slider even during a refresh; the flag below holds back just the
        // engine and the stored rate.
        m_controls[pair][l].rateLabel->setText(QString::number(value));
        if (m_refreshing)
            return;
        // A new pace is heard from the next word on: what is being said now stops.
        if (SpeechEngine *engine = m_voices->engine())
            engine->skip();
        m_voices->setRate(pair, l, value);
    });
    connect(c.volume, &QSlider::valueChanged, this, [this, pair, l](int value) {
        m_controls[pair][l].volumeLabel->setText(QString::number(value));
        if (!m_refreshing)
            m_voices->setVolume(pair, l, value);
    });
    return box;
}

// Builds the box of settings that belong to a language and not to a pair, and stores its controls
// in m_language[l] for refresh() and eventFilter().
QWidget *VoiceSettingsDialog::makeLanguageBox(SpeechVoices::Language l, QWidget *parent)
{
    const bool en = l == SpeechVoices::English;
    const QString prefix = en ? QStringLiteral("En") : QStringLiteral("Ru");
    auto *box = new QGroupBox(parent);
    auto *grid = new QGridLayout(box);
    LanguageControls &c = m_language[l];
    c.ifNoRecording
        = new QCheckBox(QStringLiteral("Если слово не найдено в папке, то озвучить его SAPI"), box);
    c.ifNoRecording->setObjectName(QStringLiteral("CheckBox") + prefix + QLatin1Char('1'));
    c.only = new QCheckBox(QStringLiteral("Озвучивать всегда только SAPI"), box);
    c.only->setObjectName(QStringLiteral("CheckBox") + prefix + QLatin1Char('2'));
    c.undecided = new QCheckBox(en ? QStringLiteral("Нераспознанное слово считать английским")
                                   : QStringLiteral("Нераспознанное слово считать русским"),
        box);
    c.undecided->setObjectName(QStringLiteral("CheckBox") + prefix + QLatin1Char('3'));
    c.testWord = new QLineEdit(box);
    c.testWord->setObjectName(QStringLiteral("Edit%1Test").arg(prefix));
    c.testWord->setAccessibleName(en ? QStringLiteral("Тест слова (английское слово)")
                                     : QStringLiteral("Тест слова (русское слово)"));
    // The English voice is tried on an English word whatever the program's language.
    if (en)
        textfields::keepLatin(c.testWord);
    // Sends the field's key presses through eventFilter() first, so that Enter starts the test
    // there.
    c.testWord->installEventFilter(this);
    auto *test = new QPushButton(QStringLiteral("Начать тест"), box);
    test->setObjectName(QStringLiteral("Button") + prefix + QLatin1Char('2'));
    // Keeps the button from becoming the dialog's default, which Enter pressed in another field
    // would trigger.
    test->setAutoDefault(false);

    grid->addWidget(c.ifNoRecording, 0, 0, 1, 3);
    grid->addWidget(c.only, 1, 0, 1, 3);
    grid->addWidget(c.undecided, 2, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Тест слова:"), box), 3, 0);
    grid->addWidget(c.testWord, 3, 1);
    grid->addWidget(test, 3, 2);

    connect(c.ifNoRecording, &QCheckBox::toggled, this, [this, l](bool on) {
        if (!m_refreshing)
            m_voices->setEngineIfNoRecording(l, on);
    });
    connect(c.only, &QCheckBox::toggled, this, [this, l](bool on) {
        if (!m_refreshing)
            m_voices->setEngineOnly(l, on);
    });
    connect(c.undecided, &QCheckBox::toggled, this, [this, l](bool on) {
        if (!m_refreshing)
            m_voices->setUndecidedIs(l, on);
    });
    // textEdited is emitted for the user's typing and not for setText(), so this handler needs no
    // test of m_refreshing.
    connect(c.testWord, &QLineEdit::textEdited, this,
        [this, l](const QString &w) { m_voices->setTestWord(l, w); });
    connect(test, &QPushButton::clicked, this, [this, l] { m_voices->speakTest(l); });
    return box;
}

// Fills the list anew and selects the given voice. Clearing and adding move the current index and
// emit signals, so it is to be called with m_refreshing set, as refresh() does; otherwise the
// stored voice would be overwritten.
void VoiceSettingsDialog::fillVoiceList(QComboBox *box, const QString &selectedId)
{
    box->clear();
    for (const SpeechEngine::Voice &v : m_voices->voices())
        box->addItem(v.description, v.id);
    const int index = box->findData(selectedId);
    // An id that is not in the list selects the first entry, and an empty list selects none.
    box->setCurrentIndex(index >= 0 ? index : (box->count() > 0 ? 0 : -1));
}

// Copies the whole state of the voices into the controls. It is used for showing the dialog and
// for changes made while it is open, so it avoids touching what is already right.
void VoiceSettingsDialog::refresh()
{
    m_refreshing = true;
    for (int pair = 0; pair < SpeechVoices::PairCount; ++pair) {
        for (SpeechVoices::Language l : { SpeechVoices::English, SpeechVoices::Russian }) {
            VoiceControls &c = m_controls[pair][l];
            const SpeechVoices::Voice &v = m_voices->voice(pair, l);
            // The list is rebuilt when the number of voices differs, as when the box is still
            // empty and the engine has reported three. Otherwise just the selection moves.
            if (c.voices->count() != m_voices->voices().size())
                fillVoiceList(c.voices, v.id);
            else
                c.voices->setCurrentIndex(c.voices->findData(v.id));
            c.rate->setValue(v.rate);
            c.volume->setValue(v.volume);
            // Set directly as well, because a slider that already has the value emits no
            // valueChanged and its label would stay empty.
            c.rateLabel->setText(QString::number(v.rate));
            c.volumeLabel->setText(QString::number(v.volume));
        }
    }
    for (SpeechVoices::Language l : { SpeechVoices::English, SpeechVoices::Russian }) {
        LanguageControls &c = m_language[l];
        c.ifNoRecording->setChecked(m_voices->engineIfNoRecording(l));
        // With the engine alone speaking, the fallback for a missing recording is no choice of its
        // own, so the box is greyed out.
        c.ifNoRecording->setEnabled(!m_voices->engineOnly(l));
        c.only->setChecked(m_voices->engineOnly(l));
        c.undecided->setChecked(m_voices->undecidedIs(l));
        // Compared first, since setText() moves the cursor to the end, which would disturb someone
        // typing in the middle of the word.
        if (c.testWord->text() != m_voices->testWord(l))
            c.testWord->setText(m_voices->testWord(l));
    }
    m_replace->setChecked(m_voices->replacePunctuation());
    const QString table = m_voices->replacementTable().join(QLatin1Char('\n'));
    // The same care for the table: setPlainText() resets the cursor and the undo history, so it is
    // called for a real difference only.
    if (m_table->toPlainText() != table)
        m_table->setPlainText(table);
    // Still under the flag, so that changing the tab does not set the active pair again.
    m_pages->setCurrentIndex(m_voices->activePair());
    m_refreshing = false;
}

void VoiceSettingsDialog::showEvent(QShowEvent *event)
{
    // Done before the base class handles the event, so the controls hold current values when the
    // dialog appears.
    refresh();
    QDialog::showEvent(event);
}

// Watches the two test word fields. Keys other than Enter, Return and Esc go the usual way;
// returning true for these three keeps them from the field and from the dialog, where they would
// press a default button or close it.
bool VoiceSettingsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape)
        return QDialog::eventFilter(watched, event);
    // Enter tests the word; Enter and Esc go no further.
    if (key != Qt::Key_Escape) {
        // The field that received the key decides the language whose voice is tested.
        for (SpeechVoices::Language l : { SpeechVoices::English, SpeechVoices::Russian }) {
            if (watched == m_language[l].testWord)
                m_voices->speakTest(l);
        }
    }
    return true;
}
