/*
 * Lists the typing speeds of the session's words next to a chart area, and below them the slow
 * words that SlowWordSettings picks out. The settings object holds the options: the controls write
 * to it and are loaded again when it reports a change. Words run one way, from fillWordList into
 * the first list and from there through the settings into the second. Choosing a line in one list
 * chooses the same text in the other. openFor fills the lists and announces opened before the
 * window appears, so that handlers can prepare their part first.
 */
#include "stats/widgets/WordSpeedWindow.h"

#include "stats/SlowWords.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The list widgets are the window's store of the words, so the texts are read back from them, top
// to bottom.
QStringList itemTexts(const QListWidget *list)
{
    QStringList texts;
    texts.reserve(list->count());
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

} // namespace

// The settings are used from here on without a null test and are not owned, so they must exist and
// outlive the window.
WordSpeedWindow::WordSpeedWindow(SlowWordSettings *settings, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("TFormStatWV"));
    setWindowTitle(QStringLiteral("Текущая статистика скорости набора слов"));
    // Its options panel and its two lists follow the colour scheme.
    setProperty("schemeRole", QStringLiteral("panel"));
    resize(860, 520);

    m_chartArea = new QWidget(this);
    m_chartArea->setObjectName(QStringLiteral("chartArea"));
    m_chartArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_chartArea->setMinimumWidth(400);

    m_words = new QListWidget(this);
    m_words->setObjectName(QStringLiteral("ListBoxM"));
    m_words->setToolTip(QStringLiteral("Текущая статистика скорости набора слов"));
    m_words->setProperty("schemeRole", QStringLiteral("sheet"));
    m_words->setAccessibleName(QStringLiteral("Скорости слов"));

    m_repeat = new QCheckBox(QStringLiteral("Повторный набор слов,"), this);
    m_repeat->setObjectName(QStringLiteral("CheckBox2"));
    auto *thresholdLabel = new QLabel(QStringLiteral("если скорость меньше"), this);
    m_threshold = new QSpinBox(this);
    m_threshold->setObjectName(QStringLiteral("thresholdSpin"));
    // The range has to be set before showSettings loads the speed: a spin box cuts values to its
    // range, which is 0 to 99 by default.
    m_threshold->setRange(SlowWordSettings::MinThreshold, SlowWordSettings::MaxThreshold);
    m_threshold->setSingleStep(5);
    thresholdLabel->setBuddy(m_threshold);

    auto *copiesLabel = new QLabel(QStringLiteral("Кол. копий слов"), this);
    m_copies = new QLineEdit(this);
    m_copies->setObjectName(QStringLiteral("Edit2"));
    // The validator lets through digits or an empty field; further correction is left to the
    // settings in onCopiesEdited.
    m_copies->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_copies));
    m_copies->setMaximumWidth(60);
    copiesLabel->setBuddy(m_copies);

    m_slow = new QListWidget(this);
    m_slow->setObjectName(QStringLiteral("ListBox1"));
    m_slow->setToolTip(QStringLiteral("Слова, отсортированные по скорости набора"));
    m_slow->setProperty("schemeRole", QStringLiteral("sheet"));
    m_slow->setAccessibleName(QStringLiteral("Слова по скорости набора"));

    m_close = new QPushButton(QStringLiteral("Закрыть"), this);
    m_close->setObjectName(QStringLiteral("closeButton"));

    auto *side = new QVBoxLayout;
    side->addWidget(m_words, 1);
    side->addWidget(m_repeat);
    auto *thresholdRow = new QHBoxLayout;
    thresholdRow->addWidget(thresholdLabel);
    thresholdRow->addWidget(m_threshold);
    side->addLayout(thresholdRow);
    auto *copiesRow = new QHBoxLayout;
    copiesRow->addWidget(copiesLabel);
    copiesRow->addWidget(m_copies);
    side->addLayout(copiesRow);
    side->addWidget(m_slow, 1);
    side->addWidget(m_close);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_chartArea, 1);
    layout->addLayout(side);

    // F6 opens the window from the main window and closes it again.
    auto *closeKey = new QAction(this);
    closeKey->setShortcut(Qt::Key_F6);
    addAction(closeKey);
    // reject hides the dialog without destroying it, so the lists and the chosen row are still
    // there at the next opening.
    connect(closeKey, &QAction::triggered, this, &QDialog::reject);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    auto *helpKey = new QAction(this);
    helpKey->setShortcut(Qt::Key_F1);
    addAction(helpKey);
    connect(helpKey, &QAction::triggered, this, [this] { Q_EMIT helpRequested(helpPage()); });

    // Loaded before the controls are connected, so the first values are not written back and
    // rebuild nothing.
    showSettings();
    connect(m_settings, &SlowWordSettings::changed, this, &WordSpeedWindow::showSettings);
    // toggled also comes when showSettings sets the box, so a change made elsewhere rebuilds the
    // slow words and is announced too. It ends there, because setting the value a control already
    // has raises no signal.
    connect(m_repeat, &QCheckBox::toggled, this, [this](bool on) {
        m_settings->setRepeatTyping(on);
        rebuildSlowWords();
        Q_EMIT repeatTypingChanged(on);
    });
    // The speed is stored first, because the rebuild asks the settings for the slow words.
    connect(m_threshold, &QSpinBox::valueChanged, this, [this](int speed) {
        m_settings->setThreshold(speed);
        rebuildSlowWords();
    });
    // textEdited comes from the user's typing but not from setText, so a corrected text put back
    // does not return here.
    connect(m_copies, &QLineEdit::textEdited, this, &WordSpeedWindow::onCopiesEdited);
    // The two lists follow each other; the circle ends because selectText leaves an item alone
    // that is already current.
    connect(m_words, &QListWidget::currentTextChanged, this,
        [this](const QString &text) { selectText(m_slow, text); });
    connect(m_slow, &QListWidget::currentTextChanged, this,
        [this](const QString &text) { selectText(m_words, text); });
}

