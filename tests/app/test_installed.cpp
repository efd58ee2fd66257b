// The program installed system-wide: `cmake --install` into a temporary prefix, the installed
// folder made read-only, the program started from prefix/bin finishes an exercise and exits; the
// installed folder is unchanged, the user's own folder holds the session, and a second start
// restores it. The desktop entry and the AppStream metadata validate, and name the window.
#include "AppFixture.h"
#include "app/Application.h"

#include "session/widgets/TypingEdit.h"
#include "stats/StatsTable.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The result rows that name an exercise.
int results(const StatsTable &table)
{
    // Rows with a blank exercise cell add 0, so rows that hold no result do not disturb the count.
    int count = 0;
    for (int r = StatsTable::FirstResultRow; r < table.rowCount(); ++r)
        count += !table.cell(r, table.columnOfHeader(u"Упр.")).trimmed().isEmpty();
    return count;
}

// Condenses the state of a folder into one value, so that two calls show whether anything was
// added, removed or rewritten in between. File contents are not read: a change shows through the
// path, the size or the modification time. Full paths go into the hash, so only digests of the
// same root can be compared.
QByteArray folderDigest(const QString &root)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QStringList entries;
    while (it.hasNext())
        entries.append(it.next());
    // QDirIterator promises no order, and the hash depends on it; without sorting, an unchanged
    // folder could give two different digests.
    entries.sort();
    for (const QString &path : entries) {
        const QFileInfo info(path);
        hash.addData(path.toUtf8());
        hash.addData(QByteArray::number(info.size()));
        hash.addData(QByteArray::number(info.lastModified().toMSecsSinceEpoch()));
    }
    return hash.result();
}

// Creates the missing parent folders first. QVERIFY leaves only this function when the file can't
// be opened: the failure is recorded, but the caller goes on. The macro returns without a value,
// which is why the function is void.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The folders under root that hold nothing.
QStringList emptyFolders(const QString &root)
{
    // Hidden entries count in both filters, so a folder holding just a dot file is not reported as
    // empty. The root itself is never listed, and of two nested folders with no file only the
    // inner one is, because the outer one holds a folder.
    QStringList empty;
    QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString dir = it.next();
        if (QDir(dir).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            empty.append(dir);
    }
    return empty;
}

