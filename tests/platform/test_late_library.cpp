#include "platform/LateLibrary.h"

#include <QTest>
#include <cmath>
#include <thread>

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
};

QTEST_GUILESS_MAIN(TestLateLibrary)
#include "test_late_library.moc"
