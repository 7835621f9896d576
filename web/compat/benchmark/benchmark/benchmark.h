#pragma once
// The part of Google Benchmark's interface that the engine's benchmarks use, for
// the web build, which has no Google Benchmark: State (its loop, range, iterations,
// SetLabel, SetItemsProcessed), DoNotOptimize, BENCHMARK with DenseRange, Arg and
// Unit, and a main that takes --benchmark_filter and --benchmark_min_time.
// Iterations grow until a run lasts the minimum time; the report is the mean.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace benchmark {

enum TimeUnit { kNanosecond, kMicrosecond, kMillisecond, kSecond };

namespace internal {
void Escape(const void* p);
}

// Keeps the compiler from dropping the computation of `value`.
template <class T>
inline void DoNotOptimize(T&& value) {
    internal::Escape(&value);
}

class State {
  public:
    State(std::vector<std::int64_t> args, std::int64_t iterations)
        : args_(std::move(args)), iterations_(iterations) {}

    std::int64_t range(std::size_t i = 0) const { return args_.at(i); }
    std::int64_t iterations() const { return iterations_; }
    void SetLabel(const std::string& label) { label_ = label; }
    void SetItemsProcessed(std::int64_t n) { items_ = n; }

    // Unused as a type, as in Google Benchmark: "for (auto _ : state)" gives no warning.
    struct __attribute__((unused)) Value {};
    class Iterator {
      public:
        Iterator(State* state, std::int64_t left) : state_(state), left_(left) {}
        Value operator*() const { return {}; }
        Iterator& operator++() {
            --left_;
            return *this;
        }
        bool operator!=(const Iterator&) {
            if (left_ > 0) return true;
            state_->Stop();
            return false;
        }

      private:
        State* state_;
        std::int64_t left_;
    };
    Iterator begin() {
        start_ = std::chrono::steady_clock::now();
        return Iterator(this, iterations_);
    }
    Iterator end() { return Iterator(this, 0); }

    // What the run measured, for the main.
    double seconds() const { return seconds_; }
    const std::string& label() const { return label_; }
    std::int64_t items() const { return items_; }

  private:
    void Stop() {
        seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    std::vector<std::int64_t> args_;
    std::int64_t iterations_;
    std::chrono::steady_clock::time_point start_;
    double seconds_ = 0;
    std::string label_;
    std::int64_t items_ = 0;
};

namespace internal {

class Benchmark {
  public:
    Benchmark(std::string name, void (*fn)(State&)) : name_(std::move(name)), fn_(fn) {}
    Benchmark* Arg(std::int64_t a) {
        args_.push_back(a);
        return this;
    }
    Benchmark* DenseRange(std::int64_t first, std::int64_t last, std::int64_t step = 1) {
        for (std::int64_t a = first; a <= last; a += step) args_.push_back(a);
        return this;
    }
    Benchmark* Unit(TimeUnit unit) {
        unit_ = unit;
        return this;
    }

    const std::string& name() const { return name_; }
    void (*function() const)(State&) { return fn_; }
    const std::vector<std::int64_t>& args() const { return args_; }
    TimeUnit unit() const { return unit_; }

  private:
    std::string name_;
    void (*fn_)(State&);
    std::vector<std::int64_t> args_;
    TimeUnit unit_ = kNanosecond;
};

Benchmark* Register(const char* name, void (*fn)(State&));
int RunAll(int argc, char** argv);

}  // namespace internal
}  // namespace benchmark

#define KALVERO0_BENCHMARK_CONCAT2(a, b) a##b
#define KALVERO0_BENCHMARK_CONCAT(a, b) KALVERO0_BENCHMARK_CONCAT2(a, b)
#define BENCHMARK(fn)                                                                    \
    [[maybe_unused]] static ::benchmark::internal::Benchmark* KALVERO0_BENCHMARK_CONCAT( \
        kalvero0_benchmark_, __LINE__) = ::benchmark::internal::Register(#fn, fn)