std::optional<QString> WordSpeedWindow::chosenWordLine() const
{
    if (const QListWidgetItem *current = m_words->currentItem())
        return current->text();
    return std::nullopt;
}

void WordSpeedWindow::onOpened(QObject *receiver, std::function<void()> handler)
{
    // The receiver is the context of the connection, so Qt drops the handler when the receiver is
    // destroyed.
    connect(this, &WordSpeedWindow::opened, receiver, std::move(handler));
}

void WordSpeedWindow::onWordChosen(QObject *receiver, std::function<void()> handler)
{
    // The row number is dropped; the handler can ask chosenWordLine, which gives nothing when no
    // row is current.
    connect(m_words, &QListWidget::currentRowChanged, receiver,
        [handler = std::move(handler)](int) { handler(); });
}

void WordSpeedWindow::showSettings()
{
    m_repeat->setChecked(m_settings->repeatTyping());
    m_threshold->setValue(m_settings->threshold());
    // setText moves the cursor to the end, so an equal text is left alone to let the user go on
    // typing in the middle.
    if (m_copies->text() != m_settings->copies())
        m_copies->setText(m_settings->copies());
}

bool WordSpeedWindow::repeatTyping() const
{
    return m_settings->repeatTyping();
}

void WordSpeedWindow::setRepeatTyping(bool on)
{
    // The check box is not touched here; it follows through the settings' changed signal, as the
    // threshold and copies do.
    m_settings->setRepeatTyping(on);
}

int WordSpeedWindow::threshold() const
{
    return m_settings->threshold();
}

void WordSpeedWindow::setThreshold(int speed)
{
    m_settings->setThreshold(speed);
}

QString WordSpeedWindow::copiesText() const
{
    return m_settings->copies();
}

void WordSpeedWindow::setCopies(int copies)
{
    m_settings->setCopies(QString::number(copies));
}

int WordSpeedWindow::repeatCount() const
{
    return m_settings->repeatCount();
}

void WordSpeedWindow::onCopiesEdited(const QString &text)
{
    m_settings->setCopies(text);
    // An edit that corrects to the text already kept changes nothing there: show it again.
    if (m_copies->text() != m_settings->copies())
        m_copies->setText(m_settings->copies());
}

QStringList WordSpeedWindow::fillWordList(const QStringList &sessionWordSpeeds)
{
    // Clearing loses the current row, so its number is kept and set again if the new list reaches
    // that far: row 4 returns in a list of six, but a list of three is left with no current row.
    // The blocker keeps these steps from the onWordChosen handlers.
    const int previous = m_words->currentRow();
    {
        const QSignalBlocker block(m_words);
        m_words->clear();
        m_words->addItems(sessionWordSpeeds);
        if (previous >= 0 && previous < m_words->count())
            m_words->setCurrentRow(previous);
    }
    // The second list missed the blocked signals, so the rebuild also brings its selection into
    // line.
    rebuildSlowWords();
    return slowWords();
}

QStringList WordSpeedWindow::wordList() const
{
    return itemTexts(m_words);
}

QStringList WordSpeedWindow::slowWords() const
{
    return itemTexts(m_slow);
}

void WordSpeedWindow::rebuildSlowWords()
{
    // Without the blocker, clearing and refilling this list could move the choice in m_words.
    const QSignalBlocker block(m_slow);
    m_slow->clear();
    m_slow->addItems(m_settings->slowWords(wordList()));
    if (const QListWidgetItem *current = m_words->currentItem())
        selectText(m_slow, current->text());
}

void WordSpeedWindow::openFor(const QStringList &sessionWordSpeeds)
{
    fillWordList(sessionWordSpeeds);
    // With no row kept from before, the first is taken. Signals are not blocked here, so the
    // onWordChosen handlers run before opened.
    if (m_words->currentRow() < 0 && m_words->count() > 0)
        m_words->setCurrentRow(0);
    Q_EMIT opened();
    // Qt applies a new modality when a window is next shown, so it is set before show. Raising and
    // activating bring forward a window that is already open.
    setWindowModality(Qt::WindowModal);
    show();
    raise();
    activateWindow();
}

void WordSpeedWindow::selectText(QListWidget *list, const QString &text)
{
    // The whole text must match, including case. Of several equal lines the first is taken, and
    // without a match the list keeps its current item.
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    if (!found.isEmpty() && list->currentItem() != found.first())
        list->setCurrentItem(found.first());
}
