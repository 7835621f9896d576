// One window per user: the lock, the request to the first start, a stale lock.
#include "app/single_instance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <atomic>
#include <cstring>
#include <thread>

namespace {

const QString kId = QStringLiteral("test.kalvero0.Instance");

// Runs the event loop until `done` or the deadline.
template <class Done>
bool SpinUntil(Done done, int ms = 5000) {
    const QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

TEST(SingleInstance, SecondStartAsksTheFirstToRaiseItsWindow) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SingleInstance first(folder.path(), kId);
    ASSERT_EQ(first.Start(), SingleInstance::Role::First);
    int raised = 0;
    first.onRaise = [&raised] { ++raised; };

    SingleInstance second(folder.path(), kId);
    ASSERT_EQ(second.Start(), SingleInstance::Role::Second);
    // The second start blocks on its socket; the first answers from its event loop.
    std::atomic<int> answered = -1;
    std::thread asking([&] { answered = second.RaiseFirst(5000) ? 1 : 0; });
    EXPECT_TRUE(SpinUntil([&] { return answered != -1; }));
    asking.join();
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(raised, 1);
}

// Another program on the socket, silent or saying something else, neither raises the
// window nor keeps the first from answering a real second start.
TEST(SingleInstance, OtherTalkOnTheSocketRaisesNothingAndHoldsNoOneUp) {
    QTemporaryDir folder;
    SingleInstance first(folder.path(), kId);
    ASSERT_EQ(first.Start(), SingleInstance::Role::First);
    int raised = 0;
    first.onRaise = [&raised] { ++raised; };
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(QDir(folder.path()).filePath(kId + ".socket"));
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    auto connected = [&address] {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        EXPECT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        return fd;
    };
    const int silent = connected();
    const int partial = connected();
    ASSERT_EQ(write(partial, "rai", 3), 3);
    const int other = connected();
    ASSERT_EQ(write(other, "hello\n", 6), 6);
    const int gone = connected();
    close(gone);

    SingleInstance second(folder.path(), kId);
    ASSERT_EQ(second.Start(), SingleInstance::Role::Second);
    std::atomic<int> answered = -1;
    std::thread asking([&] { answered = second.RaiseFirst(5000) ? 1 : 0; });
    EXPECT_TRUE(SpinUntil([&] { return answered != -1; }));
    asking.join();
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(raised, 1);
    // The one that said something else is answered and let go.
    char reply[16] = {};
    EXPECT_EQ(read(other, reply, sizeof reply), 5);
    EXPECT_STREQ(reply, "done\n");
    for (const int fd : {silent, partial, other}) close(fd);
}

TEST(SingleInstance, TheLockIsFreeAgainAfterTheFirstEnds) {
    QTemporaryDir folder;
    {
        SingleInstance first(folder.path(), kId);
        ASSERT_EQ(first.Start(), SingleInstance::Role::First);
    }
    SingleInstance next(folder.path(), kId);
    EXPECT_EQ(next.Start(), SingleInstance::Role::First);
    // Nothing is left in the folder but the lock and the socket of the live start.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System),
              QStringList({kId + QStringLiteral(".lock"), kId + QStringLiteral(".socket")}));
}

TEST(SingleInstance, AStaleLockFromACrashedRunDoesNotBlock) {
    QTemporaryDir folder;
    const QString lockPath = QDir(folder.path()).filePath(kId + QStringLiteral(".lock"));
    // A run that takes the lock and dies without unlocking, leaving its socket too.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        QLockFile lock(lockPath);
        QFile socket(QDir(folder.path()).filePath(kId + QStringLiteral(".socket")));
        _exit(lock.tryLock(0) && socket.open(QIODevice::WriteOnly) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFile::exists(lockPath));

    SingleInstance start(folder.path(), kId);
    EXPECT_EQ(start.Start(), SingleInstance::Role::First);
    // And it listens: a later start reaches it.
    int raised = 0;
    start.onRaise = [&raised] { ++raised; };
    SingleInstance later(folder.path(), kId);
    ASSERT_EQ(later.Start(), SingleInstance::Role::Second);
    std::atomic<int> answered = -1;
    std::thread asking([&] { answered = later.RaiseFirst(5000) ? 1 : 0; });
    EXPECT_TRUE(SpinUntil([&] { return answered != -1; }));
    asking.join();
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(raised, 1);
}

TEST(SingleInstance, NoRuntimeFolderMeansAStartOnItsOwn) {
    SingleInstance none(QString(), kId);
    EXPECT_EQ(none.Start(), SingleInstance::Role::Alone);
    QTemporaryDir folder;
    SingleInstance missing(QDir(folder.path()).filePath(QStringLiteral("gone")), kId);
    EXPECT_EQ(missing.Start(), SingleInstance::Role::Alone);
}

TEST(SingleInstance, AFirstStartThatDoesNotAnswerIsGivenUpOn) {
    QTemporaryDir folder;
    // The lock is held (by this process) but nobody listens.
    QLockFile held(QDir(folder.path()).filePath(kId + QStringLiteral(".lock")));
    ASSERT_TRUE(held.tryLock(0));
    SingleInstance second(folder.path(), kId);
    ASSERT_EQ(second.Start(), SingleInstance::Role::Second);
    EXPECT_FALSE(second.RaiseFirst(300));
}

}  // namespace
