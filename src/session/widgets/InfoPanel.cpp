#include "session/widgets/InfoPanel.h"

#include "session/InfoFigures.h"
#include "session/TypingTimer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QToolButton>
#include <utility>

namespace {

// The layouts in place() and the width sums below share these values; if they differed, arrange()
// would choose a form by a wrong width.
const int kSpacing = 6;
// Between one figure column and the captions of the next.
const int kFigureGap = 12;
const QMargins kMargins(4, 2, 4, 2);

// Where a figure's value labels stand: its number among the figures. The captions are marked too:
// to a screen reader each figure is one text, caption and value together.
const char *const FigureProperty = "infoFigure";
const char *const CaptionProperty = "infoCaption";

// A figure as one static text whose name is read when asked for.
class FigureAccessible : public QAccessibleWidget
{
public:
    FigureAccessible(QWidget *box, int figure)
        : QAccessibleWidget(box, QAccessible::StaticText)
        , m_figure(figure)
    { }
    QString text(QAccessible::Text t) const override
    {
        const auto *panel = qobject_cast<const InfoPanel *>(widget()->parentWidget());
        if (t == QAccessible::Name && panel)
            return panel->figureText(m_figure);
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

private:
    int m_figure;
};

// The panel: its figures, options and buttons, without the captions the figures already read; its
// description is all its figures, so that a screen reader gives them when the panel takes the focus.
class PanelAccessible : public QAccessibleWidget
{
public:
    explicit PanelAccessible(InfoPanel *panel)
        : QAccessibleWidget(panel, QAccessible::Grouping)
    { }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return static_cast<const InfoPanel *>(widget())->figureTexts().join(QStringLiteral("; "));
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return int(shown().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> children = shown();
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index])
                                                      : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? int(shown().indexOf(qobject_cast<QWidget *>(child->object()))) : -1;
    }

private:
    QList<QWidget *> shown() const
    {
        QList<QWidget *> children;
        for (QObject *o : widget()->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            if (w && !w->isWindow() && !w->property(CaptionProperty).toBool())
                children.append(w);
        }
        return children;
    }
};

QAccessibleInterface *infoPanelAccessible(const QString &, QObject *object)
{
    if (auto *panel = qobject_cast<InfoPanel *>(object))
        return new PanelAccessible(panel);
    if (object && object->isWidgetType()) {
        const QVariant figure = object->property(FigureProperty);
        if (figure.isValid())
            return new FigureAccessible(static_cast<QWidget *>(object), figure.toInt());
    }
    return nullptr;
}

} // namespace

