#include "platform/DataFolderLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSocketNotifier>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr char frontRequest[] = "front\n";
constexpr qsizetype frontRequestSize = sizeof frontRequest - 1;

// A running holder keeps its lock file locked (flock and fcntl), and a lock file is removed only
// when that lock can be taken: however old, the file of a running copy is never taken over. A
// holder on this machine that is gone is seen at once by its process id. The age decides only for
// a file whose writer cannot be asked: one written on another machine, or left empty by a power cut.
constexpr std::chrono::seconds staleAfter { 30 };

QString canonicalFolder(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
}

// A name in the abstract namespace of Unix sockets: nothing on disk, so nothing is left behind
// by a copy that is killed, and the kernel frees it with the process.
socklen_t socketAddress(const QString &name, sockaddr_un *address)
{
    const QByteArray encoded = name.toLatin1();
    *address = {};
    address->sun_family = AF_UNIX;
    const size_t length = qMin(size_t(encoded.size()), sizeof address->sun_path - 1);
    std::memcpy(address->sun_path + 1, encoded.constData(), length);
    return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + length);
}

} // namespace

DataFolderLock::DataFolderLock(QObject *parent)
    : QObject(parent)
{ }

DataFolderLock::~DataFolderLock()
{
    release();
}

QString DataFolderLock::socketName(const QString &folder)
{
    const QByteArray digest
        = QCryptographicHash::hash(canonicalFolder(folder).toUtf8(), QCryptographicHash::Sha256)
              .toHex()
              .left(24);
    return QStringLiteral("daktilon-%1-%2").arg(uint(::getuid())).arg(QString::fromLatin1(digest));
}

DataFolderLock::Result DataFolderLock::acquire(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return Failed;
    const QString canonical = canonicalFolder(folder);
    if (m_lock && canonical == m_folder)
        return Acquired;

    auto lock = std::make_unique<QLockFile>(canonical + u'/' + lockFileName());
    lock->setStaleLockTime(staleAfter);
    if (!lock->tryLock(0))
        return lock->error() == QLockFile::LockFailedError ? HeldByOther : Failed;

    release();
    m_lock = std::move(lock);
    m_folder = canonical;
    const QString name = socketName(canonical);
    if (!listen(name)) // The folder is still ours; another start just cannot bring this copy to the front.
        qWarning("DataFolderLock: cannot listen on %s: %s", qPrintable(name), strerror(errno));
    return Acquired;
}

bool DataFolderLock::listen(const QString &name)
{
    sockaddr_un address;
    const socklen_t length = socketAddress(name, &address);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), length) != 0 || ::listen(fd, 8) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    m_listener = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_listener, &QSocketNotifier::activated, this, &DataFolderLock::acceptRequests);
    return true;
}

void DataFolderLock::release()
{
    while (!m_connections.isEmpty())
        closeConnection(m_connections.constBegin().key());
    if (m_listener) {
        const int fd = int(m_listener->socket());
        delete m_listener;
        m_listener = nullptr;
        ::close(fd);
    }
    m_lock.reset();
    m_folder.clear();
}

bool DataFolderLock::askToFront(const QString &folder)
{
    sockaddr_un address;
    const socklen_t length = socketAddress(socketName(folder), &address);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // A Unix socket connects at once or not at all; a request this short fits its buffer.
    const bool sent = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), length) == 0
        && ::send(fd, frontRequest, size_t(frontRequestSize), MSG_NOSIGNAL) == frontRequestSize;
    ::close(fd);
    return sent;
}

void DataFolderLock::acceptRequests()
{
    for (;;) {
        const int fd = ::accept4(int(m_listener->socket()), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        // Any account may reach a name in the abstract namespace; only the user's own starts count.
        ucred peer = {};
        socklen_t peerSize = sizeof peer;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &peerSize) != 0 || peer.uid != ::getuid()) {
            ::close(fd);
            continue;
        }
        auto *connection = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        m_connections.insert(connection, QByteArray());
        connect(
            connection, &QSocketNotifier::activated, this, [this, connection] { readRequest(connection); });
    }
}

void DataFolderLock::readRequest(QSocketNotifier *connection)
{
    const auto open = m_connections.find(connection);
    if (open == m_connections.end())
        return;
    QByteArray &request = *open;
    char bytes[frontRequestSize + 1];
    const ssize_t count = ::read(int(connection->socket()), bytes, sizeof bytes);
    if (count < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (count > 0) {
        request.append(bytes, count);
        // Wait for the rest of a line, unless it is longer than anything we know.
        if (!request.contains('\n') && request.size() <= frontRequestSize)
            return;
    }
    const bool front = request == frontRequest;
    closeConnection(connection);
    if (front)
        Q_EMIT frontRequested();
}

void DataFolderLock::closeConnection(QSocketNotifier *connection)
{
    m_connections.remove(connection);
    connection->setEnabled(false);
    ::close(int(connection->socket()));
    connection->deleteLater();
}
