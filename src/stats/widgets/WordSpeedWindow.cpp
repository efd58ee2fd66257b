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

QStringList itemTexts(const QListWidget *list)
{
    QStringList texts;
    texts.reserve(list->count());
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

} // namespace

WordSpeedWindow::WordSpeedWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormStatWV"));
    setWindowTitle(QStringLiteral("Текущая статистика скорости набора слов"));
    resize(860, 520);

    m_chartArea = new QWidget(this);
    m_chartArea->setObjectName(QStringLiteral("chartArea"));
    m_chartArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_chartArea->setMinimumWidth(400);

    m_words = new QListWidget(this);
    m_words->setObjectName(QStringLiteral("ListBoxM"));
    m_words->setToolTip(QStringLiteral("Текущая статистика скорости набора слов"));

    m_repeat = new QCheckBox(QStringLiteral("Повторный набор слов,"), this);
    m_repeat->setObjectName(QStringLiteral("CheckBox2"));
    auto *thresholdLabel = new QLabel(QStringLiteral("если скорость меньше"), this);
    m_threshold = new QSpinBox(this);
    m_threshold->setObjectName(QStringLiteral("thresholdSpin"));
    m_threshold->setRange(10, 999);
    m_threshold->setSingleStep(5);
    m_threshold->setValue(150);
    thresholdLabel->setBuddy(m_threshold);

    auto *copiesLabel = new QLabel(QStringLiteral("Кол. копий слов"), this);
    m_copies = new QLineEdit(QStringLiteral("1"), this);
    m_copies->setObjectName(QStringLiteral("Edit2"));
    m_copies->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_copies));
    m_copies->setMaximumWidth(60);
    copiesLabel->setBuddy(m_copies);

    m_slow = new QListWidget(this);
    m_slow->setObjectName(QStringLiteral("ListBox1"));
    m_slow->setToolTip(QStringLiteral("Слова, отсортированные по скорости набора"));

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
    connect(closeKey, &QAction::triggered, this, &QDialog::reject);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    connect(m_repeat, &QCheckBox::toggled, this, [this](bool on) {
        rebuildSlowWords();
        Q_EMIT repeatTypingChanged(on);
    });
    connect(m_threshold, &QSpinBox::valueChanged, this, &WordSpeedWindow::rebuildSlowWords);
    connect(m_copies, &QLineEdit::textEdited, this, &WordSpeedWindow::onCopiesEdited);
    connect(m_words, &QListWidget::currentTextChanged, this,
        [this](const QString &text) { selectText(m_slow, text); });
    connect(m_slow, &QListWidget::currentTextChanged, this,
        [this](const QString &text) { selectText(m_words, text); });
}

bool WordSpeedWindow::repeatTyping() const
{
    return m_repeat->isChecked();
}

void WordSpeedWindow::setRepeatTyping(bool on)
{
    m_repeat->setChecked(on);
}

int WordSpeedWindow::threshold() const
{
    return m_threshold->value();
}

void WordSpeedWindow::setThreshold(int speed)
{
    m_threshold->setValue(speed);
}

QString WordSpeedWindow::copiesText() const
{
    return m_copies->text();
}

void WordSpeedWindow::setCopies(int copies)
{
    m_copies->setText(correctedCopies(QString::number(copies)));
}

int WordSpeedWindow::repeatCount() const
{
    return ::repeatCount(m_copies->text());
}

void WordSpeedWindow::onCopiesEdited(const QString &text)
{
    const QString corrected = correctedCopies(text);
    if (corrected != text)
        m_copies->setText(corrected);
}

QStringList WordSpeedWindow::fillWordList(const QStringList &sessionWordSpeeds)
{
    const int previous = m_words->currentRow();
    {
        const QSignalBlocker block(m_words);
        m_words->clear();
        m_words->addItems(sessionWordSpeeds);
        if (previous >= 0 && previous < m_words->count())
            m_words->setCurrentRow(previous);
    }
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
    const QSignalBlocker block(m_slow);
    m_slow->clear();
    m_slow->addItems(slowWordList(wordList(), m_repeat->isChecked(), m_threshold->value()));
    if (const QListWidgetItem *current = m_words->currentItem())
        selectText(m_slow, current->text());
}

void WordSpeedWindow::openFor(const QStringList &sessionWordSpeeds)
{
    fillWordList(sessionWordSpeeds);
    if (m_words->currentRow() < 0 && m_words->count() > 0)
        m_words->setCurrentRow(0);
    setModal(true);
    show();
    raise();
    activateWindow();
}

void WordSpeedWindow::selectText(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    if (!found.isEmpty() && list->currentItem() != found.first())
        list->setCurrentItem(found.first());
}