InfoPanel::InfoPanel(TypingTimer *timer, QWidget *parent)
    : QFrame(parent)
    , m_timer(timer)
{
    // Before anything asks for the panel's interface (a name set tells a live screen reader, which
    // asks), or it would be the plain one.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(infoPanelAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setObjectName(QStringLiteral("PanelSt"));
    setFrameShape(QFrame::StyledPanel);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Reached by Tab (a click leaves the focus in the input window): a screen reader then reads the
    // figures, and a finish puts the focus here.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(QStringLiteral("Панель информации"));

    const QString speedHint
        = QStringLiteral("Скорость набора символа (для пробела покажет скорость набора слова)");
    const QString averageHint = QStringLiteral("Количество знаков в минуту при наборе всего текста");

    m_time = addLabel("LabelVr", QStringLiteral("00:00:00"), false);
    addFigure(addLabel("Label1", QStringLiteral("Время:"), true), m_time);

    QLabel *speedCaption = addLabel("Label3", QStringLiteral("Скорость:"), true);
    m_speed = addLabel("LabelSc", QStringLiteral("0"), false);
    m_speedGrade = addLabel("LabelScn", QStringLiteral("(плохо)"), false);
    speedCaption->setToolTip(speedHint);
    m_speed->setToolTip(speedHint);
    addFigure(speedCaption, m_speed, m_speedGrade);

    m_rhythm = addLabel("LabelRt", QStringLiteral("0"), false);
    m_rhythmGrade = addLabel("LabelRtn", QStringLiteral("(плохо)"), false);
    addFigure(addLabel("Label6", QStringLiteral("Ритмичность:"), true), m_rhythm, m_rhythmGrade);

    QLabel *averageCaption = addLabel("Label15", QStringLiteral("Средняя скорость:"), true);
    m_averageSpeed = addLabel("LabelSS", QStringLiteral("0000"), false);
    averageCaption->setToolTip(averageHint);
    m_averageSpeed->setToolTip(averageHint);
    addFigure(averageCaption, m_averageSpeed);

    m_errors = addLabel("LabelEr", QStringLiteral("0"), false);
    addFigure(addLabel("Label8", QStringLiteral("Ошибок:"), true), m_errors);
    m_words = addLabel("LabelKSt", QStringLiteral("0000"), false);
    addFigure(addLabel("Label10", QStringLiteral("Слов:"), true), m_words);
    m_chars = addLabel("LabelKSs", QStringLiteral("00000"), false);
    addFigure(addLabel("Label12", QStringLiteral("Символов:"), true), m_chars);
    m_averageRhythm = addLabel("LabelSR", QStringLiteral("000"), false);
    // The "c" of "ритмичноcть" is Latin in the program's caption; kept as it has always read.
    addFigure(addLabel("Label16", QStringLiteral("Средняя ритмичноcть:"), true), m_averageRhythm);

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
    m_enlarge->setAccessibleName(m_bigAction->text());
    m_enlarge->setAutoRaise(true);
    connect(m_enlarge, &QToolButton::clicked, this, [this] { setBig(true); });
    m_reduce = new QToolButton(this);
    m_reduce->setObjectName(QStringLiteral("SpeedButtonSt2"));
    m_reduce->setArrowType(Qt::UpArrow);
    m_reduce->setAccessibleName(QStringLiteral("Уменьшить размер панели информации"));
    m_reduce->setAutoRaise(true);
    connect(m_reduce, &QToolButton::clicked, this, [this] { setBig(false); });

    place(4, false);
    if (m_timer)
        connect(m_timer, &TypingTimer::textsChanged, this, &InfoPanel::refresh);
    refresh();
    applyForm(false);

    // The colour scheme paints the panel and its figures; the error count inherits the panel's text
    // colour (black in the light scheme, white in the dark one) unless it is red.
    setProperty("schemeRole", QStringLiteral("infoPanel"));
    for (QLabel *value : std::as_const(m_values))
        if (value != m_errors)
            value->setProperty("schemeRole", QStringLiteral("infoValue"));
}

// The list a label lands in decides which font applyForm() gives it.
QLabel *InfoPanel::addLabel(const char *name, const QString &text, bool caption)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    (caption ? m_captions : m_values).append(label);
    return label;
}

void InfoPanel::addFigure(QLabel *caption, QLabel *value, QLabel *grade)
{
    auto *values = new QWidget(this);
    values->setProperty(FigureProperty, int(m_figures.size()));
    caption->setProperty(CaptionProperty, true);
    // A label without a name of its own tells a screen reader of every new text; the figure reads
    // its values when asked instead.
    for (QLabel *label : { value, grade }) {
        if (label)
            label->setAccessibleName(readableCaption(caption->text()));
    }
    auto *box = new QHBoxLayout(values);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(4);
    box->addWidget(value);
    if (grade)
        box->addWidget(grade);
    m_figures.append({ caption, values });
}

// Reserves room for the widest usual text of each value, so that the columns do not shift while
// digits change. The widths depend on the font and have to be set again after each font change.
// The speed grade's width also serves the rhythm grade, which uses the same four texts.
void InfoPanel::reserveValueWidths()
{
    QString widestGrade;
    for (int speed : { 0, 100, 180, 300 }) {
        const QString grade = speedGrade(speed);
        if (m_speedGrade->fontMetrics().horizontalAdvance(grade)
            > m_speedGrade->fontMetrics().horizontalAdvance(widestGrade))
            widestGrade = grade;
    }
    // Speeds go up to 2000, the averages up to 3000, rhythms up to 100.
    const std::pair<QLabel *, QString> widest[] = {
        { m_time, QStringLiteral("00:00:00") },
        { m_speed, QStringLiteral("0000") },
        { m_speedGrade, widestGrade },
        { m_rhythm, QStringLiteral("000") },
        { m_rhythmGrade, widestGrade },
        { m_errors, QStringLiteral("000") },
        { m_words, QStringLiteral("0000") },
        { m_chars, QStringLiteral("00000") },
        { m_averageSpeed, QStringLiteral("0000") },
        { m_averageRhythm, QStringLiteral("000") },
    };
    // This is only a minimum: a longer text, such as a time of 100 hours, still widens its label.
    for (const auto &[label, text] : widest)
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(text));
}

