/*
 * Shows one exercise at a time: the combo box holds the current choice, the spin box mirrors it,
 * and the text browser shows the description. Every change of the list's index leads to
 * selectExercise, which only marks the description as due. loadDescription then reads it when the
 * page is visible, when it is shown, or when descriptionText is asked for the text. Starting,
 * opening links and changing to the execution page leave as signals, so the page does none of
 * these itself.
 */
#include "exercises/widgets/ExercisePage.h"

#include "exercises/ExerciseCatalogue.h"
#include "exercises/ExerciseText.h"
#include "platform/ProgramFolder.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

bool startsWithWww(const QString &address)
{
    return address.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
}

// Web addresses written as text become live links, as they are in a rich-text window that
// detects them. Only formats change: the text the exercise is cut from stays as it is.
void makeAddressesLive(QTextDocument *doc, const QColor &linkColour)
{
    static const QRegularExpression address(QStringLiteral(R"((?:\b(?:https?|ftp)://|\bwww\.)[^\s<>"«»]+)"),
        QRegularExpression::CaseInsensitiveOption);
    // Punctuation after an address ends the sentence, not the address.
    static const QString trailing = QStringLiteral(".,;:!?)]'»");
    // Merging formats leaves the text length alone, so the blocks and the match offsets stay valid
    // during the walk.
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        QRegularExpressionMatchIterator it = address.globalMatch(block.text());
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            QString found = m.captured();
            while (!found.isEmpty() && trailing.contains(found.back()))
                found.chop(1);
            // Match offsets count from the start of the block, cursor positions from the start of
            // the document.
            const int start = block.position() + int(m.capturedStart());
            QTextCursor c(doc);
            // charFormat describes the character before the cursor, so start + 1 asks about the
            // first character of the address. One that is already an anchor keeps the target its
            // file gave it.
            c.setPosition(start + 1);
            if (found.isEmpty() || c.charFormat().isAnchor())
                continue;
            c.setPosition(start);
            c.setPosition(start + int(found.size()), QTextCursor::KeepAnchor);
            QTextCharFormat f;
            f.setAnchor(true);
            f.setAnchorHref(startsWithWww(found) ? QStringLiteral("http://") + found : found);
            f.setFontUnderline(true);
            f.setForeground(linkColour);
            // Merging sets only the properties named above, so the size, bold and italics of the
            // address stay.
            c.mergeCharFormat(f);
        }
    }
}

} // namespace

ExercisePage::ExercisePage(ExerciseCatalogue *catalogue, QWidget *parent)
    : QWidget(parent), m_catalogue(catalogue)
{
    setObjectName(QStringLiteral("TabSheet1"));
    m_list = new QComboBox(this);
    m_list->setObjectName(QStringLiteral("ComboBox1"));
    m_list->setToolTip(QStringLiteral("Выбор упражнения"));
    m_list->setEditable(false);
    m_list->setMinimumWidth(320);
    m_list->setMaxVisibleItems(25);
    m_list->installEventFilter(this);

    // Holds the zero-based list index, not the exercise number: 0 stands for exercise 1.
    m_upDown = new QSpinBox(this);
    m_upDown->setObjectName(QStringLiteral("UpDown1"));
    m_upDown->setAccessibleName(QStringLiteral("Номер упражнения в списке"));
    m_upDown->setWrapping(false);
    m_upDown->setFixedWidth(58);

    m_start = new QPushButton(QStringLiteral("Выполнить упражнение"), this);
    m_start->setObjectName(QStringLiteral("BitBtn1"));
    m_start->setDefault(true);

    m_description = new QTextBrowser(this);
    m_description->setObjectName(QStringLiteral("JvRichEditUp1"));
    m_description->setAccessibleName(QStringLiteral("Описание упражнения"));
    m_description->setReadOnly(true);
    // With both switches off the browser never replaces the description by the link's target; a
    // click only emits anchorClicked.
    m_description->setOpenLinks(false);
    m_description->setOpenExternalLinks(false);
    m_description->installEventFilter(this);

    // Keeps a place in the top row for the widget that setParagraphOptions brings later.
    m_paragraphSlot = new QWidget(this);
    auto *slotLayout = new QHBoxLayout(m_paragraphSlot);
    slotLayout->setContentsMargins(0, 0, 0, 0);

    auto *top = new QHBoxLayout;
    auto *caption = new QLabel(QStringLiteral("Упражнение:"), this);
    caption->setBuddy(m_list);
    m_list->setAccessibleName(QStringLiteral("Упражнение"));
    top->addWidget(caption);
    top->addWidget(m_list);
    top->addWidget(m_upDown);
    top->addWidget(m_start);
    top->addWidget(m_paragraphSlot);
    top->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_description, 1);

    reloadCaptions();
    // Showing the page puts the focus on the choice of exercise.
    setFocusProxy(m_list);

    connect(m_list, &QComboBox::currentIndexChanged, this, &ExercisePage::selectExercise);
    connect(m_upDown, &QSpinBox::valueChanged, this, [this](int v) {
        // The list and the spin box set each other; this test ends the round once they agree.
        if (v != m_list->currentIndex())
            m_list->setCurrentIndex(v);
    });
    connect(m_start, &QPushButton::clicked, this, &ExercisePage::startRequested);
    connect(m_description, &QTextBrowser::anchorClicked, this, &ExercisePage::onAnchorClicked);
}

