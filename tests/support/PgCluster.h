#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// A PostgreSQL cluster of a test's own: made by initdb in a temporary folder, listening only on a
// Unix socket in that folder (no network port), password logins only, stopped and removed with
// the object. initdb and the server refuse to run as root, so a test run as root (CI) runs them as
// "nobody", whose folder the cluster's then is. Passwords reach libpq through a .pgpass file of the
// test's own (PGPASSFILE), as the program's users keep theirs. With DK_KEEP_PG set, the folder (the
// server's log in pg/log) is kept for a look after the test.
class PgCluster
{
public:
    static QString superuser() { return QStringLiteral("dkadmin"); }

    ~PgCluster() { stop(); }

    // Makes and starts the cluster; false, with the reason, where PostgreSQL cannot run here.
    bool start(QString *problem)
    {
        m_bin = binFolder();
        if (m_bin.isEmpty())
            return fail(problem, QStringLiteral("no PostgreSQL server binaries (initdb, pg_ctl)"));
        if (!m_dir.isValid())
            return fail(problem, QStringLiteral("no temporary folder"));
        m_dir.setAutoRemove(!qEnvironmentVariableIsSet("DK_KEEP_PG"));
        if (geteuid() == 0) {
            const passwd *pw = getpwnam("nobody");
            if (!pw)
                return fail(problem, QStringLiteral("running as root and there is no user nobody"));
            m_uid = pw->pw_uid;
            m_gid = pw->pw_gid;
            // nobody passes through the folder to its own part of it.
            ::chmod(QFile::encodeName(m_dir.path()).constData(), 0711);
        }
        QDir().mkpath(folder());
        const QString pwfile = folder() + QStringLiteral("/pw");
        writeFile(pwfile, m_password.toUtf8());
        if (geteuid() == 0) {
            for (const QString &path : { folder(), pwfile })
                ::chown(QFile::encodeName(path).constData(), m_uid, m_gid);
        }
        if (!run(QStringLiteral("initdb"),
                { QStringLiteral("-D"), dataFolder(), QStringLiteral("-U"), superuser(),
                    QStringLiteral("--pwfile=") + pwfile, QStringLiteral("-A"), QStringLiteral("scram-sha-256"),
                    QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--no-locale"),
                    QStringLiteral("--no-sync"), QStringLiteral("--no-instructions") },
                problem))
            return false;
        QFile::remove(pwfile);
        setPasswords({});
        return startServer(problem);
    }

    bool startServer(QString *problem = nullptr)
    {
        if (!run(QStringLiteral("pg_ctl"),
                { QStringLiteral("-D"), dataFolder(), QStringLiteral("-l"), logFile(), QStringLiteral("-w"),
                    QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("-o"),
                    QStringLiteral("-c listen_addresses= -k %1 -p %2 -F -c shared_buffers=16MB")
                        .arg(folder())
                        .arg(port()),
                    QStringLiteral("start") },
                problem))
            return false;
        m_running = true;
        return true;
    }

    // immediate: as a crash or a power cut, the clients' connections cut at once.
    bool stopServer(bool immediate, QString *problem = nullptr)
    {
        if (!m_running)
            return true;
        m_running = false;
        return run(QStringLiteral("pg_ctl"),
            { QStringLiteral("-D"), dataFolder(), QStringLiteral("-m"),
                immediate ? QStringLiteral("immediate") : QStringLiteral("fast"), QStringLiteral("-w"),
                QStringLiteral("stop") },
            problem);
    }

    void stop() { stopServer(true); }

    bool isRunning() const { return m_running; }
    QString folder() const { return m_dir.path() + QStringLiteral("/pg"); }
    int port() const { return 5432; }
    QString superuserPassword() const { return m_password; }

    // A libpq connection string to a database of this cluster as a role; the password comes from
    // the pass file.
    QString connection(const QString &database, const QString &user) const
    {
        return QStringLiteral("host=%1 port=%2 dbname=%3 user=%4").arg(folder()).arg(port()).arg(database, user);
    }

    // The pass file libpq reads in this process and its children: the superuser's password and these.
    void setPasswords(const QMap<QString, QString> &passwords)
    {
        QByteArray lines = QStringLiteral("*:*:*:%1:%2\n").arg(superuser(), m_password).toUtf8();
        for (auto it = passwords.begin(); it != passwords.end(); ++it)
            lines += QStringLiteral("*:*:*:%1:%2\n").arg(it.key(), it.value()).toUtf8();
        const QString path = m_dir.path() + QStringLiteral("/pgpass");
        writeFile(path, lines);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        qputenv("PGPASSFILE", QFile::encodeName(path));
    }

    QString log() const
    {
        QFile file(logFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    static QString binFolder()
    {
        // Debian keeps each version's server programs apart; the newest one.
        QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        std::sort(versions.begin(), versions.end(),
            [](const QString &a, const QString &b) { return a.toDouble() > b.toDouble(); });
        for (const QString &v : versions) {
            const QString bin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(v);
            if (QFile::exists(bin + QStringLiteral("/initdb")) && QFile::exists(bin + QStringLiteral("/pg_ctl")))
                return bin;
        }
        const QString initdb = QStandardPaths::findExecutable(QStringLiteral("initdb"));
        return initdb.isEmpty() ? QString() : QFileInfo(initdb).absolutePath();
    }

    static bool fail(QString *problem, const QString &why)
    {
        if (problem)
            *problem = why;
        return false;
    }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    }

    QString dataFolder() const { return folder() + QStringLiteral("/data"); }
    QString logFile() const { return folder() + QStringLiteral("/log"); }

    bool run(const QString &program, const QStringList &arguments, QString *problem)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString &name : env.keys()) {
            if (name.startsWith(QLatin1String("PG")))
                env.remove(name);
        }
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(folder());
        if (geteuid() == 0) {
            const uid_t uid = m_uid;
            const gid_t gid = m_gid;
            process.setChildProcessModifier([uid, gid] {
                if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
                    _exit(126);
            });
        }
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(m_bin + QLatin1Char('/') + program, arguments);
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0) {
            return fail(problem,
                QStringLiteral("%1 failed: %2\n%3").arg(program, QString::fromLocal8Bit(process.readAll()), log().right(3000)));
        }
        return true;
    }

    QTemporaryDir m_dir { QStringLiteral("/tmp/daktilon-pg-XXXXXX") };
    QString m_bin;
    QString m_password = QStringLiteral("admin-secret");
    uid_t m_uid = 0;
    gid_t m_gid = 0;
    bool m_running = false;
};
