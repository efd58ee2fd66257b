/*
 * Turns the connection text into a checked list of keyword and value pairs, and that list into the
 * string libpq gets. connectionKeywords() chooses the reading by the look of the text: a URI, a
 * lone service name, or keyword = value pairs. Whichever it was, the resulting list goes through
 * the same two checks, for a password and for ';'. libpqConnectionString() checks nothing itself:
 * it quotes the values and adds the time limits, so it is meant for a list that has passed those
 * checks.
 */
#include "classserver/ConnectionString.h"

#include <QUrl>

namespace classserver {

namespace {

// Shared by the two refusals: a ':' in the user part of a URI, and a keyword named password.
const QString PasswordRefused = QStringLiteral(
    "Пароль в строке подключения не хранится: запишите его в файл ~/.pgpass (или в файл служб "
    "pg_service.conf), а из строки уберите.");

bool isBlank(QChar c)
{
    return c.isSpace();
}

// libpq's keyword = value pairs: a value is in single quotes or runs to the next blank; a
// backslash keeps the character after it.
std::optional<QList<Keyword>> keywordPairs(const QString &text, QString *problem)
{
    QList<Keyword> keywords;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (true) {
        while (i < n && isBlank(text[i]))
            ++i;
        if (i == n)
            break;
        const qsizetype start = i;
        while (i < n && text[i] != QLatin1Char('=') && !isBlank(text[i]))
            ++i;
        const QString keyword = text.mid(start, i - start);
        while (i < n && isBlank(text[i]))
            ++i;
        if (i == n || text[i] != QLatin1Char('=')) {
            if (problem)
                *problem = QStringLiteral("Ошибка в строке подключения: после «%1» нет знака «=».").arg(keyword);
            return std::nullopt;
        }
        ++i;
        // Blanks are skipped on both sides of the '=', so "host = school" is read like
        // "host=school". An empty value before another pair therefore has to be written as '': in
        // "user= host=x" the user becomes "host=x".
        while (i < n && isBlank(text[i]))
            ++i;
        QString value;
        if (i < n && text[i] == QLatin1Char('\'')) {
            ++i;
            bool closed = false;
            while (i < n) {
                // Tested before the closing quote, so an escaped quote does not end the value:
                // 'a\'b' gives a'b.
                if (text[i] == QLatin1Char('\\') && i + 1 < n) {
                    value += text[i + 1];
                    i += 2;
                } else if (text[i] == QLatin1Char('\'')) {
                    ++i;
                    closed = true;
                    break;
                } else {
                    value += text[i++];
                }
            }
            if (!closed) {
                if (problem)
                    *problem = QStringLiteral("Ошибка в строке подключения: не закрыта кавычка после «%1=».")
                                   .arg(keyword);
                return std::nullopt;
            }
        } else {
            while (i < n && !isBlank(text[i])) {
                if (text[i] == QLatin1Char('\\') && i + 1 < n)
                    ++i;
                value += text[i++];
            }
        }
        keywords.append({ keyword, value });
    }
    return keywords;
}

// Called on parts already cut out of the URI, so an escaped separator stays inside its part: the
// user a%40b becomes a@b.
QString decoded(const QString &part)
{
    return QUrl::fromPercentEncoding(part.toUtf8());
}

// postgresql://[user[:password]@][host[:port][,host[:port]...]][/dbname][?keyword=value&...]
std::optional<QList<Keyword>> uriKeywords(const QString &text, qsizetype prefix, QString *problem)
{
    QString rest = text.mid(prefix);
    QString query;
    // The query is cut off first and the path second. A '/' or '@' inside a parameter, as in
    // ?host=/var/run/postgresql, is then not taken for the start of the path or the end of the
    // user name.
    if (const qsizetype q = rest.indexOf(QLatin1Char('?')); q >= 0) {
        query = rest.mid(q + 1);
        rest.truncate(q);
    }
    QString path;
    if (const qsizetype slash = rest.indexOf(QLatin1Char('/')); slash >= 0) {
        path = rest.mid(slash + 1);
        rest.truncate(slash);
    }
    QList<Keyword> keywords;
    if (const qsizetype at = rest.lastIndexOf(QLatin1Char('@')); at >= 0) {
        const QString user = rest.left(at);
        rest = rest.mid(at + 1);
        // Looked for before decoding, so a ':' that belongs to the name can be written as %3A. An
        // empty password, as in "pupil:@school", is refused too.
        if (user.contains(QLatin1Char(':'))) {
            if (problem)
                *problem = PasswordRefused;
            return std::nullopt;
        }
        if (!user.isEmpty())
            keywords.append({ QStringLiteral("user"), decoded(user) });
    }
    // The two lists grow in step, with an empty port where an entry has none: "a,b:5433" gives the
    // host "a,b" and the port ",5433", which leaves the port with b. Without the empty entry it
    // would move to a.
    QStringList hosts;
    QStringList ports;
    bool anyPort = false;
    for (const QString &entry : rest.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QString host = entry;
        QString port;
        // [::1]:5432 — the brackets keep an address's colons apart from the port's.
        const qsizetype close = host.startsWith(QLatin1Char('[')) ? host.indexOf(QLatin1Char(']')) : -1;
        // The search starts at the closing bracket: in "[::1]:5432" that is position 4, the colon
        // is found at 5, the port is 5432, and the host loses its brackets to become ::1.
        const qsizetype colon = host.indexOf(QLatin1Char(':'), close < 0 ? 0 : close);
        if (colon >= 0) {
            port = host.mid(colon + 1);
            host.truncate(colon);
            anyPort = true;
        }
        if (close > 0)
            host = host.mid(1, close - 1);
        hosts.append(decoded(host));
        ports.append(port);
    }
    if (!hosts.isEmpty())
        keywords.append({ QStringLiteral("host"), hosts.join(QLatin1Char(',')) });
    if (anyPort)
        keywords.append({ QStringLiteral("port"), ports.join(QLatin1Char(',')) });
    if (!path.isEmpty())
        keywords.append({ QStringLiteral("dbname"), decoded(path) });
    for (const QString &pair : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        // The first '=' separates, so a value may hold more of them: "options=-cgeqo=off" gives
        // options the value "-cgeqo=off".
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq < 0) {
            if (problem)
                *problem = QStringLiteral("Ошибка в строке подключения: после «%1» нет знака «=».").arg(pair);
            return std::nullopt;
        }
        keywords.append({ decoded(pair.left(eq)), decoded(pair.mid(eq + 1)) });
    }
    return keywords;
}

QString quoted(const QString &value)
{
    QString text = value;
    // Backslashes are doubled before the quotes are escaped; the other way round, the backslashes
    // added for the quotes would be doubled too. The value a'b\c comes out as 'a\'b\\c'.
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

} // namespace

std::optional<QList<Keyword>> connectionKeywords(const QString &text, QString *problem)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        if (problem)
            *problem = QStringLiteral("Строка подключения пуста.");
        return std::nullopt;
    }
    std::optional<QList<Keyword>> keywords;
    if (trimmed.startsWith(QLatin1String("postgresql://")))
        keywords = uriKeywords(trimmed, 13, problem);
    else if (trimmed.startsWith(QLatin1String("postgres://")))
        keywords = uriKeywords(trimmed, 11, problem);
    else if (!trimmed.contains(QLatin1Char('=')) && !trimmed.contains(QLatin1Char(' ')))
        keywords = QList<Keyword> { { QStringLiteral("service"), trimmed } };
    else
        keywords = keywordPairs(trimmed, problem);
    if (!keywords)
        return std::nullopt;
    for (const Keyword &k : *keywords) {
        // Needed for URIs as well, since a query can carry "?password=..."; its names are already
        // decoded here.
        if (k.first == QLatin1String("password")) {
            if (problem)
                *problem = PasswordRefused;
            return std::nullopt;
        }
        // Qt's driver passes its options on with every ';' made a blank.
        if (k.second.contains(QLatin1Char(';'))) {
            if (problem)
                *problem = QStringLiteral("Знак «;» в строке подключения не поддерживается (в «%1»).").arg(k.first);
            return std::nullopt;
        }
    }
    return keywords;
}

// The pairs keep their order, and the limits are added where the list does not set them:
// host=school becomes "host='school' connect_timeout='5' tcp_user_timeout='5000'". The first limit
// is in seconds, the second in milliseconds.
QString libpqConnectionString(const QList<Keyword> &keywords)
{
    QStringList parts;
    bool connectTimeout = false;
    bool sendTimeout = false;
    for (const Keyword &k : keywords) {
        parts.append(k.first + QLatin1Char('=') + quoted(k.second));
        connectTimeout = connectTimeout || k.first == QLatin1String("connect_timeout");
        sendTimeout = sendTimeout || k.first == QLatin1String("tcp_user_timeout");
    }
    if (!connectTimeout)
        parts.append(QStringLiteral("connect_timeout='5'"));
    // A server that vanishes without closing the connection (a cable pulled) fails a send after
    // five seconds instead of the system's quarter of an hour.
    if (!sendTimeout)
        parts.append(QStringLiteral("tcp_user_timeout='5000'"));
    return parts.join(QLatin1Char(' '));
}

} // namespace classserver
