#include "app/single_instance.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace {

const QByteArray kRaise = "raise\n";
const QByteArray kDone = "done\n";

// The socket's address, or nothing when its path does not fit in one.
std::optional<sockaddr_un> Address(const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (encoded.isEmpty() || encoded.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return std::nullopt;
    std::memcpy(address.sun_path, encoded.constData(), static_cast<size_t>(encoded.size()));
    return address;
}

// Waits until `fd` is ready for `events` or the deadline passes.
bool WaitFor(int fd, short events, const QDeadlineTimer& deadline) {
    for (;;) {
        pollfd p{fd, events, 0};
        const int r = poll(&p, 1, static_cast<int>(std::max<qint64>(0, deadline.remainingTime())));
        if (r > 0) return true;
        if (r == 0 || errno != EINTR) return false;
    }
}

}  // namespace

// A second start being answered: what it has sent so far.
struct SingleInstance::Client {
    int fd = -1;
    QSocketNotifier* notifier = nullptr;  // a child of the server's notifier
    QByteArray received;
};

SingleInstance::SingleInstance(const QString& folder, const QString& id)
    : lock_(folder.isEmpty() ? QString() : QDir(folder).filePath(id + QStringLiteral(".lock"))),
      serverName_(folder.isEmpty() ? QString()
                                   : QDir(folder).filePath(id + QStringLiteral(".socket"))) {}

SingleInstance::~SingleInstance() {
    for (const std::unique_ptr<Client>& client : clients_) {
        client->notifier->setEnabled(false);
        close(client->fd);
    }
    if (server_ >= 0) {
        serverNotifier_.reset();  // and the clients' notifiers with it
        close(server_);
        QFile::remove(serverName_);
    }
}

QString SingleInstance::RuntimeFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

SingleInstance::Role SingleInstance::Start() {
    if (serverName_.isEmpty()) return Role::Alone;
    // A lock is never stale by age: only when the process it names is gone.
    lock_.setStaleLockTime(0);
    if (!lock_.tryLock(0))
        return lock_.error() == QLockFile::LockFailedError ? Role::Second : Role::Alone;
    Listen();
    return Role::First;
}

void SingleInstance::Listen() {
    const std::optional<sockaddr_un> address = Address(serverName_);
    if (!address) return;
    // The socket of a run that crashed is still there; the lock says it is ours now.
    QFile::remove(serverName_);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
        close(fd);
        return;
    }
    // Only the user may ask (the runtime folder is the user's alone too).
    chmod(address->sun_path, S_IRUSR | S_IWUSR);
    if (listen(fd, 8) != 0) {
        close(fd);
        QFile::remove(serverName_);
        return;
    }
    server_ = fd;
    serverNotifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(serverNotifier_.get(), &QSocketNotifier::activated, serverNotifier_.get(),
                     [this] { Accept(); });
}

void SingleInstance::Accept() {
    for (;;) {
        const int fd = accept4(server_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR) continue;
            return;  // none left (or a failed connection, which is the asker's)
        }
        auto client = std::make_unique<Client>();
        client->fd = fd;
        client->notifier = new QSocketNotifier(fd, QSocketNotifier::Read, serverNotifier_.get());
        Client* c = client.get();
        QObject::connect(c->notifier, &QSocketNotifier::activated, c->notifier,
                         [this, c] { Read(*c); });
        clients_.push_back(std::move(client));
    }
}

void SingleInstance::Read(Client& client) {
    char buffer[64];
    for (;;) {
        const ssize_t n = recv(client.fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            client.received.append(buffer, n);
            if (client.received.size() > 256) break;  // no request is that long
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!client.received.contains('\n')) return;  // the rest is on its way
            break;
        }
        break;  // the asker has gone
    }
    const qsizetype end = client.received.indexOf('\n');
    if (end >= 0) {
        if (client.received.left(end + 1) == kRaise && onRaise) onRaise();
        // The asker waits for the answer; one that has gone gets no signal for it.
        (void)send(client.fd, kDone.constData(), static_cast<size_t>(kDone.size()), MSG_NOSIGNAL);
    }
    Drop(client);
}

void SingleInstance::Drop(Client& client) {
    const auto it = std::find_if(clients_.begin(), clients_.end(),
                                 [&client](const auto& c) { return c.get() == &client; });
    if (it == clients_.end()) return;
    std::unique_ptr<Client> gone = std::move(*it);
    clients_.erase(it);
    gone->notifier->setEnabled(false);
    close(gone->fd);
    // The notifier may be the one whose signal is running.
    gone->notifier->deleteLater();
}

bool SingleInstance::RaiseFirst(int timeoutMs) {
    const std::optional<sockaddr_un> address = Address(serverName_);
    if (!address) return false;
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // Non-blocking, so that a first start that does not accept cannot hold this one.
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        if (connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
            close(fd);
            // The first start has the lock but does not listen yet (or is busy).
            QThread::msleep(50);
            continue;
        }
        bool answered = false;
        if (WaitFor(fd, POLLOUT, deadline) &&
            send(fd, kRaise.constData(), static_cast<size_t>(kRaise.size()), MSG_NOSIGNAL) ==
                kRaise.size()) {
            QByteArray reply;
            char buffer[16];
            while (!reply.contains('\n') && WaitFor(fd, POLLIN, deadline)) {
                const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                reply.append(buffer, n);
            }
            answered = reply == kDone;
        }
        close(fd);
        return answered;
    }
    return false;
}
