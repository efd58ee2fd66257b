/*
 * Shows dictionary cards in a tool window. A word from the field goes through lookUp to the
 * Dictionary, which fills the card's document and reports back by signal; shown then sets the
 * caption and puts the view at its top. Showing the window makes it the dictionary's target and
 * fetches a waiting word; hiding it lets later words wait again.
 */
#include "dictionary/widgets/TranslationWindow.h"

#include "dictionary/Dictionary.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

TranslationWindow::TranslationWindow(Dictionary &dictionary, QWidget *parent)
    : QWidget(parent, Qt::Tool)
    , m_dictionary(dictionary)
    , m_word(new QLineEdit(this))
    , m_caption(new QLabel(this))
    , m_card(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("FormTranslation"));
    setWindowTitle(QStringLiteral("Перевод"));
    m_word->setObjectName(QStringLiteral("EditTranslationWord"));
    m_caption->setObjectName(QStringLiteral("LabelTranslationCaption"));
    m_card->setObjectName(QStringLiteral("RichEditPer1"));
    m_card->setReadOnly(true);
    // A followed link would make the browser load another source in place of the card.
    m_card->setOpenLinks(false);

    auto *examples = new QCheckBox(QStringLiteral("1. Отобразить с примерами  [P]"), this);
    examples->setObjectName(QStringLiteral("CheckBoxPrim"));
    examples->setChecked(m_dictionary.withExamples());
    auto *find = new QPushButton(QStringLiteral("Перевести"), this);
    find->setObjectName(QStringLiteral("ButtonTranslate"));

    auto *top = new QHBoxLayout;
    top->addWidget(m_word, 1);
    top->addWidget(find);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(examples);
    layout->addWidget(m_caption);
    layout->addWidget(m_card, 1);
    resize(480, 520);

    m_dictionary.setTarget(m_card->document());
    if (m_dictionary.isDisabled())
        Dictionary::writeMissingFilesReport(m_card->document());

    connect(find, &QPushButton::clicked, this, [this] { lookUp(m_word->text()); });
    connect(m_word, &QLineEdit::returnPressed, this, [this] { lookUp(m_word->text()); });
    // Connected after setChecked above, so the starting state runs no look-up. The caption is
    // looked up again rather than the field, which may hold a word not yet asked for; an empty
    // caption means there is no card to refill.
    connect(examples, &QCheckBox::toggled, this, [this](bool on) {
        m_dictionary.setWithExamples(on);
        if (!caption().isEmpty())
            lookUp(caption());
    });
    connect(&m_dictionary, &Dictionary::translationShown, this,
        [this](const QString &text, bool withExamples, bool) { shown(text, withExamples); });
    connect(&m_dictionary, &Dictionary::missingFilesReported, this, [this] {
        Dictionary::writeMissingFilesReport(m_card->document());
        // With the caption empty, toggling the examples box does not look up the previous word
        // over the report.
        m_caption->clear();
    });
}

QString TranslationWindow::caption() const
{
    return m_caption->text();
}

void TranslationWindow::lookUp(const QString &word)
{
    m_dictionary.showTranslation(word, true);
}

void TranslationWindow::shown(const QString &caption, bool withExamples)
{
    m_caption->setText(caption);
    m_withExamples = withExamples;
    // The text changes through the document, so the view could still stand where the last card was
    // scrolled to.
    m_card->moveCursor(QTextCursor::Start);
    m_card->verticalScrollBar()->setValue(0);
    m_card->setReadOnly(true);
    if (!isVisible())
        show();
}

void TranslationWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Set again at each show, so that cards land here whatever target was set since the
    // constructor. It comes before the pending word is looked up.
    m_dictionary.setTarget(m_card->document());
    m_dictionary.setPanelVisible(true);
    const QString pending = m_dictionary.takePendingText();
    if (!pending.isEmpty())
        m_dictionary.showTranslation(pending, true);
}

void TranslationWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_dictionary.setPanelVisible(false);
}
