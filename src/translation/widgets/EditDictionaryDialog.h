#pragma once

#include <QDialog>

class Prompts;
class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class ShortDictionary;

// The editor of a short-translation line (TFormEditDic): word, translation, picture name and the two
// associations, with the picture shown; "Новое слово" adds a word of the user's own.
class EditDictionaryDialog : public QDialog
{
    Q_OBJECT
public:
    enum Field { Word, Translation, Picture, MainAssociation, ExtraAssociation, FieldCount };

    EditDictionaryDialog(
        ShortDictionary &dictionary, Prompts &prompts, QString imageFolder, QWidget *parent = nullptr);

    // Takes the selected row (or the row of the short-translation line's text); false when there is none.
    bool load(const QString &shortLineText);
    qsizetype row() const { return m_row; }
    QLineEdit *field(Field f) const { return m_fields[f]; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *newWordButton() const { return m_newWord; }
    bool newWordMode() const { return m_newWordMode; }
    QLabel *picture() const { return m_picture; }

    // "Новое слово" with the last typed word; "Сохранить" of that mode.
    void startNewWord(const QString &lastTypedWord);
    void saveNewWord();
    // The word field lost the focus while editable: a known word fills the fields.
    void wordLeft();
    void showPicture();

    void accept() override;

Q_SIGNALS:
    // "После перевода больше не показывать это окно".
    void stopShowingAfterTranslation();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fill(const QString &line);
    QString builtLine() const;
    void setNewWordMode(bool on);

    ShortDictionary &m_dictionary;
    Prompts &m_prompts;
    QString m_imageFolder;
    QLineEdit *m_fields[FieldCount] {};
    QLabel *m_picture;
    QLabel *m_note;
    QPushButton *m_ok;
    QPushButton *m_newWord;
    QTimer *m_openJpg;
    QLineEdit *m_lastFocused = nullptr;
    qsizetype m_row = -1;
    bool m_newWordMode = false;
};
