// One keystroke in the input window, from the key to the judged word and the moved
// highlight, with word order on and a hint text of 20 000 characters of Russian words.
// Budget: median under 0.3 ms of processing, the same after 1 000 and after 10 000
// typed characters. A keystroke is the key press and its release delivered to
// JvRichEdit0; the event loop runs between keys (layout, painting, timers) but is
// timed apart, as it is not the key's own processing.
//
// Usage: bench_keystroke [keys-per-sample] [typed-before-second-sample]
#include "../tests/app/AppFixture.h"
#include "../tests/app/TypingHelpers.h"

#include "app/TypingController.h"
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
#include <QTextCursor>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int HintLength = 20000;

// Russian proverbs from the repository's sources, one per line, repeated until the
// text is long enough; a short built-in text when the sources are not beside us.
QString hintText()
{
    QString source;
    QFile f(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../data/sources/proverbs_ru.txt"));
    if (f.open(QIODevice::ReadOnly))
        source = QString::fromUtf8(f.readAll());
    if (source.trimmed().isEmpty())
        source = QStringLiteral("Без труда не выловишь и рыбку из пруда.\nТерпение и труд всё перетрут.\n"
                                "Делу время, потехе час.\nСемь раз отмерь, один раз отрежь.\n");
    const QStringList lines = source.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QString text;
    for (int i = 0; text.size() < HintLength; i = (i + 1) % int(lines.size())) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += line;
    }
    text.truncate(HintLength);
    // Cut back to a whole word so the last word is one the pupil can type.
    while (!text.isEmpty() && !text.back().isSpace())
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
    QList<qint64> all;
    QList<qint64> wordEnds;
    QList<qint64> letters;
    QList<qint64> eventLoop;
};

class Bench
{
public:
    Bench()
    {
        w = f.open();
        session = w->typing()->session();
        options = w->typing()->textOptions();
        hint = w->executionPage()->hintEdit();
        input = w->executionPage()->inputEdit();
        options->wordOrderAction()->setChecked(true);
        w->showPage(Page::Execution);
        hint->setPlainText(hintText());  // free mode: the user's own text
        session->restartAtFirstWord(false);
        QApplication::processEvents();
        words = hint->toPlainText().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        pending = words.value(0) + QLatin1Char(' ');
    }

    // The next character of the right words, in the hint's order.
    QChar nextChar()
    {
        if (pending.isEmpty()) {
            wordIndex = (wordIndex + 1) % int(words.size());
            pending = words[wordIndex] + QLatin1Char(' ');
        }
        const QChar c = pending.front();
        pending.remove(0, 1);
        return c;
    }

    void key(QChar c)
    {
        f.clock.advance(150);
        if (c == QLatin1Char(' ')) {
            QTest::sendKeyEvent(QTest::Press, input, Qt::Key_Space, QStringLiteral(" "), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, input, Qt::Key_Space, QStringLiteral(" "), Qt::NoModifier);
        } else {
            QTest::sendKeyEvent(QTest::Press, input, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, input, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    int typed() const { return qMax(0, input->document()->characterCount() - 1); }

    void typeUntil(int characters)
    {
        while (typed() < characters) {
            key(nextChar());
            QApplication::processEvents();
        }
    }

    Sample measure(int keys)
    {
        Sample s;
        QElapsedTimer t;
        for (int i = 0; i < keys; ++i) {
            const QChar c = nextChar();
            t.start();
            key(c);
            const qint64 ns = t.nsecsElapsed();
            s.all.append(ns);
            (c == QLatin1Char(' ') ? s.wordEnds : s.letters).append(ns);
            t.start();
            QApplication::processEvents();
            s.eventLoop.append(t.nsecsElapsed());
        }
        return s;
    }

    AppFixture f;
    MainWindow *w;
    TypingSession *session;
    TextOptions *options;
    TypingEdit *hint;
    TypingEdit *input;
    QStringList words;
    int wordIndex = 0;
    QString pending;
};

void report(const char *title, const Sample &s)
{
    std::printf("%s: %lld keys (%lld word ends)\n", title, (long long)s.all.size(), (long long)s.wordEnds.size());
    std::printf("  keystroke   median %.4f ms   p90 %.4f ms   p99 %.4f ms   max %.4f ms\n", percentile(s.all, 0.5),
                percentile(s.all, 0.9), percentile(s.all, 0.99), percentile(s.all, 1.0));
    std::printf("  letters     median %.4f ms   p90 %.4f ms\n", percentile(s.letters, 0.5), percentile(s.letters, 0.9));
    std::printf("  word ends   median %.4f ms   p90 %.4f ms\n", percentile(s.wordEnds, 0.5),
                percentile(s.wordEnds, 0.9));
    std::printf("  event loop after the key (layout, paint; not budgeted)   median %.4f ms   p90 %.4f ms\n",
                percentile(s.eventLoop, 0.5), percentile(s.eventLoop, 0.9));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    const int keys = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    const int later = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 10000;
    const double budget = 0.3;

    Bench b;
    std::printf("hint text: %d characters, %lld words; word order on\n",
                b.hint->document()->characterCount() - 1, (long long)b.words.size());

    b.typeUntil(1000);
    const int errorsBefore = b.session->kolerr;
    const Sample early = b.measure(keys);
    std::printf("\n");
    report("after 1000 typed characters", early);

    b.typeUntil(later);
    const int from = b.typed();
    const Sample late = b.measure(keys);
    std::printf("\n");
    report(qPrintable(QStringLiteral("after %1 typed characters").arg(from)), late);

    std::printf("\nerrors while typing right words: %d (expected 0), last right word %d, highlighted \"%s\"\n",
                b.session->kolerr - errorsBefore, b.session->pindx, qPrintable(b.session->currentWord));

    // Bad input: one 100 000-character word pasted at the end, then the blank that judges it.
    const QString huge(100000, QChar(0x0436));  // ж
    QElapsedTimer t;
    QTextCursor end(b.input->document());
    end.movePosition(QTextCursor::End);
    b.input->setTextCursor(end);
    t.start();
    b.input->insertPlainText(huge);
    const qint64 pasteNs = t.nsecsElapsed();
    t.start();
    QApplication::processEvents();
    const qint64 pasteLoopNs = t.nsecsElapsed();
    const int errors = b.session->kolerr;
    t.start();
    b.key(QLatin1Char(' '));
    const qint64 blankNs = t.nsecsElapsed();
    t.start();
    QApplication::processEvents();
    const qint64 blankLoopNs = t.nsecsElapsed();
    std::printf("\nbad input: a 100000-character word\n");
    std::printf("  paste (insertPlainText) %.3f ms, event loop after it %.3f ms\n", ms(pasteNs), ms(pasteLoopNs));
    std::printf("  the blank that judges it %.4f ms (judged wrong: %s), event loop after it %.3f ms\n", ms(blankNs),
                b.session->kolerr == errors + 1 ? "yes" : "no", ms(blankLoopNs));

    const double earlyMedian = percentile(early.all, 0.5);
    const double lateMedian = percentile(late.all, 0.5);
    const bool ok = lateMedian < budget && earlyMedian < budget && percentile(late.wordEnds, 0.5) < budget;
    std::printf("\nbudget: median under %.1f ms, independent of typed length\n", budget);
    std::printf("  median after 1000: %.4f ms, after %d: %.4f ms (ratio %.2f), word ends %.4f ms -> %s\n",
                earlyMedian, from, lateMedian, earlyMedian > 0 ? lateMedian / earlyMedian : 0.0,
                percentile(late.wordEnds, 0.5), ok ? "within budget" : "OVER BUDGET");
    return ok ? 0 : 1;
}
