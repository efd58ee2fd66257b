/*
 * Edits one line of the short dictionary through five fields, and adds new words. load() picks a
 * row, keeps it in m_row and spreads its line over the fields; accept() joins the fields again and
 * writes them back to that row. New-word mode is a detour: startNewWord() opens the word field,
 * saveNewWord() appends the line or finds the word's existing row, and m_row then points there, so
 * a later OK writes to it. The picture preview follows the file name field throughout.
 */
#include "translation/widgets/EditDictionaryDialog.h"

#include "dictionary/ShortDictionary.h"
#include "dictionary/ShortLine.h"
#include "platform/Prompts.h"
#include "translation/WordText.h"

#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// The fields, labels and buttons are created without a parent; the layouts of the dialog and of
// the group box adopt them, and so they are deleted with the dialog.
EditDictionaryDialog::EditDictionaryDialog(
    ShortDictionary &dictionary, Prompts &prompts, QString imageFolder, QWidget *parent)
    : QDialog(parent)
    , m_dictionary(dictionary)
    , m_prompts(prompts)
    , m_imageFolder(std::move(imageFolder))
    , m_picture(new QLabel)
    , m_note(new QLabel(QStringLiteral("В окне \"Словарь\" не забываем нажать Ctrl+S")))
    , m_ok(new QPushButton(QStringLiteral("OK")))
    , m_newWord(new QPushButton(QStringLiteral("Новое слово")))
    , m_openJpg(new QTimer(this))
{
    setObjectName(QStringLiteral("TFormEditDic"));
    setProperty("schemeRole", QStringLiteral("panel"));
    setWindowTitle(QStringLiteral("Редактирование перевода слова"));
    for (int i = 0; i < FieldCount; ++i) {
        m_fields[i] = new QLineEdit;
        m_fields[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        // eventFilter() depends on this: it needs the focus events of the fields to remember the
        // last one used and to notice when the word field is left.
        m_fields[i]->installEventFilter(this);
    }
    m_fields[Word]->setAccessibleName(QStringLiteral("Слово"));
    m_fields[Translation]->setAccessibleName(QStringLiteral("Перевод"));
    m_fields[Picture]->setAccessibleName(QStringLiteral("Имя файла jpg"));
    m_fields[MainAssociation]->setAccessibleName(QStringLiteral("Основная ассоциация"));
    m_fields[ExtraAssociation]->setAccessibleName(QStringLiteral("Дополнительная ассоциация"));
    m_fields[Word]->setReadOnly(true);
    m_fields[Word]->setStyleSheet(QStringLiteral("background: #c0c0c0;"));
    m_lastFocused = m_fields[Translation];
    m_picture->setObjectName(QStringLiteral("Image1"));
    m_picture->setMinimumSize(200, 150);
    m_picture->setAlignment(Qt::AlignCenter);
    m_note->setObjectName(QStringLiteral("LabelNote"));
    m_note->setVisible(false);
    m_ok->setObjectName(QStringLiteral("ButtonOK"));
    m_ok->setDefault(true);
    m_newWord->setObjectName(QStringLiteral("ButtonNewWord"));
    auto *cancel = new QPushButton(QStringLiteral("Отмена"));
    cancel->setObjectName(QStringLiteral("ButtonCancel"));

    auto *menuBar = new QMenuBar(this);
    QMenu *dataMenu = menuBar->addMenu(QStringLiteral("Данные"));
    QAction *newWord = dataMenu->addAction(QStringLiteral("Новое слово"));
    newWord->setObjectName(QStringLiteral("NNewWord"));
    newWord->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    QAction *save = dataMenu->addAction(QStringLiteral("Сохранить"));
    save->setObjectName(QStringLiteral("NSaveWord"));
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction *stop = menuBar->addAction(QStringLiteral("После перевода больше не показывать это окно"));
    stop->setObjectName(QStringLiteral("NStopAfterTranslation"));

    auto *group = new QGroupBox(
        QStringLiteral(" Имя файла jpg без расширения, что должен быть в каталоге \"Dic\\Image\" "));
    auto *choose = new QPushButton(QStringLiteral("Выбрать"));
    choose->setObjectName(QStringLiteral("ButtonChoose"));
    auto *asWord = new QLabel(QStringLiteral("<a href=\"#\">Имя файла как слово [*]</a>"));
    asWord->setObjectName(QStringLiteral("LabelAsWord"));
    auto *groupLayout = new QGridLayout(group);
    groupLayout->addWidget(m_picture, 0, 0, 1, 2);
    groupLayout->addWidget(m_fields[Picture], 1, 0);
    groupLayout->addWidget(choose, 1, 1);
    groupLayout->addWidget(asWord, 2, 0, 1, 2);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(new QLabel(QStringLiteral("Слово")));
    layout->addWidget(m_fields[Word]);
    layout->addWidget(new QLabel(QStringLiteral("Перевод ( разделяйте слова запятой , или ; - в этом случае "
                                                "будет озвучено всё только до первой ; )")));
    layout->addWidget(m_fields[Translation]);
    layout->addWidget(group);
    layout->addWidget(new QLabel(QStringLiteral("Основная и дополнительная ассоциация")));
    layout->addWidget(m_fields[MainAssociation]);
    layout->addWidget(m_fields[ExtraAssociation]);
    layout->addWidget(m_note);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_newWord);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    m_openJpg->setObjectName(QStringLiteral("TimerOpenJPG"));
    m_openJpg->setSingleShot(true);
    m_openJpg->setInterval(600);
    connect(m_openJpg, &QTimer::timeout, this, &EditDictionaryDialog::showPicture);
    // Each keystroke restarts the single-shot timer, so the file is looked for only after 600 ms
    // without typing. textEdited is not emitted by setText(), which is why code that sets the name
    // itself calls showPicture() directly.
    connect(m_fields[Picture], &QLineEdit::textEdited, m_openJpg, qOverload<>(&QTimer::start));
    connect(m_ok, &QPushButton::clicked, this, &EditDictionaryDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &EditDictionaryDialog::reject);
    // One button has two meanings, chosen by m_newWordMode at the moment of the click. The last
    // typed word is read from a dynamic property of the dialog; while that is unset, the new word
    // starts empty.
    const auto newOrSave = [this] {
        if (m_newWordMode)
            saveNewWord();
        else
            startNewWord(property("lastTypedWord").toString());
    };
    connect(m_newWord, &QPushButton::clicked, this, newOrSave);
    connect(newWord, &QAction::triggered, this, [this] {
        if (!m_newWordMode)
            startNewWord(property("lastTypedWord").toString());
    });
    connect(save, &QAction::triggered, this, [this] {
        if (m_newWordMode)
            saveNewWord();
    });
    // Closes as Cancel does: edits not yet saved are dropped, since only accept() and
    // saveNewWord() write to the dictionary.
    connect(stop, &QAction::triggered, this, [this] {
        Q_EMIT stopShowingAfterTranslation();
        reject();
    });
    connect(asWord, &QLabel::linkActivated, this, [this] {
        m_fields[Picture]->setText(m_fields[Word]->text());
        showPicture();
    });
    connect(choose, &QPushButton::clicked, this, [this] {
        const auto chosen = m_prompts.openFileName(
            QString(), m_imageFolder + m_fields[Picture]->text(), QStringLiteral("Файлы JPG (*.jpg)"));
        if (!chosen)
            return;
        // The field holds the name without its extension, and showPicture() adds ".jpg" again:
        // "cat.jpg" loses four characters and becomes "cat".
        m_fields[Picture]->setText(QFileInfo(*chosen).fileName().chopped(4));
        showPicture();
    });
}

