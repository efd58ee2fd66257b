#include "app/AppFixture.h"
#include "eyesfree/EyesFreeIds.h"
#include "exercises/ExerciseCatalogue.h"
#include "frame/WordServices.h"
#include "frame/widgets/ActionRegistry.h"
#include "platform/IniFile.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

namespace {

// Records what the program says; what is dropped before it is heard ends a request (" | ").
class RecordingSpeaker : public WordSpeaker
{
public:
    void speakWord(const QString &, Request) override { }
    void speakWords(const QString &, Request) override { }
    void recordSoundError(const QString &) override { }
    bool speaksOnDoubleClick() const override { return false; }
    void setSoundSuppressed(bool) override { }
    void say(const QString &text) override
    {
        if (m_fresh || requests.isEmpty())
            requests << text;
        else
            requests.last() += QStringLiteral(" / ") + text;
        m_fresh = false;
    }
    void dropPendingSaying() override { m_fresh = true; }
    bool saysBeforeTyping(const QString &) const override { return wordSaidByOptions; }

    QStringList requests;
    bool wordSaidByOptions = false;
    // Everything said since the last call, as one line.
    QString take()
    {
        QCoreApplication::processEvents();
        const QString said = requests.join(QStringLiteral(" | "));
        requests.clear();
        return said;
    }

private:
    bool m_fresh = true;
};

QWidget *focused()
{
    return QApplication::focusWidget();
}

// Keys to whatever has the focus, as the pupil presses them.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(focused(), Qt::Key(key), modifiers);
}

} // namespace

// The eyes-free mode in the whole window, driven by keys alone: what it says, in order.
class TestEyesFreeApp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void exerciseOneByKeys()
    {
        AppFixture f;
        f.folder.write(QStringLiteral("Sys/upr1.up"), rtfDescription(QStringLiteral("мама мыла раму")));
        MainWindow *w = f.open();
        QVERIFY(QTest::qWaitForWindowActive(w));
        RecordingSpeaker speaker;
        w->context().publish<WordSpeaker>(&speaker);
        part<TextOptions>(w).wordOrderAction()->setChecked(true);
        QCOMPARE(focused()->objectName(), QStringLiteral("ComboBox1"));

        press(Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(speaker.take(), QStringLiteral("Режим для незрячих включён / Упражнения"));
        // Down chooses exercise 1, Enter starts it.
        press(Qt::Key_Down);
        QCOMPARE(speaker.take(), part<ExerciseCatalogue>(w).captions().first().simplified());
        press(Qt::Key_Return);
        QCOMPARE(speaker.take(), QStringLiteral("Выполнение / мама"));
        QCOMPARE(focused()->objectName(), QStringLiteral("JvRichEdit0"));

        f.typeTimed(QStringLiteral("мама "), 200);
        QCOMPARE(speaker.take(), QStringLiteral("мыла"));
        f.typeTimed(QStringLiteral("рама "), 200);
        QCOMPARE(speaker.take(), QStringLiteral("Ошибка / рама / нужно / мыла"));
        press(Qt::Key_F6, Qt::ShiftModifier);
        QCOMPARE(speaker.take(), QStringLiteral("мыла"));
        press(Qt::Key_F8, Qt::ShiftModifier);
        QCOMPARE(speaker.take(), QStringLiteral("м / ы / л / а"));
        f.typeTimed(QStringLiteral("мыла "), 200);
        QCOMPARE(speaker.take(), QStringLiteral("раму"));
        // Typed faster than the words are said, only the last word to type is heard.
        f.typeTimed(QStringLiteral("раму "), 200);
        f.typeTimed(QStringLiteral("мама "), 200);
        QCOMPARE(speaker.take(), QStringLiteral("мыла"));

        press(Qt::Key_Return, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(speaker.take(),
            QStringLiteral("Упражнение закончено / Скорость 300 / Ритмичность 100 / Ошибок 1"));
        // The result has the focus, and the figures are read on demand. (The offscreen platform leaves
        // the statistics' loading window active after it is hidden: the main window is made so again.)
        QCOMPARE(w->focusWidget()->objectName(), QStringLiteral("PanelSt"));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        part<TypingTimer>(w).onWordCount(); // the words are counted three times a second
        press(Qt::Key_F11, Qt::ShiftModifier);
        QCOMPARE(speaker.take(),
            QStringLiteral("Время 4 секунды / Скорость 300, отлично / Ритмичность 100, отлично / Средняя скорость 300 / "
                           "Ошибок 1 / Слов 5 / Символов 25 / Средняя ритмичность 100"));

        press(Qt::Key_F4);
        QCOMPARE(speaker.take(), QStringLiteral("Статистика"));
        press(Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(speaker.take(), QStringLiteral("Режим для незрячих выключен"));
        press(Qt::Key_F3);
        QCOMPARE(speaker.take(), QString());
    }

    // What the speaking options say before typing the mode does not say again.
    void theWordSaidByTheOptionsIsNotSaidTwice()
    {
        AppFixture f;
        MainWindow *w = f.openExercise1(QStringLiteral("мама мыла раму"));
        RecordingSpeaker speaker;
        speaker.wordSaidByOptions = true;
        w->context().publish<WordSpeaker>(&speaker);
        w->actions()->action(eyesfree::ids::Mode)->trigger();
        QCOMPARE(speaker.take(), QStringLiteral("Режим для незрячих включён / Выполнение / мама"));
        f.typeTimed(QStringLiteral("мама рама "), 200);
        QCOMPARE(speaker.take(), QStringLiteral("Ошибка / рама / нужно / мыла"));
    }

    // The mode is off at a first start, stands in "3. Вид" and in the presets' menu, and is kept.
    void offAtFirstStartAndKept()
    {
        AppFixture f;
        MainWindow *w = f.open();
        QAction *mode = w->actions()->action(eyesfree::ids::Mode);
        QVERIFY(mode && !mode->isChecked());
        QCOMPARE(mode->text(), QStringLiteral("Режим для незрячих"));
        QVERIFY(w->actions()->menu(MenuId::View)->actions().contains(mode));
        QVERIFY(w->actions()->menu(MenuId::Presets)->actions().contains(mode));
        mode->trigger();
        // A preset leaves it as it is.
        w->actions()->action(QStringLiteral("NPreset1"))->trigger();
        QVERIFY(mode->isChecked());
        f.prompts.pushConfirm(Prompts::Confirm::Yes);
        QVERIFY(w->close());
        f.window.reset();
        IniFile ini(f.folder.path(QStringLiteral("Sys/sys.ini")));
        ini.load();
        QCOMPARE(ini.value(u"FORM", u"EyesFree"), QStringLiteral("1"));
        QVERIFY(f.open()->actions()->action(eyesfree::ids::Mode)->isChecked());
    }
};

QTEST_MAIN(TestEyesFreeApp)
#include "test_eyes_free_app.moc"
