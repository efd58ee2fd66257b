#include "session/widgets/InfoPanel.h"

#include "session/TypingTimer.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

InfoPanel::InfoPanel(TypingTimer *timer, QWidget *parent)
    : QFrame(parent)
    , m_timer(timer)
{
    setObjectName(QStringLiteral("PanelSt"));
    setFrameShape(QFrame::StyledPanel);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    auto pair = [&](int row, int column, QLabel *caption, QLabel *value, QLabel *grade = nullptr) {
        grid->addWidget(caption, row, 2 * column, Qt::AlignRight);
        auto *box = new QHBoxLayout;
        box->setSpacing(4);
        box->addWidget(value);
        if (grade)
            box->addWidget(grade);
        box->addStretch();
        grid->addLayout(box, row, 2 * column + 1);
    };

    const QString speedHint
        = QStringLiteral("Скорость набора символа (для пробела покажет скорость набора слова)");
    const QString averageHint = QStringLiteral("Количество знаков в минуту при наборе всего текста");

    m_time = addLabel("LabelVr", QStringLiteral("00:00:00"), false);
    pair(0, 0, addLabel("Label1", QStringLiteral("Время:"), true), m_time);

    QLabel *speedCaption = addLabel("Label3", QStringLiteral("Скорость:"), true);
    m_speed = addLabel("LabelSc", QStringLiteral("0"), false);
    m_speedGrade = addLabel("LabelScn", QStringLiteral("(плохо)"), false);
    speedCaption->setToolTip(speedHint);
    m_speed->setToolTip(speedHint);
    pair(0, 1, speedCaption, m_speed, m_speedGrade);

    m_rhythm = addLabel("LabelRt", QStringLiteral("0"), false);
    m_rhythmGrade = addLabel("LabelRtn", QStringLiteral("(плохо)"), false);
    pair(0, 2, addLabel("Label6", QStringLiteral("Ритмичность:"), true), m_rhythm, m_rhythmGrade);

    QLabel *averageCaption = addLabel("Label15", QStringLiteral("Средняя скорость:"), true);
    m_averageSpeed = addLabel("LabelSS", QStringLiteral("0000"), false);
    averageCaption->setToolTip(averageHint);
    m_averageSpeed->setToolTip(averageHint);
    pair(0, 3, averageCaption, m_averageSpeed);

    m_errors = addLabel("LabelEr", QStringLiteral("0"), false);
    pair(1, 0, addLabel("Label8", QStringLiteral("Ошибок:"), true), m_errors);
    m_words = addLabel("LabelKSt", QStringLiteral("0000"), false);
    pair(1, 1, addLabel("Label10", QStringLiteral("Слов:"), true), m_words);
    m_chars = addLabel("LabelKSs", QStringLiteral("00000"), false);
    pair(1, 2, addLabel("Label12", QStringLiteral("Символов:"), true), m_chars);
    m_averageRhythm = addLabel("LabelSR", QStringLiteral("000"), false);
    // The "c" of "ритмичноcть" is Latin in the program's caption; kept as it has always read.
    pair(1, 3, addLabel("Label16", QStringLiteral("Средняя ритмичноcть:"), true), m_averageRhythm);

    m_optionsArea = new QWidget(this);
    auto *options = new QHBoxLayout(m_optionsArea);
    options->setContentsMargins(0, 0, 0, 0);

    m_bigAction = new QAction(QStringLiteral("Увеличить размер панели информации"), this);
    m_bigAction->setObjectName(QStringLiteral("ActionBigPanel"));
    m_bigAction->setCheckable(true);
    connect(m_bigAction, &QAction::toggled, this, &InfoPanel::applyForm);

    m_enlarge = new QToolButton(this);
    m_enlarge->setObjectName(QStringLiteral("SpeedButtonSt1"));
    m_enlarge->setArrowType(Qt::DownArrow);
    m_enlarge->setToolTip(m_bigAction->text());
    m_enlarge->setAutoRaise(true);
    connect(m_enlarge, &QToolButton::clicked, this, [this] { setBig(true); });
    m_reduce = new QToolButton(this);
    m_reduce->setObjectName(QStringLiteral("SpeedButtonSt2"));
    m_reduce->setArrowType(Qt::UpArrow);
    m_reduce->setAutoRaise(true);
    connect(m_reduce, &QToolButton::clicked, this, [this] { setBig(false); });

    auto *root = new QHBoxLayout(this);
    root->setContentsMargins(4, 2, 4, 2);
    root->addLayout(grid);
    root->addStretch();
    root->addWidget(m_optionsArea);
    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(0);
    buttons->addWidget(m_enlarge);
    buttons->addWidget(m_reduce);
    root->addLayout(buttons);

    if (m_timer)
        connect(m_timer, &TypingTimer::textsChanged, this, &InfoPanel::refresh);
    refresh();
    applyForm(false);
}

QLabel *InfoPanel::addLabel(const char *name, const QString &text, bool caption)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    (caption ? m_captions : m_values).append(label);
    return label;
}

void InfoPanel::refresh()
{
    if (!m_timer)
        return;
    const TimingTexts &t = m_timer->texts();
    m_time->setText(t.time);
    m_speed->setText(t.speed);
    m_speedGrade->setText(t.speedGrade);
    m_rhythm->setText(t.rhythm);
    m_rhythmGrade->setText(t.rhythmGrade);
    m_averageSpeed->setText(t.averageSpeed);
    m_averageRhythm->setText(t.averageRhythm);
    m_words->setText(t.wordCount);
}

bool InfoPanel::isBig() const
{
    return m_bigAction->isChecked();
}

void InfoPanel::setBig(bool big)
{
    m_bigAction->setChecked(big);
}

void InfoPanel::applyForm(bool big)
{
    if (big && !m_switchOffered) {
        m_bigAction->setChecked(false); // comes back here with false
        return;
    }
    QFont captionFont;
    QFont valueFont;
    if (big) {
        captionFont = QFont(QStringLiteral("Times New Roman"), 14, QFont::Bold);
        valueFont = QFont(QStringLiteral("Tahoma"), 12, QFont::Bold);
    }
    // A default QFont makes the labels inherit the panel's font again.
    for (QLabel *label : std::as_const(m_captions))
        label->setFont(captionFont);
    for (QLabel *label : std::as_const(m_values))
        label->setFont(valueFont);
    if (big) {
        setFixedHeight(BigHeight);
    } else {
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
    m_enlarge->setEnabled(!big);
    m_reduce->setEnabled(big);
}

void InfoPanel::setSwitchOffered(bool offered)
{
    m_switchOffered = offered;
    if (!offered)
        setBig(false);
    m_enlarge->setVisible(offered);
    m_reduce->setVisible(offered);
}

void InfoPanel::setErrorsText(const QString &text)
{
    m_errors->setText(text);
}

void InfoPanel::setErrorsRed(bool red)
{
    QPalette palette = m_errors->palette();
    if (red) {
        palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
        m_errors->setPalette(palette);
    } else {
        m_errors->setPalette(QPalette());
    }
}

void InfoPanel::setCharsText(const QString &text)
{
    m_chars->setText(text);
}

QString InfoPanel::errorsText() const
{
    return m_errors->text();
}

QString InfoPanel::charsText() const
{
    return m_chars->text();
}
