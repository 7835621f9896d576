// What the single-instance check costs a first start: the lock taken and the socket
// listening, then both given back, in an empty folder on a memory file system, as the
// user's runtime folder is (/run/user/UID).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "app/single_instance.h"

namespace {

void BM_FirstStartTakesLockAndListens(benchmark::State& state) {
    const QString shm = QStringLiteral("/dev/shm");
    QTemporaryDir folder((QDir(shm).exists() ? shm : QDir::tempPath()) +
                         QStringLiteral("/kalvero0-bench-XXXXXX"));
    for (auto _ : state) {
        SingleInstance instance(folder.path(), QStringLiteral("bench.kalvero0.Instance"));
        benchmark::DoNotOptimize(instance.Start());
    }
}
BENCHMARK(BM_FirstStartTakesLockAndListens)->Unit(benchmark::kMicrosecond);

}  // namespace
