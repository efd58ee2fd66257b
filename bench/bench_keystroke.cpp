// One keystroke in the input window, from the key to the judged word and the moved
// highlight, with word order on and a hint text of 20 000 characters of Russian words.
// Budget: median under 0.3 ms of processing, the same after 1 000 and after 10 000
// typed characters.
//
// A keystroke is the key press and its release delivered to JvRichEdit0, the way
// tests/app/TypingHelpers.h types. Of that, "session" is the part spent in the typing
// session (the window's key handler: judging, colouring, moving the highlight); the
// rest is the text window inserting the character. The event loop runs between keys
// (layout, painting, timers) and is timed apart.
//
// Two hint texts: proverbs one a paragraph, and the same words as one paragraph (a
// pasted text), because the text windows lay out and format whole paragraphs.
//
// Usage: bench_keystroke [keys-per-sample] [typed-before-second-sample] [lines|paragraph]
#include "../tests/app/AppFixture.h"
#include "platform/TextBreaks.h"

#include "exercises/TextOptions.h"
#include "session/TypingSession.h"
#include "session/widgets/ExecutionPage.h"
#include "session/widgets/TypingEdit.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int HintLength = 20000;
constexpr double BudgetMs = 0.3;

// Russian proverbs from the repository's sources, one per line, repeated until the
// text is long enough; a short built-in text when the sources are not beside us.
QString hintText(bool oneParagraph)
{
    QString source;
    QFile f(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../data/sources/proverbs_ru.txt"));
    if (f.open(QIODevice::ReadOnly))
        source = QString::fromUtf8(f.readAll());
    if (source.trimmed().isEmpty())
        source = QStringLiteral("Без труда не выловишь и рыбку из пруда.\nТерпение и труд всё перетрут.\n"
                                "Делу время, потехе час.\nСемь раз отмерь, один раз отрежь.\n");
    const QStringList lines = source.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QChar separator = oneParagraph ? QLatin1Char(' ') : QLatin1Char('\n');
    QString text;
    for (int i = 0; text.size() < HintLength; i = (i + 1) % int(lines.size())) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (!text.isEmpty())
            text += separator;
        text += line;
    }
    text.truncate(HintLength);
    // Cut back to a whole word so the last word is one the pupil can type.
    while (!text.isEmpty() && !isWordSeparator(text.back()))
        text.chop(1);
    return text.trimmed();
}

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

double percentile(QList<qint64> v, double p)
{
    if (v.isEmpty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const qsizetype i = std::min<qsizetype>(v.size() - 1, qsizetype(p * double(v.size())));
    return ms(v[i]);
}

struct Sample
{
    int typedBefore = 0;
    QList<qint64> all, letters, wordEnds;      // whole keystrokes
    QList<qint64> sessionLetters, sessionEnds; // of which in the typing session
    QList<qint64> eventLoop;
};

class Bench
{
public:
    explicit Bench(bool oneParagraph)
    {
        w = f.open();
        session = (&part<TypingSession>(w));
        hint = executionPageOf(w)->hintEdit();
        input = executionPageOf(w)->inputEdit();
        part<TextOptions>(w).wordOrderAction()->setChecked(true);
        w->showPage(Page::Execution);
        hint->setPlainText(hintText(oneParagraph));  // free mode: the user's own text
        session->restartAtFirstWord(false);
        QApplication::processEvents();
        // Each word is followed by a blank, the last word of a line by Enter, as the pupil
        // types a text of lines.
        const QStringList lines = hint->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &line : lines) {
            const QStringList inLine = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            for (int i = 0; i < inLine.size(); ++i) {
                words.append(inLine[i]);
                separators.append(i + 1 == inLine.size() && lines.size() > 1 ? QLatin1Char('\r') : QLatin1Char(' '));
            }
        }
        pending = words.value(0) + separators.value(0);

        // Time the session's share of each key: the window hands every character key to it.
        auto handler = input->keyHandler;
        input->keyHandler = [this, handler](QChar key, int caret, bool selection) {
            QElapsedTimer t;
            t.start();
            const bool swallowed = handler(key, caret, selection);
            m_sessionNs += t.nsecsElapsed();
            return swallowed;
        };
    }

    // The next character of the right words, in the hint's order.
    QChar nextChar()
    {
        if (pending.isEmpty()) {
            wordIndex = (wordIndex + 1) % int(words.size());
            pending = words[wordIndex] + separators[wordIndex];
        }
        const QChar c = pending.front();
        pending.remove(0, 1);
        return c;
    }

    void key(QChar c)
    {
        f.clock.advance(150);
        const Qt::Key code = c == QLatin1Char(' ')    ? Qt::Key_Space
                             : c == QLatin1Char('\r') ? Qt::Key_Return
                                                      : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, input, code, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, input, code, QString(c), Qt::NoModifier);
    }

    int typed() const { return qMax(0, input->document()->characterCount() - 1); }

    void typeUntil(int characters)
    {
        while (typed() < characters) {
            key(nextChar());
            QApplication::processEvents();
        }
    }

    qint64 sessionNs() const { return m_sessionNs; }

    Sample measure(int keys)
    {
        Sample s;
        s.typedBefore = typed();
        QElapsedTimer t;
        for (int i = 0; i < keys; ++i) {
            const QChar c = nextChar();
            const bool wordEnd = c == QLatin1Char(' ') || c == QLatin1Char('\r');
            const qint64 sessionBefore = m_sessionNs;
            t.start();
            key(c);
            const qint64 ns = t.nsecsElapsed();
            s.all.append(ns);
            (wordEnd ? s.wordEnds : s.letters).append(ns);
            (wordEnd ? s.sessionEnds : s.sessionLetters).append(m_sessionNs - sessionBefore);
            t.start();
            QApplication::processEvents();
            s.eventLoop.append(t.nsecsElapsed());
        }
        return s;
    }

    AppFixture f;
    MainWindow *w;
    TypingSession *session;
    TypingEdit *hint;
    TypingEdit *input;
    QStringList words;
    QList<QChar> separators;
    int wordIndex = 0;
    QString pending;