void ExercisePage::reloadCaptions()
{
    // Clearing and refilling change the current index several times. Unblocked, each change would
    // run selectExercise and reach the other listeners of the list.
    const QSignalBlocker block(m_list);
    // Must be read before clear, which resets the index to -1.
    const int keep = m_list->currentIndex();
    m_list->clear();
    m_list->addItems(m_catalogue->captions());
    // An empty catalogue gives the range 0 to 0 instead of an upper bound of -1.
    m_upDown->setRange(0, qMax(0, m_catalogue->count() - 1));
    if (keep >= 0 && keep < m_list->count())
        m_list->setCurrentIndex(keep);
}

int ExercisePage::selectedIndex() const
{
    return m_list->currentIndex();
}

void ExercisePage::setSelectedIndex(int index)
{
    // Any index outside the list means no choice. The signal is blocked and selectExercise called
    // directly, so the description is refreshed once and listeners of the list are not told.
    if (index < 0 || index >= m_list->count()) {
        const QSignalBlocker block(m_list);
        m_list->setCurrentIndex(-1);
        selectExercise();
        return;
    }
    // Setting the same index again emits nothing, so the refresh has to be called here.
    if (m_list->currentIndex() == index)
        selectExercise();
    else
        m_list->setCurrentIndex(index);
}

void ExercisePage::selectExercise()
{
    const int index = m_list->currentIndex();
    // With no choice the spin box keeps its last value, as its range has no place for -1.
    if (index >= 0 && m_upDown->value() != index) {
        const QSignalBlocker block(m_upDown);
        // The range comes first because setValue clamps to it.
        m_upDown->setRange(0, qMax(0, m_list->count() - 1));
        m_upDown->setValue(index);
    }
    m_descriptionDue = true;
    if (isVisible())
        loadDescription();
    if (m_paragraphOptions)
        m_paragraphOptions->setVisible(isLineExercise(index + 1));
}

// Reads the file at most once per choice, however often it is called. It is const, with a mutable
// flag, so that descriptionText can call it.
void ExercisePage::loadDescription() const
{
    if (!m_descriptionDue)
        return;
    m_descriptionDue = false;
    const int index = m_list->currentIndex();
    if (index < 0) {
        m_description->setPlainText(QStringLiteral("Выберите упражнение"));
        return;
    }
    const QFont font = m_description->font();
    m_catalogue->loadDescription(index, m_description->document());
    // The window's font name and size apply to the whole description; bold,
    // italics and colours of the file stay.
    QTextCursor all(m_description->document());
    all.select(QTextCursor::Document);
    QTextCharFormat f;
    f.setFontFamilies({font.family()});
    // pointSizeF is -1 for a font sized in pixels; 10 points are used then.
    f.setFontPointSize(font.pointSizeF() > 0 ? font.pointSizeF() : 10);
    all.mergeCharFormat(f);
    makeAddressesLive(m_description->document(), m_description->palette().color(QPalette::Link));
    m_description->moveCursor(QTextCursor::Start);
}

QString ExercisePage::descriptionText() const
{
    // The page may never have been shown since the choice, so a due description is read first. The
    // CR LF form matters because cutExerciseText works with fixed character counts.
    loadDescription();
    return plainTextCrLf(*m_description->document());
}

void ExercisePage::setRunning(bool running)
{
    m_start->setText(running ? QStringLiteral("Выполнить НОВОЕ упражнение")
                             : QStringLiteral("Выполнить упражнение"));
}

void ExercisePage::setParagraphOptions(QWidget *w)
{
    m_paragraphOptions = w;
    m_paragraphSlot->layout()->addWidget(w);
    const int index = m_list->currentIndex();
    // Sets the visibility at once, since selectExercise does so only at the next choice. Index 97
    // is exercise 98 and shows the widget; -1 gives 0 and hides it.
    w->setVisible(isLineExercise(index + 1));
}

void ExercisePage::onAnchorClicked(const QUrl &url)
{
    if (!url.isRelative()) {
        Q_EMIT linkActivated(url);
        return;
    }
    // A mark inside the description only scrolls there.
    if (url.path().isEmpty()) {
        if (url.hasFragment())
            m_description->scrollToAnchor(url.fragment());
        return;
    }
    const QString address = url.toString();
    if (startsWithWww(address)) {
        Q_EMIT linkActivated(QUrl(QStringLiteral("http://") + address, QUrl::TolerantMode));
        return;
    }
    // Any other name is a file beside the description (written with either slash, in any letter case).
    QString name = url.path(QUrl::FullyDecoded);
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // With nothing chosen, the folder of the first entry's description is used.
    const QString folder
        = QFileInfo(m_catalogue->descriptionPath(qMax(0, m_list->currentIndex()))).absolutePath();
    QUrl file
        = QUrl::fromLocalFile(resolveCaseInsensitive(QDir::cleanPath(folder + QLatin1Char('/') + name)));
    // fromLocalFile treats "#" as part of the file name, so the fragment has to be set separately.
    if (url.hasFragment())
        file.setFragment(url.fragment(QUrl::FullyDecoded));
    Q_EMIT linkActivated(file);
}

bool ExercisePage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Q_EMIT startRequested();
            return true;
        }
    }
    // F3 acts on release, while Enter in the list acts on press; returning true keeps either from
    // the widget itself.
    if (watched == m_description && event->type() == QEvent::KeyRelease
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F3) {
        Q_EMIT executionPageRequested();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ExercisePage::showEvent(QShowEvent *event)
{
    loadDescription();
    QWidget::showEvent(event);
    // The two can differ after reloadCaptions: if nothing was chosen, refilling silently makes
    // entry 0 current while the spin box keeps its old value.
    if (m_list->currentIndex() >= 0 && m_upDown->value() != m_list->currentIndex()) {
        const QSignalBlocker block(m_upDown);
        m_upDown->setValue(m_list->currentIndex());
    }
    m_list->setFocus();
}
