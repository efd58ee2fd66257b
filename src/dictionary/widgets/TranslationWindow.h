#pragma once

#include <QWidget>

class Dictionary;
class QLabel;
class QLineEdit;
class QTextBrowser;

// A window that shows one dictionary card: a field for the word, the word's caption and the card.
// The translation panel hosts the same card view later; until then this window is where
// ShowTranslation puts its cards.
class TranslationWindow : public QWidget
{
    Q_OBJECT
public:
    TranslationWindow(Dictionary &dictionary, QWidget *parent = nullptr);

    QTextBrowser *card() const { return m_card; }
    QString caption() const;
    // The state of "with examples" the card was filled with.
    bool filledWithExamples() const { return m_withExamples; }

    void lookUp(const QString &word);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void shown(const QString &caption, bool withExamples);

    Dictionary &m_dictionary;
    QLineEdit *m_word;
    QLabel *m_caption;
    QTextBrowser *m_card;
    bool m_withExamples = true;
};
