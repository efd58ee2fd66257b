#pragma once

#include <QFrame>

class QAction;
class QLabel;
class QToolButton;
class TypingTimer;

// The information panel PanelSt of the page "Выполнение": time, speed, rhythm,
// errors, words, characters and the two averages. It shows the TypingTimer's texts;
// errors (LabelEr) and characters (LabelKSs) come from the typing session.
// A small and a large form (height 86) are switched by SpeedButtonSt1 (enlarge),
// SpeedButtonSt2 (reduce) and the checkable action ActionBigPanel.
class InfoPanel : public QFrame
{
    Q_OBJECT
public:
    static constexpr int BigHeight = 86;

    explicit InfoPanel(TypingTimer *timer, QWidget *parent = nullptr);

    // An empty strip with a QHBoxLayout for the text-option check boxes.
    QWidget *optionsArea() const { return m_optionsArea; }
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

private:
    void refresh();
    void applyForm(bool big);
    QLabel *addLabel(const char *name, const QString &text, bool caption);

    TypingTimer *m_timer;
    QList<QLabel *> m_captions;
    QList<QLabel *> m_values;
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
};
