#pragma once

#include "translation/TranslationPanel.h"

#include <QElapsedTimer>
#include <QWidget>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QTextBrowser;
class QToolButton;
class ShortDictionaryModel;

// The translation panel in the lower panel: the short dictionary and abbreviations on the left, the
// word field and the options, the ten translation windows with the short-translation line, the
// translated words and symbols on the right; and the compact view (a word field and the
// short-translation line). Events become calls on TranslationPanel.
class TranslationPanelWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TranslationPanelWidget(TranslationPanel &panel, QWidget *parent = nullptr);

    TranslationPanel &panel() const { return m_panel; }
    QTextBrowser *window(int i) const { return m_windows.value(i); }
    QTextBrowser *activeWindow() const;
    QTabWidget *pages() const { return m_pages; }
    QListView *dictionaryList() const { return m_dictionaryList; }
    QListView *wordsList() const { return m_wordsList; }
    QLineEdit *wordField() const { return m_word; }
    QLineEdit *compactWordField() const { return m_compactWord; }
    QLineEdit *shortLine() const { return m_shortLine; }
    QLineEdit *compactShortLine() const { return m_compactShortLine; }
    QTextBrowser *abbreviations() const { return m_abbreviations; }
    QTextBrowser *symbols() const { return m_symbols; }
    QSplitter *splitter() const { return m_splitter; }
    QWidget *pane(int i) const { return m_panes.value(i); }

    // The four pane widths (PanelPer0Width … PanelPer3Width); a hidden pane keeps its width.
    int paneWidth(int i) const;
    void setPaneWidth(int i, int width);
    void showShortLine(bool shown);

    // Commands of the translation windows.
    void translateSelection();
    void searchAbbreviation();
    void toggleEditMode();
    bool isEditing(int i) const;
    void scrollActive(int pages);
    void loadDocuments(const QByteArray &abbreviations, const QByteArray &symbols);
    // The font of the selection in the focused translation window (or the symbols window).
    QFont selectionFont() const;
    void setSelectionFont(const QFont &font);

Q_SIGNALS:
    // The short dictionary list asks for its editor (double click on a short-translation line, Ctrl+F4).
    void editRequested();
    // A copy into the hint window: the word and its line, with or without the translation.
    void copyToHintRequested(const QString &word, const QString &line, bool withTranslation);
    // Ctrl with a double click in a translation window: the word goes to an outside dictionary.
    void outsideDictionaryRequested(QWidget *window, bool withAlt);
    void statusTextRequested(const QString &text);
    void symbolsEdited();
    // "Шрифт выделения...": the font is chosen by the owner of the dialogs.
    void selectionFontRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyPaneWidths();
    QWidget *buildOptions();
    QWidget *buildCompact();
    void bind(QCheckBox *box, TranslationPanel::Option option);
    void showCard(int i);
    void updateTab(int i, const QString &caption);
    void nameTab(int i);
    void showSelectedLine();
    bool windowKey(QTextBrowser *window, QKeyEvent *key);
    void wordsListPressed(QMouseEvent *event);
    void dictionaryListPressed(QMouseEvent *event);
    void copyList(QListView *list, bool all);
    QTextBrowser *formatTarget() const;

    TranslationPanel &m_panel;
    QStackedWidget *m_views;
    QSplitter *m_splitter;
    QList<QWidget *> m_panes;
    QList<int> m_widths;
    bool m_widthsPending = false;
    QTabWidget *m_leftTabs;
    QListView *m_dictionaryList;
    ShortDictionaryModel *m_dictionaryModel;
    QTextBrowser *m_abbreviations;
    QLineEdit *m_word;
    QTabWidget *m_pages;
    QList<QTextBrowser *> m_windows;
    QLineEdit *m_shortLine;
    QTabWidget *m_rightTabs;
    QListView *m_wordsList;
    QTextBrowser *m_symbols;
    QLineEdit *m_compactWord;
    QLineEdit *m_compactShortLine;
    QRadioButton *m_shorter = nullptr;
    QRadioButton *m_longer = nullptr;
    QList<bool> m_editing;
    bool m_symbolsEditing = false;
    QElapsedTimer m_lastPress;
    QObject *m_lastPressed = nullptr;
};
