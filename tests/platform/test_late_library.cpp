#include "platform/LateLibraries.h"

#include <QTest>
#include <cmath>
#include <thread>

// Declared only: the table below asks a library for it, and no library has it.
extern "C" void daktilon_no_such_function();

namespace {

#define DK_TEST_FUNCTIONS(X) X(cos) X(daktilon_no_such_function)
DK_LATE_TABLE(IncompleteMath, DK_TEST_FUNCTIONS)

constexpr LateLibraryName missingName { "libdaktilon-test", "libdaktilon-no-such-library.so.9",
    "libdaktilon-no-such-library.so", "libdaktilon-test9" };
constexpr LateLibraryName mathName { "libm", "libm.so.6", "libm.so", "libc6" };

// The reports while it lives, and no reporter after it.
struct Reports
{
    Reports()
    {
        LateLibrary::setReporter([this](const QString &text) { texts.append(text); });
    }
    ~Reports() { LateLibrary::setReporter({}); }
    QStringList texts;
};

} // namespace

class TestLateLibrary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The first name that opens is taken; a missing one only falls through to the next.
    void opensTheFirstThatExists()
    {
        LateLibrary library { "libdaktilon-no-such-library.so.9", "libm.so.6" };
        QVERIFY(library.open());
        auto cosine = reinterpret_cast<double (*)(double)>(library.symbol("cos"));
        QVERIFY(cosine);
        QCOMPARE(cosine(0.0), 1.0);
        QVERIFY(!library.symbol("daktilon_no_such_symbol"));
    }

    // Nothing installed: a reason to show, no symbols, and asking again changes nothing.
    void missingLibrary()
    {
        LateLibrary library { "libdaktilon-no-such-library.so.9" };
        QVERIFY(!library.open());
        QVERIFY(library.error().contains(QStringLiteral("libdaktilon-no-such-library")));
        QVERIFY(!library.symbol("cos"));
        QVERIFY(!library.open());
    }

    // Two threads asking at once open it once (the audio thread and the user-interface thread).
    void openedOnceFromTwoThreads()
    {
        LateLibrary library { "libm.so.6" };
        bool a = false, b = false;
        std::thread first([&] { a = library.open(); });
        std::thread second([&] { b = library.open(); });
        first.join();
        second.join();
        QVERIFY(a && b);
        QVERIFY(library.symbol("sin"));
    }

    // The list the package's Depends come from names libraries that exist under those names.
    void listedLibrariesOpen()
    {
        for (const LateLibraryName *name : latelibraries::all) {
            LateLibrary library { name->runtime };
            QVERIFY2(library.open(), name->runtime);
        }
    }

    // A library of the list that is missing is reported once, with its package and what is off;
    // one that lacks a function is reported too.
    void missingListedLibraryIsReportedOnce()
    {
        Reports reports;
        LateLibrary library(missingName, QStringLiteral("звук выключен"));
        QVERIFY(!library.open());
        QVERIFY(!library.open());
        QCOMPARE(reports.texts,
            QStringList { QStringLiteral("Звук выключен: нет библиотеки libdaktilon-test (пакет libdaktilon-test9)") });

        LateTable<IncompleteMath> math(mathName, QStringLiteral("нет косинусов"));
        QVERIFY(!math.get());
        QVERIFY(!math.get());
        QCOMPARE(reports.texts.size(), 2);
        QCOMPARE(reports.texts.last(), LateLibrary::missingText(mathName, QStringLiteral("нет косинусов")));
    }

    // A report made before anyone listens (a worker thread before the window) is not lost.
    void reportBeforeTheReporterIsKept()
    {
        LateLibrary library(missingName, QStringLiteral("речь выключена"));
        std::thread worker([&] { library.open(); });
        worker.join();
        Reports reports;
        QCOMPARE(reports.texts,
            QStringList { LateLibrary::missingText(missingName, QStringLiteral("речь выключена")) });
    }
};

QTEST_GUILESS_MAIN(TestLateLibrary)
#include "test_late_library.moc"