// The dictionary's selected row wins, and shortLineText is then ignored. Without a selection the
// first line exactly equal to the text is taken. On false neither m_row nor the fields have
// changed, so they still hold what an earlier load left there.
bool EditDictionaryDialog::load(const QString &shortLineText)
{
    qsizetype r = m_dictionary.selectedRow();
    if (r < 0) {
        if (shortLineText.isEmpty())
            return false;
        for (qsizetype i = 0; i < m_dictionary.lineCount() && r < 0; ++i)
            if (m_dictionary.line(i) == shortLineText)
                r = i;
        if (r < 0)
            return false;
    }
    m_row = r;
    fill(m_dictionary.line(r));
    setNewWordMode(false);
    return true;
}

// Replaces the contents of all five fields, so anything typed and not saved is lost.
void EditDictionaryDialog::fill(const QString &line)
{
    const shortline::Fields f = shortline::split(line);
    m_fields[Word]->setText(f.word);
    m_fields[Translation]->setText(f.translation);
    m_fields[Picture]->setText(f.picture);
    m_fields[MainAssociation]->setText(f.mainAssociation);
    m_fields[ExtraAssociation]->setText(f.extraAssociation);
    showPicture();
}

// The reverse of fill(), used both for a new line and for rewriting one. Blanks around the word,
// the picture name and the associations are cut; the translation goes in exactly as typed.
QString EditDictionaryDialog::builtLine() const
{
    shortline::Fields f;
    f.word = m_fields[Word]->text().trimmed();
    f.translation = m_fields[Translation]->text();
    f.picture = m_fields[Picture]->text().trimmed();
    f.mainAssociation = m_fields[MainAssociation]->text().trimmed();
    f.extraAssociation = m_fields[ExtraAssociation]->text().trimmed();
    return shortline::build(f);
}