private:
    qint64 m_sessionNs = 0;
};

void report(const Sample &s)
{
    std::printf("  after %d typed characters: %lld keys, %lld of them word ends\n", s.typedBefore,
                (long long)s.all.size(), (long long)s.wordEnds.size());
    std::printf("    keystroke     median %.4f ms  p90 %.4f ms  p99 %.4f ms  max %.4f ms\n", percentile(s.all, 0.5),
                percentile(s.all, 0.9), percentile(s.all, 0.99), percentile(s.all, 1.0));
    std::printf("    letters       median %.4f ms  p90 %.4f ms   (session %.4f ms)\n", percentile(s.letters, 0.5),
                percentile(s.letters, 0.9), percentile(s.sessionLetters, 0.5));
    std::printf("    word ends     median %.4f ms  p90 %.4f ms   (session %.4f ms)\n", percentile(s.wordEnds, 0.5),
                percentile(s.wordEnds, 0.9), percentile(s.sessionEnds, 0.5));
    std::printf("    event loop after a key (layout, painting; not in the budget)  median %.4f ms  p90 %.4f ms\n",
                percentile(s.eventLoop, 0.5), percentile(s.eventLoop, 0.9));
}

// Returns whether the keystroke medians keep to the budget.
bool run(bool oneParagraph, int keys, int later)
{
    Bench b(oneParagraph);
    std::printf("\nhint text %s: %d characters, %d paragraphs, %lld words; word order on\n",
                oneParagraph ? "as one paragraph" : "one proverb a paragraph", b.hint->document()->characterCount() - 1,
                b.hint->document()->blockCount(), (long long)b.words.size());

    b.typeUntil(1000);
    const int errorsBefore = b.session->errorCount;
    const Sample early = b.measure(keys);
    report(early);
    b.typeUntil(later);
    const Sample late = b.measure(keys);
    report(late);
    std::printf("  errors while typing right words: %d (expected 0); right words %d, highlighted \"%s\"\n",
                b.session->errorCount - errorsBefore, b.session->lastRightWord, qPrintable(b.session->currentWord));

    // Bad input: one 100 000-character word pasted at the end, then the blank that judges it. A
    // typed letter first: the session judges a word at the blank only after a key of a word.
    b.key(QChar(0x0436));
    QApplication::processEvents();
    QTextCursor end(b.input->document());
    end.movePosition(QTextCursor::End);
    b.input->setTextCursor(end);
    QElapsedTimer t;
    t.start();
    b.input->insertPlainText(QString(100000, QChar(0x0436)));  // ж
    const qint64 pasteNs = t.nsecsElapsed();
    QApplication::processEvents();
    const int errors = b.session->errorCount;
    const qint64 sessionBefore = b.sessionNs();
    t.start();
    b.key(QLatin1Char(' '));
    const qint64 blankNs = t.nsecsElapsed();
    std::printf("  bad input, one 100000-character word: pasting it %.3f ms; the blank that judges it %.3f ms "
                "(session %.3f ms; judged wrong: %s)\n",
                ms(pasteNs), ms(blankNs), ms(b.sessionNs() - sessionBefore),
                b.session->errorCount == errors + 1 ? "yes" : "no");

    const double earlyMedian = percentile(early.all, 0.5);
    const double lateMedian = percentile(late.all, 0.5);
    const double endsMedian = percentile(late.wordEnds, 0.5);
    const bool ok = earlyMedian < BudgetMs && lateMedian < BudgetMs && endsMedian < BudgetMs;
    std::printf("  budget %.1f ms: median after %d %.4f ms, after %d %.4f ms (x%.2f), word ends %.4f ms -> %s\n",
                BudgetMs, early.typedBefore, earlyMedian, late.typedBefore, lateMedian,
                earlyMedian > 0 ? lateMedian / earlyMedian : 0.0, endsMedian, ok ? "within budget" : "OVER BUDGET");
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    const int keys = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 2000;
    const int later = argc > 2 ? qMax(1000, QString::fromLocal8Bit(argv[2]).toInt()) : 10000;

    const QString only = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    const bool lines = only == QLatin1String("paragraph") || run(false, keys, later);
    const bool paragraph = only == QLatin1String("lines") || run(true, keys, later);
    return lines && paragraph ? 0 : 1;
}
