#pragma once
// One window per user: the first start holds a lock file and listens on a local
// socket, both in the user's runtime folder; a later start finds the lock held and
// asks the first, through the socket, to bring its window to the front. A lock left
// by a run that crashed names a process that is gone, and is taken over.
#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;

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
    void Answer();

    QLockFile lock_;
    QString serverName_;
    std::unique_ptr<QLocalServer> server_;
};
