#pragma once

#include <QTableWidget>

class TranslationDrill;

// The translation-choice grid StringGridSelPer: a heading row and the ten positions of the drill,
// painted after an answer (the right row red, or yellow on the dark scheme, bold when picked; a wrong
// pick struck through).
class ChoiceGrid : public QTableWidget
{
    Q_OBJECT
public:
    explicit ChoiceGrid(TranslationDrill *drill, QWidget *parent = nullptr);

    void setDarkScheme(bool dark);
    bool darkScheme() const { return m_dark; }
    // Row heights from the font: the heading the height of "ASФЫЩ" plus 6, the positions plus 9;
    // measured when the grid is next shown if it is hidden now.
    void measureRows();
    // Texts and marks from the drill.
    void refresh();

Q_SIGNALS:
    // A click on a position row (0-9).
    void positionClicked(int position);

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setRowHeights();

    TranslationDrill *m_drill;
    bool m_dark = false;
    bool m_rowsMeasured = true;
};