// An empty name or a missing file hides the label instead of leaving the previous picture. The
// picture is fitted into the label's current size with its proportions kept: in a 200 by 150 label
// a 400 by 200 picture is shown 200 by 100.
void EditDictionaryDialog::showPicture()
{
    const QString name = m_fields[Picture]->text().trimmed();
    const QString path = m_imageFolder + name + QStringLiteral(".jpg");
    if (!name.isEmpty() && QFileInfo(path).isFile()) {
        m_picture->setPixmap(
            QPixmap(path).scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        m_picture->setVisible(true);
    } else {
        m_picture->clear();
        m_picture->setVisible(false);
    }
}

// OK is off while a new word is typed because m_row still names the row edited before, and
// accept() would write the new word over that line.
void EditDictionaryDialog::setNewWordMode(bool on)
{
    m_newWordMode = on;
    m_fields[Word]->setReadOnly(!on);
    m_fields[Word]->setStyleSheet(
        on ? QStringLiteral("background: white;") : QStringLiteral("background: #c0c0c0;"));
    m_newWord->setText(on ? QStringLiteral("Сохранить") : QStringLiteral("Новое слово"));
    m_note->setVisible(on);
    m_ok->setEnabled(!on);
}

// Only the word field is replaced; the translation, picture and associations of the line shown
// before stay as a starting point until wordLeft() finds the word or the user changes them.
void EditDictionaryDialog::startNewWord(const QString &lastTypedWord)
{
    setNewWordMode(true);
    m_fields[Word]->setText(wordtext::stripSoundPunctuation(lastTypedWord).trimmed());
    m_fields[Word]->selectAll();
    m_fields[Word]->setFocus();
}

// A word typed as new may already be in the dictionary; its stored line is then shown as soon as
// the field loses focus, so that the user sees what exists before saving. Outside new-word mode
// the word is read-only and there is nothing to look up.
void EditDictionaryDialog::wordLeft()
{
    if (!m_newWordMode)
        return;
    const qsizetype r = m_dictionary.indexOfLineWord(m_fields[Word]->text().trimmed());
    if (r >= 0)
        fill(m_dictionary.line(r));
}

void EditDictionaryDialog::saveNewWord()
{
    const QString word = m_fields[Word]->text().trimmed();
    // This must come before the setFocus() at the end: it enables OK again, and a disabled button
    // can't take the focus.
    setNewWordMode(false);
    const qsizetype existing = m_dictionary.indexOfLineWord(word);
    if (existing < 0) {
        m_dictionary.append(word, builtLine());
        // The row of the appended line is not assumed but looked up, as m_row needs it. The second
        // lookup checks that the word can be found in the word list too.
        const qsizetype byLine = m_dictionary.indexOfLineWord(word);
        const qsizetype byWord = m_dictionary.findShortTranslation(word, true);
        if (byLine < 0)
            m_prompts.error(QStringLiteral("Внимание!"), QStringLiteral("Слово не найдено в ListBoxDic2"));
        else if (byWord < 0)
            m_prompts.error(QStringLiteral("Внимание!"), QStringLiteral("Слово не найдено в ListBoxDic"));
        m_row = byLine >= 0 ? byLine : m_row;
        if (m_row >= 0)
            m_dictionary.selectRow(m_row);
    } else {
        m_row = existing;
        m_dictionary.selectRow(existing);
        // Yes writes nothing yet: the fields keep the typed text, and accept() stores it in the
        // existing row on OK. No brings the stored line back into the fields.
        if (!m_prompts.question(
                QStringLiteral("Внимание!"), QStringLiteral("Это слово не новое! Перезаписать слово?")))
            fill(m_dictionary.line(existing));
    }
    m_ok->setFocus();
}

// Without a row, when nothing was loaded or saved, the dialog just closes and the dictionary stays
// as it was.
void EditDictionaryDialog::accept()
{
    if (m_row >= 0) {
        m_dictionary.setLine(m_row, builtLine());
        m_dictionary.selectRow(m_row);
    }
    QDialog::accept();
}

// The word field is left out of m_lastFocused because it is normally read-only, and showEvent()
// should return to a field that can be edited. The events are only observed; the base class result
// lets them go on to the field.
bool EditDictionaryDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        for (QLineEdit *f : m_fields)
            if (watched == f && f != m_fields[Word])
                m_lastFocused = f;
    }
    if (event->type() == QEvent::FocusOut && watched == m_fields[Word])
        wordLeft();
    return QDialog::eventFilter(watched, event);
}

// Each showing resumes in the field used last, the translation at first, with its text selected so
// that typing replaces it.
void EditDictionaryDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_lastFocused) {
        m_lastFocused->setFocus();
        m_lastFocused->selectAll();
    }
}