// Runs a program to its end, waiting up to 300000 ms, that is five minutes. The result is the exit
// code, or -1 after a crash, so comparing with 0 covers both kinds of failure. Error output is
// merged into the standard one, which puts a tool's complaints into the text that callers print
// when a check fails.
int run(const QString &program, const QStringList &arguments, QString *output = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    p.waitForFinished(300000);
    if (output)
        *output = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace

// The tests share one installation, made once in initTestCase(), and one user data folder. Qt Test
// runs the slots in the order of their declaration, so the program started by
// installedExecutableStarts() has already used m_home when sessionGoesToTheUsersFolder() expects
// exactly one result there; what the earlier tests leave must hold no results.
class TestInstalled : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_prefix.isValid());
        QVERIFY(m_home.isValid());
        QString output;
        // DK_CMAKE and DK_BUILD_DIR have to be defined by the build as string literals, since
        // QStringLiteral accepts nothing else.
        QCOMPARE(run(QStringLiteral(DK_CMAKE), { QStringLiteral("--install"), QStringLiteral(DK_BUILD_DIR),
                                                 QStringLiteral("--prefix"), m_prefix.path() }, &output),
                 0);
        QVERIFY2(QFileInfo::exists(m_prefix.filePath(QStringLiteral("bin/daktilon"))), qPrintable(output));
        QVERIFY(QFileInfo::exists(m_prefix.filePath(QStringLiteral("share/daktilon/Sys/upr1.up"))));
        // Nothing a run from the build folder wrote is shipped.
        QVERIFY(!QFileInfo::exists(m_prefix.filePath(QStringLiteral("share/daktilon/Sys/sys.ini"))));
        // Write permission goes only after the install has finished; from here on the tests work
        // with a read-only program folder.
        QCOMPARE(run(QStringLiteral("chmod"), { QStringLiteral("-R"), QStringLiteral("a-w"), m_prefix.filePath(QStringLiteral("share/daktilon")) }), 0);
        // Has to be set before a test asks ProgramFolder for the user's folder, which is then
        // expected at m_home/daktilon and not in the home of whoever runs the tests.
        qputenv("XDG_DATA_HOME", m_home.path().toLocal8Bit());
        installRulesFolder();
    }

    void cleanupTestCase()
    {
        // Files can't be deleted from folders without write permission, so it is given back before
        // the QTemporaryDir members are destroyed and remove their trees.
        run(QStringLiteral("chmod"), { QStringLiteral("-R"), QStringLiteral("u+w"), m_prefix.path() });
    }

    // The installed tree has no folder without a file: nothing the program does not need.
    void noEmptyFolders()
    {
        QCOMPARE(emptyFolders(m_prefix.path()), QStringList());
    }

    // On X11 the task bar ties a window to its menu entry by WM_CLASS, whose instance Qt takes
    // from the executable's name; on Wayland by the desktop file name the program sets.
    void desktopEntryNamesTheWindow()
    {
        const QString entry = m_prefix.filePath(QStringLiteral("share/applications/ru.daktilon.Daktilon.desktop"));
        // A desktop entry has the groups and key=value lines of an INI file, so QSettings can read
        // it.
        QSettings desktop(entry, QSettings::IniFormat);
        desktop.beginGroup(QStringLiteral("Desktop Entry"));
        QCOMPARE(desktop.value(QStringLiteral("StartupWMClass")).toString(),
            QFileInfo(m_prefix.filePath(QStringLiteral("bin/daktilon"))).fileName());
        // Applies the program's own set-up to the test's application object; the desktop file name
        // and the window icon read below come from this call.
        setUpApplication(*qApp);
        // Three names must agree: the entry's file name without its suffix, the desktop file name
        // set by the program, and the Icon key.
        QCOMPARE(QGuiApplication::desktopFileName() + QStringLiteral(".desktop"), QFileInfo(entry).fileName());
        QCOMPARE(desktop.value(QStringLiteral("Icon")).toString(), QGuiApplication::desktopFileName());
        QVERIFY(!QApplication::windowIcon().isNull());
    }

    // What goes from an assembled program folder: what the build made, never what a run wrote
    // there; the game's folder apart, for the program's own package.
    void programFolderFiles_data()
    {
        // Each path needs its file in the list of installRulesFolder() as well. A "none" row
        // without one would pass without testing anything, as a file that was never there can't be
        // installed.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("part"); // data, game or none
        const auto row = [](const char *path, const char *part) {
            QTest::newRow(path) << QString::fromUtf8(path) << QString::fromLatin1(part);
        };
        row("LICENSE", "data");
        row("daktilon", "none");
        row("Sys/upr1.up", "data");
        row("Sys/Error.wav", "data");
        row("Sys/Img1.jpg", "data");
        row("Sys/sys.ini", "none");
        row("Sys/st1.st", "none");
        row("Sys/Usr.rhp", "none");
        row("Sys/LBox1.rh", "none");
        row("Sys/keystats.txt", "none");
        row("Sys/daktilon.lock", "none");
        row("Sys/Петя/sys.ini", "none");
        // Error.wav is installed from Sys itself, yet the same name inside a pupil's folder must
        // stay behind: the place decides, not the name alone.
        row("Sys/Петя/Error.wav", "none");
        row("HELP/index.html", "data");
        // This page is in the assembled folder but not among the source files, unlike index.html
        // above; the text file with a space in its name, further down, is the same case.
        row("HELP/removed.html", "none");
        row("Txt/Пословицы.txt", "data");
        row("Txt/my text.txt", "none");
        row("Dic/En-Ru-Lexaru.dsl", "data");
        row("Dic/RTF/AB/about.rtf", "none");
        row("Dic/Image/cat.jpg", "none");
        row("Words/а/абв.wav", "data");
        row("Morse/A.wav", "data");
        // The game's files must turn up in the game part and be absent from the data part.
        row("Tirogon/Tirogon", "game");
        row("Tirogon/sounds/shot.wav", "game");
    }

    void programFolderFiles()
    {
        QFETCH(QString, path);
        QFETCH(QString, part);
        // Both parts are looked at for every path, so a file in the wrong part fails as surely as
        // a missing one. For "none" the right side is false both times, and the file may be in
        // neither.
        for (const QString &which : { QStringLiteral("data"), QStringLiteral("game") })
            QCOMPARE(QFileInfo::exists(m_rules.filePath(which + u'/' + path)), which == part);
        // A file the build copies from data/program is taken from there.
        if (part != QStringLiteral("none") && QFileInfo::exists(m_rules.filePath(QStringLiteral("source/") + path))) {
            // The assembled copy holds "changed by a run" and the source one "shipped", so the
            // bytes tell which of the two was installed.
            QFile installed(m_rules.filePath(part + u'/' + path));
            QVERIFY(installed.open(QIODevice::ReadOnly));
            QCOMPARE(installed.readAll(), QByteArray("shipped"));
        }
    }

    void desktopFilesValidate()
    {
        QString output;
        const QString share = m_prefix.filePath(QStringLiteral("share"));
        QCOMPARE(run(QStringLiteral("desktop-file-validate"), { share + QStringLiteral("/applications/ru.daktilon.Daktilon.desktop") }, &output), 0);
        // The validator can print warnings or hints and still exit with 0, so its output has to be
        // empty too.
        QVERIFY2(output.trimmed().isEmpty(), qPrintable(output));
        // With --no-net the check does not reach out to the web addresses in the metadata, so it
        // also works without a connection.
        QVERIFY2(run(QStringLiteral("appstreamcli"), { QStringLiteral("validate"), QStringLiteral("--no-net"),
                                                       share + QStringLiteral("/metainfo/ru.daktilon.Daktilon.metainfo.xml") },
                     &output)
                     == 0,
                 qPrintable(output));
        for (const QString &icon : { QStringLiteral("scalable/apps/ru.daktilon.Daktilon.svg"), QStringLiteral("48x48/apps/ru.daktilon.Daktilon.png"),
                                     QStringLiteral("256x256/apps/ru.daktilon.Daktilon.png") })
            QVERIFY2(QFileInfo::exists(share + QStringLiteral("/icons/hicolor/") + icon), qPrintable(icon));
    }

    // The installed executable starts by itself (its own folder found from bin/) and stays up.
    void installedExecutableStarts()
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the program open its window on a machine without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.path());
        p.setProcessEnvironment(env);
        p.start(m_prefix.filePath(QStringLiteral("bin/daktilon")));
        QVERIFY(p.waitForStarted());
        // Here a timeout is the success: waitForFinished() returns false while the program is
        // still running after 2 s. An earlier exit fails the test and prints what the program
        // wrote to its error output.
        QVERIFY2(!p.waitForFinished(2000), qPrintable(QString::fromUtf8(p.readAllStandardError())));
        // The program would run on by itself, so it is killed, and then waited for, so that the
        // QProcess is not destroyed with a live process.
        p.kill();
        p.waitForFinished();
        QVERIFY(QFileInfo::exists(m_home.filePath(QStringLiteral("daktilon/Sys"))));
    }

    // The game lies where the game button looks for it and finds the folders the tutor uses.
    void theGameIsInstalledInTheProgramFolder()
    {
        const QString game = m_prefix.filePath(QStringLiteral("share/daktilon/Tirogon/Tirogon"));
        QVERIFY(QFileInfo(game).isExecutable());
        // The game starts from its own folder, one level below the program folder, and must still
        // arrive at the same root and user folder that sessionGoesToTheUsersFolder() expects for
        // bin/.
        const ProgramFolder folder = ProgramFolder::forCompanionIn(QFileInfo(game).absolutePath());
        QCOMPARE(folder.root(), m_prefix.filePath(QStringLiteral("share/daktilon")));
        QCOMPARE(folder.userRoot(), m_home.filePath(QStringLiteral("daktilon")));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.path());
        p.setProcessEnvironment(env);
        p.start(game);
        QVERIFY(p.waitForStarted());
        QVERIFY2(!p.waitForFinished(2000), qPrintable(QString::fromUtf8(p.readAllStandardError())));
        p.kill();
        p.waitForFinished();
    }

    void sessionGoesToTheUsersFolder()
    {
        // Taken before the first window exists, so that whatever the session writes into the
        // installed folder shows in the comparison further down.
        const QByteArray installedBefore = folderDigest(m_prefix.filePath(QStringLiteral("share/daktilon")));
        const ProgramFolder folder = ProgramFolder::forExecutableIn(m_prefix.filePath(QStringLiteral("bin")));
        QCOMPARE(folder.root(), m_prefix.filePath(QStringLiteral("share/daktilon")));
        QCOMPARE(folder.userRoot(), m_home.filePath(QStringLiteral("daktilon")));

        AppFixture f;
        // Both starts get their services from here: those of the fixture, with the folder replaced
        // by the installed one.
        auto services = [&] {
            AppServices s = f.services();
            s.folder = folder;
            return s;
        };
        f.window = std::make_unique<MainWindow>(services());
        MainWindow *w = f.window.get();
        w->show();
        QVERIFY(w->statusText().contains(m_home.filePath(QStringLiteral("daktilon/Sys"))));
        part<TextOptions>(w).wordOrderAction()->setChecked(true);
        exercisePageOf(w)->setSelectedIndex(0);
        w->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        const QString hint = executionPageOf(w)->hintEdit()->toPlainText();
        // Sections 0 to 5 are the first six words of the hint, typed without a mistake; the added
        // space ends the sixth.
        f.typeTimed(hint.section(QLatin1Char(' '), 0, 5) + QLatin1Char(' '), 200);
        w->findChild<QPushButton *>(QStringLiteral("BitBtn4"))->click();
        const int rows = results(part<StatsTable>(w));
        // Exactly one result, as the user's folder held none before this session.
        QCOMPARE(rows, 1);
        // Saved explicitly, because reset() destroys the window without going through close().
        QVERIFY(w->saveSettings());
        // The first window has to be gone before the second is built; assigning straight over it
        // would construct the new one while the old one still lived. With it gone, the rows
        // counted later come from the files.
        f.window.reset();

        QCOMPARE(folderDigest(m_prefix.filePath(QStringLiteral("share/daktilon"))), installedBefore);
        const QString own = m_home.filePath(QStringLiteral("daktilon/Sys/"));
        QVERIFY(QFileInfo::exists(own + QStringLiteral("sys.ini")));
        QVERIFY(QFileInfo::exists(own + QStringLiteral("st1.st")));

        // The second start finds the finished exercise in the statistics.
        f.window = std::make_unique<MainWindow>(services());
        f.window->show();
        // The table need not be loaded right after a start, so its page is opened before the rows
        // are counted.
        f.window->showPage(Page::Statistics);
        QCOMPARE(results(part<StatsTable>(f.window.get())), rows);
    }

