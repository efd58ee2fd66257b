// The pupil's record while the program runs: a finish is on disk within a second without any exit,
// the exercise in progress after a pause in typing, and a damaged settings file never makes a save
// write over the lists, texts and results it did not let the program read.
#include "AppFixture.h"

#include "platform/Cp1251.h"
#include "platform/IniFile.h"
#include "platform/Rtf.h"
#include "platform/TextFiles.h"
#include "session/widgets/TypingEdit.h"

#include <QDate>
#include <QDirIterator>
#include <QTextDocument>

namespace {

using Files = QMap<QString, QByteArray>; // path under the program folder -> bytes

Files filesOf(const QString &root)
{
    Files files;
    QDirIterator it(root + QStringLiteral("/Sys"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QStringLiteral(".up")))
            continue;
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            files.insert(QDir(root).relativeFilePath(path), f.readAll());
    }
    return files;
}

QString rtfText(const QByteArray &bytes)
{
    QTextDocument doc;
    rtf::read(bytes, &doc);
    return doc.toPlainText();
}

QByteArray withoutWindowSize(const QByteArray &settings)
{
    IniFile ini;
    ini.parse(cp1251::decode(settings));
    ini.setValue(u"FORM", u"WIDTH", 0);
    ini.setValue(u"FORM", u"HEIGHT", 0);
    return ini.toBytes();
}

QString inputOnDisk(const TestFolder &folder)
{
    QTextDocument doc;
    rtf::readFile(folder.path(QStringLiteral("Sys/Rich0.rh")), &doc);
    return doc.toPlainText();
}

void runExercise(AppFixture &f, MainWindow *w, const QString &typed)
{
    exercisePageOf(w)->setSelectedIndex(0);
    w->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
    f.typeTimed(typed, 200);
}

// A pupil's folder after some work: four results, problem words and word speeds, and a fifth
// exercise half typed; everything written by the program itself at its exit.
const Files &workedFolder()
{
    static const Files files = [] {
        AppFixture f;
        MainWindow *w = f.openExercise1(QStringLiteral("дом кот лес сад"));
        for (int i = 0; i < 4; ++i) {
            runExercise(f, w, QStringLiteral("дом кит лес сад "));
            w->findChild<QPushButton *>(QStringLiteral("BitBtn4"))->click();
            w->findChild<QPushButton *>(QStringLiteral("BitBtn13_Clear"))->click();
        }
        runExercise(f, w, QStringLiteral("дом ко"));
        f.prompts.pushConfirm(Prompts::Confirm::Yes);
        if (!w->close())
            qFatal("the worked folder was not saved");
        return filesOf(f.folder.root());
    }();
    return files;
}

} // namespace

