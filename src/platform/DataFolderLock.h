#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

class QLockFile;
class QSocketNotifier;

// One running copy per data folder: two copies writing the same files at their end would lose
// one copy's results.
//
// The copy working on a folder holds its lock, the file "daktilon.lock" inside it, which names the
// holder's process, so a lock left by a copy that was killed or crashed is taken over at the next
// start. The holder also listens on a local socket named after the folder and the user (two
// accounts never meet), where another start on the folder asks it to come to the front.
//
// At start the program takes the lock of its data folder before any window is made. Choosing a
// pupil moves the lock to the pupil's folder:
//
//     switch (lock.acquire(pupilFolder)) {
//     case DataFolderLock::Acquired:    // the pupil's folder is held; the old one is free
//     case DataFolderLock::HeldByOther: // another running copy works on it: refuse the pupil
//     case DataFolderLock::Failed:      // no lock file can be made there (a read-only folder)
//     }
//
// A refused move keeps the old folder held.
//
// The socket is a plain Unix one in the abstract namespace, not QLocalServer: Qt Network would
// bring eleven more libraries (Kerberos, a proxy resolver, brotli…) into every start, about 8 ms
// on the development machine, and its socket files outlive a killed copy.
class DataFolderLock : public QObject
{
    Q_OBJECT
public:
    enum Result { Acquired, HeldByOther, Failed };

    explicit DataFolderLock(QObject *parent = nullptr);
    // Releases the folder held.
    ~DataFolderLock() override;

    // Takes the lock of `folder` (made when missing). While another folder is held this is a move:
    // the new one is taken first and only then the old one given up; on failure the old one stays
    // held. Taking the folder already held changes nothing.
    Result acquire(const QString &folder);
    void release();
    bool isHeld() const { return m_lock != nullptr; }
    // The folder held (its canonical path), empty while none.
    QString folder() const { return m_folder; }

    // Asks the copy that holds `folder` to come to the front; never waits. True once the request
    // is sent; false when no copy listens for it (none runs, or one is still starting: try again).
    static bool askToFront(const QString &folder);

    static QString lockFileName() { return QStringLiteral("daktilon.lock"); }
    // The socket the holder of `folder` listens on: the user's id and a digest of the folder's
    // canonical path.
    static QString socketName(const QString &folder);

Q_SIGNALS:
    // Another start on the held folder asked this copy to come to the front.
    void frontRequested();

private:
    bool listen(const QString &name);
    void acceptRequests();
    void readRequest(QSocketNotifier *connection);
    void closeConnection(QSocketNotifier *connection);

    std::unique_ptr<QLockFile> m_lock;
    QString m_folder;
    QSocketNotifier *m_listener = nullptr;
    // Each open request and what it has sent so far.
    QHash<QSocketNotifier *, QByteArray> m_connections;
};
