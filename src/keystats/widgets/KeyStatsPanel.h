#pragma once

#include "keystats/KeyboardGeometry.h"

#include <QWidget>

class KeyboardHeatMap;
class KeyStats;
class QComboBox;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

// The tab "По клавишам": the heat map with its layout and measure switches, the table of keys,
// the totals per finger, and the two commands (drill the weak keys, clear the totals).
class KeyStatsPanel : public QWidget
{
    Q_OBJECT
public:
    // Columns of the key table; every figure sorts as a number.
    enum Column {
        KeyColumn,
        PressesColumn,
        ErrorsColumn,
        ShareColumn,
        TimeColumn,
        FingerColumn,
        ColumnCount
    };

    explicit KeyStatsPanel(const KeyStats &stats, QWidget *parent = nullptr);

    // Reads the totals again into the tables and the map.
    void refresh();
    void setDark(bool dark);
    // Keys are put on keys only while the word order is counted: without it the tab says so.
    void setCounting(bool counting);
    void setLanguage(keyboard::Language l);
    keyboard::Language language() const;

    KeyboardHeatMap *heatMap() const { return m_map; }
    QTableView *keyTable() const { return m_keys; }
    QTableView *fingerTable() const { return m_fingers; }
    QComboBox *layoutBox() const { return m_layout; }
    QComboBox *measureBox() const { return m_measure; }
    QPushButton *drillButton() const { return m_drill; }
    QPushButton *clearButton() const { return m_clear; }
    QLabel *note() const { return m_note; }

Q_SIGNALS:
    void drillRequested();
    void clearRequested();

private:
    const KeyStats &m_stats;
    KeyboardHeatMap *m_map;
    QComboBox *m_layout;
    QComboBox *m_measure;
    QPushButton *m_drill;
    QPushButton *m_clear;
    QLabel *m_note;
    QTableView *m_keys;
    QTableView *m_fingers;
    QStandardItemModel *m_keyModel;
    QStandardItemModel *m_fingerModel;
};