class TestRecord : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Finished, then the program killed a second later: the result and the lists are there.
    void finishIsOnDiskWithinASecond()
    {
        AppFixture f;
        MainWindow *w = f.openExercise1(QStringLiteral("дом кот"));
        f.typeTimed(QStringLiteral("дом кит "), 200);
        w->findChild<QPushButton *>(QStringLiteral("BitBtn4"))->click();
        const QString dates = QStringLiteral("Sys/") + StatsTable::columnFileName(2);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(f.folder.path(dates)), 1000);
        QCOMPARE(textfiles::readLines(f.folder.path(dates)).lines.value(2),
            QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));

        // Emptying the input counts the session's words into the lists: kept as soon.
        w->findChild<QPushButton *>(QStringLiteral("BitBtn13_Clear"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(
            textfiles::readLines(f.folder.path(QStringLiteral("Sys/LBox1.rh"))).lines.join(u'|').contains(u"кот"),
            1000);
        QVERIFY(!textfiles::readLines(f.folder.path(QStringLiteral("Sys/LBox4.rh"))).lines.isEmpty());
    }

    // Typing goes on disk after a pause, without a finish or an exit.
    void typingInProgressIsKeptAfterAPause()
    {
        AppFixture f;
        MainWindow *w = f.openExercise1(QStringLiteral("дом кот лес"));
        f.typeTimed(QStringLiteral("д"), 200);
        QTRY_VERIFY_WITH_TIMEOUT(!w->savePending(), MainWindow::TypingPauseSaveMs + 1000);
        f.typeTimed(QStringLiteral("ом ко"), 200);
        QVERIFY(w->savePending());
        QTest::qWait(MainWindow::RecordSaveDelayMs + 100);
        QCOMPARE(inputOnDisk(f.folder), QStringLiteral("д"));
        QTRY_COMPARE_WITH_TIMEOUT(inputOnDisk(f.folder), QStringLiteral("дом ко"), MainWindow::TypingPauseSaveMs + 1000);
        QVERIFY(!w->savePending());
        const IniFile ini = [&f] {
            IniFile i(f.folder.path(QStringLiteral("Sys/sys.ini")));
            i.load();
            return i;
        }();
        QCOMPARE(ini.value(u"UPR", u"VYP"), QStringLiteral("1"));
        QCOMPARE(ini.value(u"UPR", u"kolsim"), QStringLiteral("6"));
    }

    // A damaged settings file, then a start, the statistics page and "Выход → ДА": every list, text
    // and column file is as it was, byte for byte; a value that stopped loading is still in the file
    // (so the message comes again until the file is mended).
    void damagedSettingsNeverCostTheRecord_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");  // "-" removes the key
        QTest::addColumn<double>("cutAt");   // > 0: the file is cut at this share of its length
        QTest::addColumn<QString>("cutBefore");

        IniFile ini;
        ini.parse(cp1251::decode(workedFolder().value(QStringLiteral("Sys/sys.ini"))));
        // Every section's first and last number: one bad value in every block that reads them.
        for (const QString &section : ini.sections()) {
            QStringList numbers;
            for (const QString &key : ini.keys(section)) {
                if (parseIniInt(ini.value(section, key)))
                    numbers.append(key);
            }
            for (const QString &key : QSet<QString>{ numbers.value(0), numbers.value(numbers.size() - 1) }) {
                if (!key.isEmpty())
                    QTest::addRow("%s/%s=abc", qPrintable(section), qPrintable(key))
                        << section << key << QStringLiteral("abc") << 0.0 << QString();
            }
        }
        // A settings file as the program wrote it comes back byte for byte, itself too.
        QTest::newRow("undamaged") << QString() << QString() << QString() << 0.0 << QString();
        QTest::newRow("ROW too large") << "STAT" << "ROW" << "99999999999" << 0.0 << QString();
        QTest::newRow("ROW negative") << "STAT" << "ROW" << "-5" << 0.0 << QString();
        QTest::newRow("ROW missing") << "STAT" << "ROW" << "-" << 0.0 << QString();
        QTest::newRow("ROWEND too large") << "STAT" << "ROWEND" << "500" << 0.0 << QString();
        for (double share : { 0.1, 0.35, 0.6, 0.85, 0.99 })
            QTest::addRow("cut at %d %%", int(share * 100)) << QString() << QString() << QString() << share << QString();
        QTest::newRow("cut before [STAT]") << QString() << QString() << QString() << 0.0 << QStringLiteral("[STAT]");
    }
    void damagedSettingsNeverCostTheRecord()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(double, cutAt);
        QFETCH(QString, cutBefore);
        const Files before = workedFolder();
        AppFixture f;
        for (auto it = before.begin(); it != before.end(); ++it)
            f.folder.write(it.key(), it.value());
        const QString iniPath = QStringLiteral("Sys/sys.ini");
        QByteArray settings = before.value(iniPath);
        if (cutAt > 0) {
            settings.truncate(qsizetype(settings.size() * cutAt));
        } else if (!cutBefore.isEmpty()) {
            settings.truncate(settings.indexOf(cutBefore.toLatin1()));
        } else if (!section.isEmpty()) {
            IniFile ini;
            ini.parse(cp1251::decode(settings));
            if (value == u"-")
                QVERIFY(ini.remove(section, key));
            else
                ini.setValue(section, key, value);
            settings = ini.toBytes();
        }
        f.folder.write(iniPath, settings);

        MainWindow *w = f.open();
        const bool stopped = !f.prompts.records().isEmpty() && f.prompts.records().first().kind == u"error";
        w->showPage(Page::Statistics);
        QVERIFY(part<StatsTable>(w).isLoaded());
        QCOMPARE(part<StatsTable>(w).rowCount(), 7);
        w->showPage(Page::Execution); // where the pupil left it
        f.prompts.pushConfirm(Prompts::Confirm::Yes);
        QVERIFY(w->close());

        // The typing windows' colours and fonts follow the settings the cut took away; their text
        // is the pupil's.
        const Files after = filesOf(f.folder.root());
        const bool undamaged = section.isEmpty() && cutAt == 0 && cutBefore.isEmpty();
        for (auto it = before.begin(); it != before.end(); ++it) {
            if (it.key() == iniPath) {
                // The window's size is capped at the screen's (this one is 800 pixels wide): the
                // rest of the file comes back as it was.
                if (undamaged)
                    QCOMPARE(withoutWindowSize(after.value(it.key())), withoutWindowSize(it.value()));
                continue;
            }
            if (it.key().startsWith(QStringLiteral("Sys/Rich")) && !stopped)
                QCOMPARE(rtfText(after.value(it.key())), rtfText(it.value()));
            else
                QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
        }
        if (stopped && !value.isEmpty() && value != u"-") {
            IniFile ini(f.folder.path(iniPath));
            QVERIFY(ini.load());
            QCOMPARE(ini.value(section, key), value);
        }
    }
};

QTEST_MAIN(TestRecord)
#include "test_record.moc"