private:
    // A program folder with a file for each row of programFolderFiles, a pupil's empty folder,
    // and the data/program it was assembled from; installed in both parts by the install script.
    void installRulesFolder()
    {
        QVERIFY(m_rules.isValid());
        // Only three of the assembled files have a source copy; for the other paths
        // programFolderFiles() checks where they went and not what they hold.
        for (const char *file : { "Sys/upr1.up", "HELP/index.html", "Txt/Пословицы.txt" })
            writeFile(m_rules.filePath(QStringLiteral("source/") + QString::fromUtf8(file)), "shipped");
        for (const char *file : { "LICENSE", "daktilon", "Sys/upr1.up", "Sys/Error.wav", "Sys/Img1.jpg", "Sys/sys.ini",
                 "Sys/st1.st", "Sys/Usr.rhp", "Sys/LBox1.rh", "Sys/keystats.txt", "Sys/daktilon.lock",
                 "Sys/Петя/sys.ini", "Sys/Петя/Error.wav", "HELP/index.html", "HELP/removed.html", "Txt/Пословицы.txt",
                 "Txt/my text.txt", "Dic/En-Ru-Lexaru.dsl", "Dic/RTF/AB/about.rtf", "Dic/Image/cat.jpg",
                 "Words/а/абв.wav", "Morse/A.wav", "Tirogon/Tirogon", "Tirogon/sounds/shot.wav" })
            writeFile(m_rules.filePath(QStringLiteral("program/") + QString::fromUtf8(file)), "changed by a run");
        // An empty folder in the input gives the check at the end of the loop something to catch:
        // it must not be carried over into either part.
        QVERIFY(QDir().mkpath(m_rules.filePath(QStringLiteral("program/Sys/Вася"))));
        for (const QString &part : { QStringLiteral("data"), QStringLiteral("game") }) {
            QString output;
            // CMake reads its arguments in order, so the -D definitions have to stand before -P
            // for the script to see them. Each pass installs one part into a folder named after
            // it, where programFolderFiles() looks.
            QVERIFY2(run(QStringLiteral(DK_CMAKE),
                         { QStringLiteral("-DPROGRAM_DIR=") + m_rules.filePath(QStringLiteral("program")),
                             QStringLiteral("-DSOURCE_DIR=") + m_rules.filePath(QStringLiteral("source")),
                             QStringLiteral("-DDESTINATION=") + m_rules.filePath(part), QStringLiteral("-DPART=") + part,
                             QStringLiteral("-P"), QStringLiteral(DK_SOURCE_DIR "/cmake/InstallProgramFolder.cmake") },
                         &output)
                    == 0,
                qPrintable(output));
            QCOMPARE(emptyFolders(m_rules.filePath(part)), QStringList());
        }
    }

    // The installation prefix; its share/daktilon is read-only while the tests run.
    QTemporaryDir m_prefix;
    // Stands in for the user's data folder, both in this process and in the programs it starts.
    QTemporaryDir m_home;
    // Holds four trees: source and program as the script's input, data and game as its results.
    QTemporaryDir m_rules;
};

QTEST_MAIN(TestInstalled)
#include "test_installed.moc"
