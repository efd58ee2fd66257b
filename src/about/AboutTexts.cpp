/*
 * Supplies the wording of the licence and about windows as plain functions that return strings and
 * keep no state. A licence file that can't be used leads to a built-in notice, so the caller has
 * something to show either way.
 */
#include "about/AboutTexts.h"

#include "frame/Product.h"

#include <QFile>

namespace about {

QString licenceText(const QString &path)
{
    QFile file(path);
    // The licence is about 35 KB; anything far larger is not our file.
    constexpr qint64 limit = 1 << 20;
    // The limit is 1048576 bytes; a larger file is not read at all and falls through to the
    // notice, as one that can't be opened does.
    if (file.open(QIODevice::ReadOnly) && file.size() <= limit) {
        const QString text = QString::fromUtf8(file.readAll());
        // An empty or blank file also counts as missing.
        if (!text.trimmed().isEmpty())
            return text;
    }
    return QStringLiteral("%1 — свободная программа: её можно распространять и изменять на условиях "
                          "GNU General Public License версии 3 или (по вашему выбору) любой более поздней "
                          "версии.\n\nПрограмма распространяется в надежде, что она будет полезной, но БЕЗ "
                          "КАКИХ-ЛИБО ГАРАНТИЙ.\n\nПолный текст лицензии: https://www.gnu.org/licenses/gpl-3.0.html")
        .arg(product::name());
}

QString aboutText(const QString &programFolder, const QString &userFolder)
{
    // One arg call fills the three places in a single pass, so a "%1" inside the folder path is
    // left as it is.
    QString text = QStringLiteral("<h2>%1</h2><p>Версия %2</p>"
                                  "<p>Клавиатурный тренажёр: русский и английский набор вслепую, скорость, "
                                  "ритм и ошибки каждого слова, статистика упражнений и трудных слов, "
                                  "озвучивание слов и англо-русский словарь.</p>"
                                  "<p>Свободная программа, GNU GPL версии 3.</p>"
                                  "<p>Папка программы: %3</p>")
                       .arg(product::name(), product::version(), programFolder.toHtmlEscaped());
    if (!userFolder.isEmpty() && userFolder != programFolder)
        text += QStringLiteral("<p>Данные ученика: %1</p>").arg(userFolder.toHtmlEscaped());
    return text;
}

} // namespace about
