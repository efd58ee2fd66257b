/*
 * Counts each typed key on the physical key the hint expected and keeps the totals in a text file
 * per pupil. keyTyped() feeds countPress() and remembers the press in a ring of 64 records, from
 * which a later Backspace finds the key to blame. The file is read lazily by ensureLoaded(), which
 * adds its lines to what was counted before. m_dirty tells save() whether there is anything to
 * write, and m_loaded keeps the file from being added twice.
 */
#include "keystats/KeyStats.h"

#include "platform/Clock.h"
#include "platform/TextFiles.h"

#include <QDir>
#include <algorithm>
#include <optional>

using namespace keyboard;

namespace {

constexpr QChar Backspace(8);

// Text that is not a number, or a value above max, gives nullopt.
std::optional<quint64> number(QStringView s, quint64 max)
{
    bool ok = false;
    const quint64 v = s.toULongLong(&ok);
    return ok && v <= max ? std::optional<quint64>(v) : std::nullopt;
}

} // namespace

KeyTotals &KeyTotals::operator+=(const KeyTotals &o)
{
    presses += o.presses;
    errors += o.errors;
    timeMs += o.timeMs;
    timed += o.timed;
    return *this;
}

KeyStats::KeyStats(Clock *clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
{ }

void KeyStats::keyTyped(QChar expected, QChar typed)
{
    const qint64 now = m_clock ? m_clock->nowMs() : 0;
    const qint64 gap = now - m_lastKeyMs;
    // -1 means no time: the first key of all, or one after a pause. Keys at 1000, 1200 and 6000 ms
    // give -1, 200 and -1, as the last gap of 4800 is over PauseMs.
    const qint64 elapsed = m_lastKeyMs < 0 || gap > PauseMs ? -1 : gap;
    // Set for every key, Backspace too, so the next key is timed from the one just before it.
    m_lastKeyMs = now;

    if (typed == Backspace) {
        PressRecord erased;
        if (m_pressDepth > 0) {
            // One step back in the ring: from 0 it goes to (0 + 63) % 64 = 63. With no records
            // left, erased stays Unknown and nothing is counted.
            m_pressTop = (m_pressTop + 63) % 64;
            erased = m_presses[m_pressTop];
            --m_pressDepth;
        }
        // Erasing a character typed right is a correction all the same; a wrong one counted already.
        // It goes on the key the character was counted on: erased back into the word before, the
        // character the hint expects at the caret is another word's.
        if (erased.press == Press::Right)
            countCorrection(erased.language, erased.stroke);
        return;
    }

    // A key that cannot be counted is recorded as well, as Unknown. Otherwise later Backspaces
    // would take the records of the wrong characters.
    PressRecord press;
    if (!expected.isNull()) {
        const Language l = languageOf(expected, m_language);
        const Stroke s = strokeFor(expected, l);
        if (s.key >= 0) {
            const bool wrong = typed != expected;
            countPress(l, s, wrong, elapsed);
            press = { wrong ? Press::Wrong : Press::Right, l, s };
        }
    }
    // After 64 presses the oldest record is overwritten and the depth stays at 64, so erasing
    // further back than that counts nothing.
    m_presses[m_pressTop] = press;
    m_pressTop = (m_pressTop + 1) % 64;
    m_pressDepth = std::min(m_pressDepth + 1, 64);
}

void KeyStats::countPress(Language l, Stroke s, bool wrong, qint64 elapsed)
{
    KeyTotals &t = m_totals[index(l, s.key, s.shift)];
    ++t.presses;
    t.errors += wrong ? 1 : 0;
    if (elapsed >= 0) {
        t.timeMs += quint64(elapsed);
        ++t.timed;
    }
    // The Shift key is charged with the press and the error but gets no time, as the gap is
    // already booked on the character's key. It is a key of its own here, so its totals are in the
    // slot without Shift.
    if (s.shift) {
        KeyTotals &shift = m_totals[index(l, shiftFor(s.key), false)];
        ++shift.presses;
        shift.errors += wrong ? 1 : 0;
    }
    m_dirty = true;
}

void KeyStats::countCorrection(Language l, Stroke s)
{
    if (s.key < 0)
        return;
    // The press was counted when it was typed, so only the error is added: a character typed right
    // and then erased ends as one press and one error.
    ++m_totals[index(l, s.key, s.shift)].errors;
    if (s.shift)
        ++m_totals[index(l, shiftFor(s.key), false)].errors;
    m_dirty = true;
}

KeyTotals KeyStats::keyTotals(Language l, int key) const
{
    KeyTotals t = totals(l, key, false);
    t += totals(l, key, true);
    return t;
}

std::array<KeyTotals, FingerCount> KeyStats::fingerTotals(Language l) const
{
    std::array<KeyTotals, FingerCount> fingers {};
    for (int k = 0; k < keyCount(); ++k)
        fingers[int(keys()[k].finger)] += keyTotals(l, k);
    return fingers;
}

bool KeyStats::isEmpty() const
{
    return std::all_of(m_totals.begin(), m_totals.end(), [](const KeyTotals &t) { return t.empty(); });
}

QList<int> KeyStats::weakestKeys(
    Language l, int count, const std::function<bool(int key)> &allowed, quint32 minPresses) const
{
    QList<int> pressed;
    for (int k = 0; k < keyCount(); ++k) {
        if (keyTotals(l, k).presses > 0 && (!allowed || allowed(k)))
            pressed.append(k);
    }
    // Well-tried keys first, the weakest of them first; then the barely tried ones.
    std::stable_sort(pressed.begin(), pressed.end(), [&](int a, int b) {
        const KeyTotals ta = keyTotals(l, a);
        const KeyTotals tb = keyTotals(l, b);
        const bool triedA = ta.presses >= minPresses;
        const bool triedB = tb.presses >= minPresses;
        if (triedA != triedB)
            return triedA;
        if (ta.errorShare() != tb.errorShare())
            return ta.errorShare() > tb.errorShare();
        return ta.meanMs() > tb.meanMs();
    });
    if (pressed.size() > count)
        pressed.resize(count);
    return pressed;
}

void KeyStats::clear()
{
    m_totals.fill(KeyTotals {});
    // The records belong to presses that are no longer in the totals; erasing one now would add an
    // error without its press.
    m_pressDepth = 0;
    m_dirty = true;
    // Cleared means cleared: the file's old totals must not come back on the next read.
    m_loaded = true;
    Q_EMIT totalsChanged();
}

void KeyStats::setDataFolder(const QString &folder)
{
    // Counts not yet written are dropped here, so a caller that wants them must save() first. With
    // m_dirty false, a save before the next key leaves the new folder's file alone.
    m_totals.fill(KeyTotals {});
    m_pressDepth = 0;
    m_lastKeyMs = -1;
    m_folder = folder;
    m_loaded = false;
    m_dirty = false;
    Q_EMIT totalsChanged();
}

void KeyStats::ensureLoaded()
{
    if (m_loaded || m_folder.isEmpty())
        return;
    // Set before reading, so the file is tried once even if that fails, and a slot of
    // totalsChanged that calls back here returns at once.
    m_loaded = true;
    const QString path = QDir(m_folder).filePath(fileName());
    const textfiles::Lines file = textfiles::readLines(path);
    int skipped = 0;
    // A missing file matches neither branch and gives no warning. An unreadable one is reported as
    // a single skipped line.
    if (file.status == textfiles::ReadStatus::Ok)
        skipped = addLines(file.lines);
    else if (file.status == textfiles::ReadStatus::Unreadable)
        skipped = 1;
    Q_EMIT totalsChanged();
    if (skipped > 0)
        Q_EMIT damagedLinesSkipped(skipped, path);
}

bool KeyStats::save(QString *error)
{
    if (!m_dirty || m_folder.isEmpty())
        return true;
    // If the file has not been read yet, its totals are added first; writing without this would
    // replace them with the counts of this run alone.
    ensureLoaded();
    if (!textfiles::writeLines(QDir(m_folder).filePath(fileName()), toLines(), error))
        return false;
    // Cleared only after a successful write, so a failed save is tried again next time.
    m_dirty = false;
    return true;
}

QStringList KeyStats::toLines() const
{
    QStringList lines;
    for (Language l : { Language::Russian, Language::English }) {
        for (int k = 0; k < keyCount(); ++k) {
            for (bool shift : { false, true }) {
                const KeyTotals &t = totals(l, k, shift);
                if (t.empty())
                    continue;
                lines.append(QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                                 .arg(languageCode(l), QLatin1StringView(keys()[k].name))
                                 .arg(shift ? 1 : 0)
                                 .arg(t.presses)
                                 .arg(t.errors)
                                 .arg(t.timeMs)
                                 .arg(t.timed));
            }
        }
    }
    return lines;
}

int KeyStats::addLines(const QStringList &lines)
{
    int skipped = 0;
    for (const QString &line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const bool ru = f.value(0) == u"ru";
        // Each field is parsed only if all before it were good, so a short line is never indexed
        // past its end and a single test of timed covers every failure.
        const int key = f.size() == 7 && (ru || f[0] == u"en") ? keyNamed(f[1]) : -1;
        const auto shift = key >= 0 ? number(f[2], 1) : std::nullopt;
        const auto presses = shift ? number(f[3], 0xFFFFFFFFu) : std::nullopt;
        const auto errors = presses ? number(f[4], 0xFFFFFFFFu) : std::nullopt;
        const auto time = errors ? number(f[5], quint64(1) << 52) : std::nullopt;
        // Timed presses cannot outnumber presses: with 120 presses, 118 is accepted and 121 drops
        // the line.
        const auto timed = time ? number(f[6], *presses) : std::nullopt;
        if (!timed || !keys()[key].counted) {
            ++skipped;
            continue;
        }
        const Language l = ru ? Language::Russian : Language::English;
        // Added, not assigned, so counts made before the file was read survive and repeated lines
        // for one key add up.
        m_totals[index(l, key, *shift == 1)]
            += KeyTotals { quint32(*presses), quint32(*errors), *time, quint32(*timed) };
    }
    return skipped;
}
