#pragma once
// One window per user: the first start holds a lock file and listens on a local
// socket, both in the user's runtime folder; a later start finds the lock held and
// asks the first, through the socket, to bring its window to the front. A lock left
// by a run that crashed names a process that is gone, and is taken over. The socket
// is a plain Unix-domain one watched by the event loop, so that a start loads no
// network library for it.
#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;

class SingleInstance {
  public:
    // `folder` holds the lock and the socket, named after `id`.
    SingleInstance(const QString& folder, const QString& id);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    enum class Role {
        First,   // holds the lock and listens
        Second,  // another live start holds the lock
        Alone,   // no lock could be made (no runtime folder, no right to write there)
    };
    Role Start();

    // As the second start: asks the first to bring its window to the front; true
    // once it has answered. Waits for the first to listen if it is still starting.
    bool RaiseFirst(int timeoutMs = 3000);

    // As the first: what a second start's request does (runs on the event loop).
    std::function<void()> onRaise;

    // The user's runtime folder, empty when there is none.
    static QString RuntimeFolder();

  private:
    struct Client;
    void Listen();
    void Accept();
    void Read(Client& client);
    void Drop(Client& client);

    QLockFile lock_;
    QString serverName_;
    int server_ = -1;
    std::unique_ptr<QSocketNotifier> serverNotifier_;
    std::vector<std::unique_ptr<Client>> clients_;
};