// Four figure columns make 11 grid columns with 10 spaces between them, so the fixed part is 10 *
// 6 + 3 * 12 = 96 pixels; two columns give 4 * 6 + 12 = 36. To this each column adds its widest
// caption and its widest value box, which may belong to different figures.
int InfoPanel::figuresWidth(int columns) const
{
    // Figure i of the four-column form stands in column (i mod 4) mod columns; a figure column
    // is a caption, its values and, but for the last, a gap.
    int width = (3 * columns - 2) * kSpacing + (columns - 1) * kFigureGap;
    for (int column = 0; column < columns; ++column) {
        int caption = 0;
        int values = 0;
        for (int i = 0; i < m_figures.size(); ++i) {
            if (i % 4 % columns != column)
                continue;
            caption = qMax(caption, m_figures[i].caption->sizeHint().width());
            values = qMax(values, m_figures[i].values->sizeHint().width());
        }
        width += caption + values;
    }
    return width;
}

// Options below the figures share their width, so the larger of the two counts; beside them both
// widths add up.
int InfoPanel::neededWidth(int columns, bool optionsBelow) const
{
    const int figures = figuresWidth(columns);
    const int options = m_optionsArea->sizeHint().width();
    int width = optionsBelow ? qMax(figures, options) : figures + kSpacing + options;
    // isHidden() is true only after an explicit hide, so the buttons are counted even before the
    // panel itself is on screen. They stand one above the other, hence the wider one.
    if (!m_enlarge->isHidden())
        width += kSpacing + qMax(m_enlarge->sizeHint().width(), m_reduce->sizeHint().width());
    return width + kMargins.left() + kMargins.right() + 2 * frameWidth();
}

// If the present form's width were reported here, a parent layout could not make the panel
// narrower and the two-column form would never be reached.
QSize InfoPanel::minimumSizeHint() const
{
    // The narrowest arrangement, whatever the present one is: the panel adapts to the width it gets.
    return { neededWidth(2, true), QFrame::minimumSizeHint().height() };
}

// Takes the first form that fits, from the widest to the narrowest. If they need 900, 700 and 400
// pixels, a width of 800 puts the options below four columns, and 650 gives two columns. The last
// form is used even when it does not fit.
void InfoPanel::arrange()
{
    const int width = this->width();
    if (neededWidth(4, false) <= width)
        place(4, false);
    else if (neededWidth(4, true) <= width)
        place(4, true);
    else
        place(2, true);
    fitHeight();
}

