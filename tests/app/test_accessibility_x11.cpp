// Runs under a real X server (xvfb-run, the xcb platform), where Qt's accessibility is live and tells
// an assistive technology of every change: the information panel reads its figures when asked and
// tells nothing of them while the pupil types.
#include "AppFixture.h"
#include "session/TypingTimer.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QTest>

class TestAccessibilityX11 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each figure of the information panel reads as one text, caption and value together, and none
    // tells a screen reader of its changes while the pupil types or the clock runs.
    void informationPanelReadsEachFigureAsOne()
    {
        AppFixture f;
        MainWindow *w = f.openExercise1(QStringLiteral("мама мыла раму"));
        QWidget *panel = w->findChild<QWidget *>(QStringLiteral("PanelSt"));
        static QStringList fromPanel;
        static int events = 0;
        fromPanel.clear();
        events = 0;
        static QWidget *watched = nullptr;
        watched = panel;
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 5000);
        const auto previous = QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
            ++events;
            for (QObject *o = event->object(); o; o = o->parent()) {
                if (o == watched) {
                    fromPanel << QStringLiteral("%1 %2").arg(int(event->type())).arg(event->object()->objectName());
                    return;
                }
            }
        });
        f.typeTimed(QStringLiteral("мама рама "), 200);
        part<TypingTimer>(w).onClockTick();
        part<TypingTimer>(w).onWordCount();
        QAccessible::installUpdateHandler(previous);
        QVERIFY(events > 0); // the typing itself is told
        QCOMPARE(fromPanel, QStringList());

        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(panel);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Панель информации"));
        QStringList figures;
        for (int i = 0; i < a->childCount(); ++i) {
            if (a->child(i)->role() == QAccessible::StaticText)
                figures << a->child(i)->text(QAccessible::Name);
        }
        QCOMPARE(figures,
            QStringList({ "Время: 00:00:02", "Скорость: 300 (отлично)", "Ритмичность: 100 (отлично)",
                "Средняя скорость: 300", "Ошибок: 1", "Слов: 2", "Символов: 10", "Средняя ритмичность: 100" }));
        QCOMPARE(a->text(QAccessible::Description), figures.join(QStringLiteral("; ")));
    }

};

// Qt's accessibility is live from the start, as the program's is with this variable set.
int main(int argc, char **argv)
{
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QApplication app(argc, argv);
    TestAccessibilityX11 test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_accessibility_x11.moc"
