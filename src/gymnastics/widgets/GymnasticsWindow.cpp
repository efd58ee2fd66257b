/*
 * Builds the exercise dialog from a strip with the video link and the show-at-start box, a
 * read-only text area and a status line. The constructor only lays these out; the text comes with
 * loadText(), which can be called again to reread the file in a new font and background. The
 * dialog opens no link itself: a click goes out as videoRequested, and its owner acts on it.
 */
#include "gymnastics/widgets/GymnasticsWindow.h"

#include "platform/Rtf.h"
#include "settings/SettingsReader.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

QString GymnasticsWindow::statusText()
{
    return QStringLiteral(
        "Шрифт в данном окне выставляется такой же, как во вкладке «Упражнение», так что при "
        "необходимости меняйте там.");
}

GymnasticsWindow::GymnasticsWindow(const QString &videoLink, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormGimPal"));
    setWindowTitle(QStringLiteral("Гимнастика для пальцев"));
    setSizeGripEnabled(true);
    resize(640, 520);

    m_strip = new QFrame(this);
    m_strip->setObjectName(QStringLiteral("Panel1"));
    m_strip->setAutoFillBackground(true);
    // Escaping keeps characters such as & or a quote in the link from breaking the href attribute.
    // Keep this to one arg() call: the link has percent codes such as %81, which a second arg()
    // would take for place markers.
    m_link = new QLabel(QStringLiteral("<a href=\"%1\">Видео: как делать гимнастику для пальцев</a>")
                            .arg(videoLink.toHtmlEscaped()),
        m_strip);
    m_link->setObjectName(QStringLiteral("LinkLabel1"));
    m_link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // With true, QLabel would open the link on its own and linkActivated would not be emitted, so
    // videoRequested would never go out.
    m_link->setOpenExternalLinks(false);
    m_showAtStart = new QCheckBox(QStringLiteral("Показывать окно каждый раз при начале работы"), m_strip);
    m_showAtStart->setObjectName(QStringLiteral("ShowGimPal"));
    // Matches the starting value of the flag in GymnasticsStartup.
    m_showAtStart->setChecked(true);
    auto *strip = new QHBoxLayout(m_strip);
    strip->addWidget(m_link);
    strip->addStretch();
    strip->addWidget(m_showAtStart);

    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("RichEdit1"));
    m_text->setAccessibleName(QStringLiteral("Гимнастика для пальцев"));
    m_text->setReadOnly(true);

    auto *status = new QLabel(statusText(), this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_strip);
    layout->addWidget(m_text, 1);
    layout->addWidget(status);

    connect(m_link, &QLabel::linkActivated, this, &GymnasticsWindow::videoRequested);
}

void GymnasticsWindow::loadText(const QString &path, const FontGroup &look)
{
    // A missing file is reported in the text area itself. This returns before updates are switched
    // off, so the message is painted.
    if (!QFileInfo::exists(path)) {
        m_text->setPlainText(QStringLiteral("ОШИБКА. Не найден файл: ") + QDir::toNativeSeparators(path));
        return;
    }
    // Holds back painting while the text is loaded and reformatted in steps. Every path from here
    // must reach the matching call at the end, or the area stops repainting.
    m_text->setUpdatesEnabled(false);
    if (!rtf::readFile(path, m_text->document())) {
        // Not RTF after all: show what the file holds.
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            m_text->setPlainText(QString::fromUtf8(file.readAll()));
    }
    // Only the face, size and pitch change: each character keeps its colour and style.
    QFont face;
    // A font that has no family list still has its single family name, which then serves as a list
    // of one.
    face.setFamilies(
        look.font.families().isEmpty() ? QStringList { look.font.family() } : look.font.families());
    // QFont gives -1 for the size unit it was not set in, so whichever is positive is taken. If
    // neither is, no size is set and the characters keep the sizes from the file.
    if (look.font.pointSizeF() > 0)
        face.setPointSizeF(look.font.pointSizeF());
    else if (look.font.pixelSize() > 0)
        face.setPixelSize(look.font.pixelSize());
    face.setFixedPitch(look.font.fixedPitch());
    QTextCharFormat format;
    // Only the properties set on face go into the format. Taking all of them would bring in its
    // default weight and slant and wipe out bold and italic in the text.
    format.setFont(face, QTextCharFormat::FontPropertiesSpecifiedOnly);
    QTextCursor all(m_text->document());
    all.select(QTextCursor::Document);
    // Merging lays these properties over each character's own format; setting the format would
    // replace it, colours included.
    all.mergeCharFormat(format);

    QPalette palette = m_text->palette();
    // An invalid colour leaves the background as it was before this call.
    if (look.background.isValid())
        palette.setColor(QPalette::Base, look.background);
    m_text->setPalette(palette);

    QTextCursor start(m_text->document());
    start.movePosition(QTextCursor::Start);
    m_text->setTextCursor(start);
    m_text->setUpdatesEnabled(true);
}
