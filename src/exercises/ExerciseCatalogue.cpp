#include "exercises/ExerciseCatalogue.h"

#include "platform/Cp1251.h"
#include "platform/Rtf.h"
#include "platform/TextFiles.h"

#include <QFileInfo>
#include <QTextDocument>

ExerciseCatalogue::ExerciseCatalogue(const ProgramFolder &folder) : m_folder(folder)
{
    for (int i = 1; i <= BuiltInCount; ++i)
        m_captions << QStringLiteral("Упражнение %1").arg(i);
}

void ExerciseCatalogue::loadCaptions()
{
    const textfiles::Lines l = textfiles::readLines(m_folder.path(u"Sys/uprsp.ini"));
    if (l.status == textfiles::ReadStatus::Ok && !l.lines.isEmpty())
        m_captions = l.lines;
}

QString ExerciseCatalogue::descriptionPath(int index) const
{
    return m_folder.path(QStringLiteral("SYS/upr%1.up").arg(index + 1));
}

bool ExerciseCatalogue::loadDescription(int index, QTextDocument *doc) const
{
    const QString path = descriptionPath(index);
    const std::optional<QByteArray> bytes =
        QFileInfo(path).isFile() ? textfiles::readBytes(path) : std::nullopt;
    if (!bytes) {
        doc->setPlainText(QStringLiteral("ОШИБКА. Не найден файл: ") + path);
        return false;
    }
    // A file that is not RTF, or RTF we cannot read, is shown as the text it holds,
    // as a rich-text control shows what it cannot parse.
    if (!rtf::isRtf(*bytes) || !rtf::read(*bytes, doc))
        doc->setPlainText(cp1251::decode(*bytes));
    return true;
}
