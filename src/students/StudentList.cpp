#include "students/StudentList.h"

#include "platform/LateLibraries.h"
#include "platform/TextFiles.h"

#include <algorithm>
#include <sodium.h>

namespace students {

namespace {

// The hyphen is not a name character, so it marks the end of the name. The same text is part of
// what gets hashed, so changing it would invalidate stored digests as well as the line format.
const QString kSeparator = QStringLiteral("-Pr");
constexpr int kMaxNameLength = 64;

// libsodium is opened at the first password, not at start.
#define DK_SODIUM_FUNCTIONS(X)                                                                    \
    X(sodium_init) X(crypto_pwhash_str) X(crypto_pwhash_str_needs_rehash) X(crypto_pwhash_str_verify)

DK_LATE_TABLE(Sodium, DK_SODIUM_FUNCTIONS)

// The library ready for hashing, or nullptr when it cannot be opened.
const Sodium *sodium()
{
    static LateTable<Sodium> library { latelibraries::sodium,
        QStringLiteral("пароли учеников не создаются и не проверяются") };
    static const Sodium *ready = [] {
        const Sodium *table = library.get();
        return table && table->sodium_init() >= 0 ? table : nullptr;
    }();
    return ready;
}

// Cyrillic letters too are compared by their case folding.
bool sameName(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

} // namespace

bool isNameCharacter(QChar c)
{
    const char16_t u = c.unicode();
    // The Russian letters from А to я are contiguous in Unicode; Ё and ё lie outside that range.
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')
        || (u >= u'А' && u <= u'я') || u == u' ' || u == u'_';
}

bool isSafeName(const QString &name)
{
    if (name.trimmed().isEmpty() || name.size() > kMaxNameLength)
        return false;
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return std::all_of(name.cbegin(), name.cend(), isNameCharacter);
}

QString nameProblem(const QString &trimmedName)
{
    if (trimmedName.isEmpty())
        return QStringLiteral("Не введено имя ученика");
    if (trimmedName.size() > kMaxNameLength)
        return QStringLiteral("Имя ученика длиннее %1 символов.").arg(kMaxNameLength);
    // Emptiness and length have had their own messages by now, so only a forbidden character can
    // lead here.
    if (!isSafeName(trimmedName))
        return QStringLiteral("Имя ученика может состоять только из русских и латинских букв (кроме «ё»), "
                              "цифр, пробела и «_».");
    return {};
}

// The word may stand anywhere in the name, and case counts: "Учитель2" is a teacher, "учитель" is
// not.
bool isTeacher(const QString &name)
{
    return name.contains(QStringLiteral("Учитель"));
}

// An empty result means either no password or a failed hash; add tells them apart by looking at
// the password again.
QString passwordDigest(const QString &name, const QString &password)
{
    if (password.trimmed().isEmpty())
        return {};
    const Sodium *api = sodium();
    if (!api)
        return {};
    // The name is hashed too, so a digest moved to another pupil's line does not match. The
    // password is not trimmed here: " abc" and "abc" differ.
    const QByteArray secret = (name + kSeparator + password).toUtf8();
    // The library writes a zero-terminated ASCII string with its own random salt. Hashing one
    // password twice gives different strings, so digests must be verified, not compared.
    char out[crypto_pwhash_STRBYTES];
    if (api->crypto_pwhash_str(out, secret.constData(), quint64(secret.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
            crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return {};
    return QString::fromLatin1(out);
}

bool passwordsAvailable()
{
    return sodium() != nullptr;
}

bool passwordMatches(const QString &storedDigest, const QString &name, const QString &password)
{
    if (storedDigest.isEmpty())
        return password.trimmed().isEmpty();
    const Sodium *api = sodium();
    if (!api)
        return false;
    const QByteArray stored = storedDigest.toLatin1();
    // Only digests made with our own limits are checked: Usr.rhp is a plain file, and a digest
    // edited to demand gigabytes or hours would freeze the program at the password prompt.
    if (api->crypto_pwhash_str_needs_rehash(
            stored.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return false;
    // This must be put together exactly as in passwordDigest, or no stored password would match.
    const QByteArray secret = (name + kSeparator + password).toUtf8();
    return api->crypto_pwhash_str_verify(stored.constData(), secret.constData(), quint64(secret.size())) == 0;
}

QString lineName(const QString &line)
{
    const qsizetype dash = line.indexOf(QLatin1Char('-'));
    return dash < 0 ? line : line.left(dash);
}

QString lineDigest(const QString &line)
{
    // For "Иван-Prxyz" the separator is at 4 and the digest starts at 7, giving "xyz". A line
    // without the separator counts as having no password.
    const qsizetype at = line.indexOf(kSeparator);
    return at < 0 ? QString() : line.mid(at + kSeparator.size());
}

void StudentList::load(const QString &path)
{
    m_lines.clear();
    m_ignored.clear();
    const textfiles::Lines read = textfiles::readLines(path);
    for (const QString &line : read.lines) {
        const QString name = lineName(line);
        // A name that is no safe folder name never reaches a path.
        if (!isSafeName(name))
            continue;
        if (isTaken(name))
            m_ignored.append(line);
        else
            m_lines.append(line);
    }
    sort();
}

bool StudentList::save(const QString &path, QString *error) const
{
    QStringList out;
    out.reserve(m_lines.size() + m_ignored.size());
    for (const QString &line : m_lines) {
        out.append(line);
        // After the line they yield to, so that one is still first when the file is read again.
        const QString name = lineName(line);
        for (const QString &twin : m_ignored) {
            if (sameName(lineName(twin), name))
                out.append(twin);
        }
    }
    return textfiles::writeLines(path, out, error);
}

QStringList StudentList::names() const
{
    QStringList result;
    result.reserve(m_lines.size());
    for (const QString &line : m_lines)
        result.append(lineName(line));
    return result;
}

int StudentList::indexOf(const QString &name) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        if (lineName(m_lines[i]) == name)
            return i;
    }
    return -1;
}

bool StudentList::isTaken(const QString &name) const
{
    return std::any_of(
        m_lines.cbegin(), m_lines.cend(), [&name](const QString &l) { return sameName(lineName(l), name); });
}

QStringList StudentList::ignoredNames() const
{
    QStringList result;
    result.reserve(m_ignored.size());
    for (const QString &line : m_ignored)
        result.append(lineName(line));
    return result;
}

bool StudentList::hasTeacher() const
{
    return std::any_of(
        m_lines.cbegin(), m_lines.cend(), [](const QString &l) { return isTeacher(lineName(l)); });
}

int StudentList::add(const QString &name, const QString &password)
{
    if (isTaken(name))
        return -1;
    const QString digest = passwordDigest(name, password);
    // A password that could not be hashed is not dropped in silence: the pupil is not added.
    if (digest.isEmpty() && !password.trimmed().isEmpty())
        return -1;
    m_lines.append(name + kSeparator + digest);
    sort();
    return indexOf(name);
}

void StudentList::removeAt(int index)
{
    if (index < 0 || index >= m_lines.size())
        return;
    const QString name = lineName(m_lines.takeAt(index));
    const auto twin = std::find_if(m_ignored.begin(), m_ignored.end(),
        [&name](const QString &l) { return sameName(lineName(l), name); });
    if (twin != m_ignored.end()) {
        m_lines.append(*twin);
        m_ignored.erase(twin);
        sort();
    }
}

void StudentList::sort()
{
    // Whole lines are compared, so "Иван Б" comes before "Иван": a blank sorts ahead of the
    // hyphen.
    std::stable_sort(m_lines.begin(), m_lines.end(),
        [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
}

} // namespace students