void InfoPanel::place(int columns, bool optionsBelow)
{
    // Rebuilding a layout can post a LayoutRequest, which comes back here through event() and
    // arrange(); stopping on an unchanged form ends that circle.
    if (columns == m_figureColumns && optionsBelow == m_optionsBelow)
        return;
    m_figureColumns = columns;
    m_optionsBelow = optionsBelow;

    // The widgets stay children of the panel; only their layouts are made anew.
    delete layout();
    auto *figures = new QGridLayout;
    figures->setHorizontalSpacing(kSpacing);
    figures->setVerticalSpacing(2);
    for (int i = 0; i < m_figures.size(); ++i) {
        // Two columns: the left half of the four-column form above its right half.
        const int row = i / 4 + 2 * (i % 4 / columns);
        // With two columns figure 5 goes to row 1, column 1, and figure 7 to row 1 + 2 * (3 / 2) =
        // 3, column 1.
        const int column = i % 4 % columns;
        figures->addWidget(m_figures[i].caption, row, 3 * column, Qt::AlignRight | Qt::AlignVCenter);
        figures->addWidget(m_figures[i].values, row, 3 * column + 1);
    }
    // Each figure column takes three grid columns and the gap is the third, so four columns have
    // gaps at 2, 5 and 8.
    for (int column = 0; column + 1 < columns; ++column)
        figures->addItem(new QSpacerItem(kFigureGap, 0, QSizePolicy::Fixed), 0, 3 * column + 2);
    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(0);
    buttons->addWidget(m_enlarge);
    buttons->addWidget(m_reduce);

    // A widget accepts only one layout, so the former one must be gone before this line.
    auto *root = new QGridLayout(this);
    root->setContentsMargins(kMargins);
    root->setHorizontalSpacing(kSpacing);
    root->setVerticalSpacing(2);
    root->addLayout(figures, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    if (optionsBelow) {
        root->addWidget(m_optionsArea, 1, 0, Qt::AlignLeft | Qt::AlignVCenter);
        // The buttons span both rows, and the stretch of column 0 keeps them at the right edge.
        root->addLayout(buttons, 0, 1, 2, 1, Qt::AlignRight | Qt::AlignTop);
        root->setColumnStretch(0, 1);
    } else {
        root->addWidget(m_optionsArea, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
        root->addLayout(buttons, 0, 2);
        root->setColumnStretch(1, 1);
    }
}

// Has to run after place(), because the large form's height is measured on the layout now
// installed.
void InfoPanel::fitHeight()
{
    if (isBig()) {
        // Taller than the large form's height only when the options area stands under large figures.
        setFixedHeight(qMax(BigHeight, layout()->totalMinimumSize().height()));
    } else {
        // Lifts the limits that setFixedHeight() left behind; otherwise the panel would keep its
        // large height in the small form.
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

bool InfoPanel::event(QEvent *event)
{
    const bool done = QFrame::event(event);
    // A caption, a font or the options area changed its size.
    if (event->type() == QEvent::LayoutRequest)
        arrange();
    return done;
}

void InfoPanel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    arrange();
}

// Copies all timing texts on every signal, since textsChanged() does not tell which one changed.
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

// toggled() is emitted only on a real change, so setting the present form again does no work.
void InfoPanel::setBig(bool big)
{
    m_bigAction->setChecked(big);
}

void InfoPanel::applyForm(bool big)
{
    // The action can be checked while the switch is not offered. Unchecking it runs this method
    // again, to its end, before the call returns, so nothing is left to do here.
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
    // The order matters: the reserved widths come from the new fonts, the boxes then take up those
    // widths, and arrange() measures the boxes.
    reserveValueWidths();
    // The value boxes pass their new sizes on now, not when their own layouts next run.
    for (const Figure &figure : std::as_const(m_figures))
        figure.values->layout()->activate();
    arrange();
    m_enlarge->setEnabled(!big);
    m_reduce->setEnabled(big);
}

void InfoPanel::setSwitchOffered(bool offered)
{
    // Withdrawing the switch also returns the panel to the small form, as no button would be left
    // to reduce it. Offering it again does not bring the large form back.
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

// Red is set on the label itself and overrides the panel's colour. A default palette removes that
// override, so the label follows the panel and its colour scheme again.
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

QString InfoPanel::figureText(int figure) const
{
    if (figure < 0 || figure >= m_figures.size())
        return {};
    const Figure &f = m_figures[figure];
    QStringList values;
    for (const QLabel *label : f.values->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        if (!label->text().isEmpty())
            values << label->text();
    }
    return InfoFigure { readableCaption(f.caption->text()), values.join(QLatin1Char(' ')) }.text();
}

QStringList InfoPanel::figureTexts() const
{
    QStringList texts;
    for (int i = 0; i < figureCount(); ++i)
        texts << figureText(i);
    return texts;
}

void InfoPanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect().adjusted(1, 1, -1, -1);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

// The label is the place where this text is kept, so reading it back returns what was last set, or
// "0" at the start.
QString InfoPanel::errorsText() const
{
    return m_errors->text();
}

QString InfoPanel::charsText() const
{
    return m_chars->text();
}
