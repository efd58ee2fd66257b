// The few facts the help pages state, checked against the program as it is built: a page that says
// what the program does not do is a fault like any other.
#include "AppFixture.h"
#include "about/AboutTexts.h"
#include "game/GameLauncher.h"
#include "keystats/WeakKeysText.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

namespace {

// The program folder the build assembled.
QString programFolder()
{
    return qEnvironmentVariable("DAKTILON_PROGRAM_DIR");
}

// A page's text as the help window shows it, with the lines of its source joined.
QString pageText(const QString &name)
{
    QFile file(programFolder() + QStringLiteral("/HELP/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(file.readAll()));
    return doc.toPlainText().replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

} // namespace

class TestHelpFacts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(QFileInfo(programFolder() + QStringLiteral("/HELP")).isDir()); }

    // "Лицензионное соглашение": the licence the page names is the one the program shows.
    void licence()
    {
        const QString page = pageText(QStringLiteral("lic.html"));
        QVERIFY(page.contains(QStringLiteral("GNU General Public License (GNU GPL) версии 3")));
        QVERIFY(page.contains(QStringLiteral("в файле LICENSE в папке программы")));
        const QString shown = about::licenceText(programFolder() + QStringLiteral("/LICENSE"));
        QVERIFY(shown.trimmed().startsWith(QStringLiteral("GNU GENERAL PUBLIC LICENSE")));
        QVERIFY(shown.contains(QStringLiteral("Version 3, 29 June 2007")));
    }

    // "Упражнение": an English exercise, as the shipped 51, starts under English.
    void englishExerciseStartsUnderEnglish()
    {
        QVERIFY(pageText(QStringLiteral("rUpr.html"))
                    .contains(QStringLiteral("с английским (например, 51) — с английского")));
        AppFixture f;
        QFile shipped(programFolder() + QStringLiteral("/Sys/upr51.up"));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        f.folder.write(QStringLiteral("Sys/upr51.up"), shipped.readAll());
        MainWindow *w = f.open();
        exercisePageOf(w)->setSelectedIndex(50);
        w->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        QCOMPARE(part<ExerciseRunner>(w).runningExercise(), 51);
        QCOMPARE(f.keyboard.active(), KeyboardLayout::Language::English);
    }

    // "По клавишам": the drill's size and the name its results are stored under.
    void weakKeysDrill()
    {
        const QString page = pageText(QStringLiteral("rStat_keys.html"));
        QVERIFY(page.contains(QStringLiteral("из 60 слов")));
        QVERIFY(page.contains(QStringLiteral("под названием «%1»").arg(weakkeys::exerciseName())));
        const QString drill = weakkeys::drillText({ QStringLiteral("ель"), QStringLiteral("лес") });
        QCOMPARE(drill.split(QLatin1Char(' '), Qt::SkipEmptyParts).size(), 60);
    }

    // "Игра" and "Что нового": the game is the file the page names, and it is there.
    void theGame()
    {
        const QString relative = QStringLiteral("Tirogon/Tirogon");
        QVERIFY(pageText(QStringLiteral("rGame.html")).contains(QStringLiteral("файл ") + relative));
        QVERIFY(pageText(QStringLiteral("vers.html")).contains(QStringLiteral("кнопка «Тирогон» запускает")));
        const GameLauncher launcher(nullptr, nullptr, ProgramFolder(programFolder()));
        QCOMPARE(launcher.programPath(), programFolder() + QLatin1Char('/') + relative);
        QVERIFY(QFileInfo(launcher.programPath()).isExecutable());
    }

    // "Что нового": an installed program keeps the pupils' data in the user's own folder, and says
    // so on the status line at the start.
    void installedDataFolder()
    {
        QVERIFY(pageText(QStringLiteral("vers.html")).contains(QStringLiteral("~/.local/share/daktilon")));
        QTemporaryDir prefix;
        QTemporaryDir home;
        for (const char *file : { "bin/daktilon", "share/daktilon/Sys/Img1.jpg" }) {
            const QString path = prefix.filePath(QString::fromLatin1(file));
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            QFile touched(path);
            QVERIFY(touched.open(QIODevice::WriteOnly));
        }
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldData = qgetenv("XDG_DATA_HOME");
        qputenv("HOME", home.path().toLocal8Bit());
        qunsetenv("XDG_DATA_HOME");
        const ProgramFolder installed
            = ProgramFolder::forExecutableIn(prefix.filePath(QStringLiteral("bin")));
        qputenv("HOME", oldHome);
        if (!oldData.isEmpty())
            qputenv("XDG_DATA_HOME", oldData);
        QCOMPARE(installed.userRoot(), home.filePath(QStringLiteral(".local/share/daktilon")));

        AppFixture f;
        AppServices s = f.services();
        s.folder = installed;
        f.window = std::make_unique<MainWindow>(s);
        f.window->show();
        QVERIFY(f.window->statusText().startsWith(QStringLiteral("Данные ученика: ")));
        QVERIFY(f.window->statusText().endsWith(QStringLiteral(".local/share/daktilon/Sys")));
    }
};

QTEST_MAIN(TestHelpFacts)
#include "test_help_facts.moc"
