#include "app/single_instance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace {

const QByteArray kRaise = "raise\n";
const QByteArray kDone = "done\n";

}  // namespace

SingleInstance::SingleInstance(const QString& folder, const QString& id)
    : lock_(folder.isEmpty() ? QString() : QDir(folder).filePath(id + QStringLiteral(".lock"))),
      serverName_(folder.isEmpty() ? QString()
                                   : QDir(folder).filePath(id + QStringLiteral(".socket"))) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::RuntimeFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

SingleInstance::Role SingleInstance::Start() {
    if (serverName_.isEmpty()) return Role::Alone;
    // A lock is never stale by age: only when the process it names is gone.
    lock_.setStaleLockTime(0);
    if (!lock_.tryLock(0))
        return lock_.error() == QLockFile::LockFailedError ? Role::Second : Role::Alone;
    // The socket of a run that crashed is still there; the lock says it is ours now.
    QLocalServer::removeServer(serverName_);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(),
                     [this] { Answer(); });
    server_->listen(serverName_);
    return Role::First;
}

void SingleInstance::Answer() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            if (!socket->canReadLine()) return;
            if (socket->readLine() == kRaise && onRaise) onRaise();
            socket->write(kDone);
            socket->flush();
            socket->disconnectFromServer();
        });
    }
}

bool SingleInstance::RaiseFirst(int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(serverName_);
        if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) {
            // The first start has the lock but does not listen yet.
            QThread::msleep(50);
            continue;
        }
        socket.write(kRaise);
        if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) return false;
        while (!socket.canReadLine())
            if (!socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) return false;
        return socket.readLine() == kDone;
    }
    return false;
}
