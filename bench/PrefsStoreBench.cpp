/*
 * Times reads, writes and flushes of a preferences store backed by a real file. Each benchmark
 * builds its own PrefsBench, which fills and flushes a fresh store before the timed loop, then
 * picks keys from the names it kept.
 */
#include "engine/prefs/PrefsStore.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace {

namespace fs = std::filesystem;

// A real file in /tmp with about as many keys as a player's store holds after a season.
class PrefsBench {
public:
    explicit PrefsBench(int keys) {
        std::string pattern = "/tmp/prefs-bench-XXXXXX";
        // mkdtemp fills in the X's inside pattern itself, so the string then holds the real path.
        if (!mkdtemp(pattern.data())) std::abort();
        dir_ = pattern;
        if (!store.Open(dir_ / "prefs.db")) std::abort();
        for (int i = 0; i < keys; ++i) {
            names.push_back("settings.section" + std::to_string(i % 12) + ".value" + std::to_string(i));
            store.SetInt(names.back(), i);
        }
        // Keeps the initial keys out of the first timed flush.
        store.Flush();
    }
    ~PrefsBench() {
        store.Close();
        // Takes a failed removal's error, which would otherwise throw out of the destructor.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    engine::PrefsStore store;
    std::vector<std::string> names;

private:
    fs::path dir_;
};

void BM_PrefsGetInt(benchmark::State& state) {
    PrefsBench bench(300);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.store.GetInt(bench.names[i]));
        i = (i + 1) % bench.names.size();
    }
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsSetInt(benchmark::State& state) {
    PrefsBench bench(300);
    size_t i = 0;
    int value = 1000;
    for (auto _ : state) {
        bench.store.SetInt(bench.names[i], ++value);
        i = (i + 1) % bench.names.size();
    }
}
BENCHMARK(BM_PrefsSetInt);

// One busy frame: 100 settings changed, then the end-of-frame flush.
void BM_PrefsSet100AndFlush(benchmark::State& state) {
    PrefsBench bench(300);
    int value = 1000;
    for (auto _ : state) {
        ++value;
        // Takes every third key up to index 297, so at least 298 names must exist. Key 0 gets
        // 1001, then 1002 a frame later, so no write repeats the stored value.
        for (int k = 0; k < 100; ++k) bench.store.SetInt(bench.names[size_t(k) * 3], value + k);
        bench.store.Flush();
    }
    if (bench.store.HasUnsavedChanges()) state.SkipWithError("flush failed");
}
BENCHMARK(BM_PrefsSet100AndFlush)->Unit(benchmark::kMicrosecond);

void BM_PrefsFlushNothingChanged(benchmark::State& state) {
    PrefsBench bench(300);
    for (auto _ : state) bench.store.Flush();
}
BENCHMARK(BM_PrefsFlushNothingChanged);

} // namespace
