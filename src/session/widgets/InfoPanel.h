#pragma once

#include <QFrame>
#include <QStringList>

class QAction;
class QLabel;
class QToolButton;
class TypingTimer;

// The information panel PanelSt of the page "Выполнение": time, speed, rhythm,
// errors, words, characters and the two averages. It shows the TypingTimer's texts;
// errors (LabelEr) and characters (LabelKSs) come from the typing session.
// A small and a large form (height 86) are switched by SpeedButtonSt1 (enlarge),
// SpeedButtonSt2 (reduce) and the checkable action ActionBigPanel.
//
// The figures stand in four columns of caption and value with the options area beside them;
// when the panel is too narrow for that, the options area goes under the figures, and when
// even the four columns do not fit, the figures take two columns. Every value keeps room
// for its widest usual text, so typing never changes the arrangement.
class InfoPanel : public QFrame
{
    Q_OBJECT
public:
    static constexpr int BigHeight = 86;

    explicit InfoPanel(TypingTimer *timer, QWidget *parent = nullptr);

    // An empty strip with a QHBoxLayout for the text-option check boxes.
    QWidget *optionsArea() const { return m_optionsArea; }
    // How the panel is arranged at its present width: figure columns (4 or 2) and whether
    // the options area stands under the figures.
    int figureColumns() const { return m_figureColumns; }
    bool optionsBelow() const { return m_optionsBelow; }
    // ActionBigPanel "Увеличить размер панели информации"; checked = large form.
    QAction *bigPanelAction() const { return m_bigAction; }

    bool isBig() const;
    void setBig(bool big);
    // The size switch is offered only while the main window is wider than 1275 px;
    // withdrawing it hides the two buttons and returns the panel to the small form,
    // and the large form is refused until it is offered again. Enabling
    // ActionBigPanel in the menu is the main window's business.
    void setSwitchOffered(bool offered);

    void setErrorsText(const QString &text); // LabelEr
    void setErrorsRed(bool red);
    void setCharsText(const QString &text); // LabelKSs
    QString errorsText() const;
    QString charsText() const;
    // The figures as a screen reader reads them, one "Ошибок: 1" each, in the reading order of the
    // four-column form. They are read when asked for: a figure changing while the pupil types tells
    // no one, so a screen reader is not flooded with every key and every second.
    int figureCount() const { return int(m_figures.size()); }
    QString figureText(int figure) const;
    QStringList figureTexts() const;

    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // A caption and the box of its value labels, in reading order of the four-column form.
    struct Figure
    {
        QLabel *caption;
        QWidget *values;
    };

    void refresh();
    void applyForm(bool big);
    QLabel *addLabel(const char *name, const QString &text, bool caption);
    void addFigure(QLabel *caption, QLabel *value, QLabel *grade = nullptr);
    void reserveValueWidths();
    int figuresWidth(int columns) const;
    int neededWidth(int columns, bool optionsBelow) const;
    void arrange();
    void place(int columns, bool optionsBelow);
    void fitHeight();

    TypingTimer *m_timer;
    QList<QLabel *> m_captions;
    QList<QLabel *> m_values;
    QList<Figure> m_figures;
    QLabel *m_time = nullptr;
    QLabel *m_speed = nullptr;
    QLabel *m_speedGrade = nullptr;
    QLabel *m_rhythm = nullptr;
    QLabel *m_rhythmGrade = nullptr;
    QLabel *m_errors = nullptr;
    QLabel *m_words = nullptr;
    QLabel *m_chars = nullptr;
    QLabel *m_averageSpeed = nullptr;
    QLabel *m_averageRhythm = nullptr;
    QWidget *m_optionsArea = nullptr;
    QToolButton *m_enlarge = nullptr;
    QToolButton *m_reduce = nullptr;
    QAction *m_bigAction = nullptr;
    bool m_switchOffered = true;
    int m_figureColumns = 0;
    bool m_optionsBelow = false;
};
