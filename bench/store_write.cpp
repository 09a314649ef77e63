// What one preference write costs the game: the whole store rewritten, flushed, renamed and the
// folder flushed, on a store the size of a player's after many levels. Measured on the system's
// temporary folder, so the figure says more about that disk than about the code around the flushes.
#include "host/DesktopHost.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "veloop-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void StoreWrite(benchmark::State& state) {
    ScratchFolder folder;
    host::DesktopHost::OpenResult opened = host::DesktopHost::open(folder.path(), [](const std::string&) {});
    if (!opened.host) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    host::DesktopHost& host = *opened.host;
    std::string progress;
    for (int level = 1; level <= 300; ++level)
        progress += "1-" + std::to_string(level) + "=5,12.25\n";
    host.SetPrefString("my_progress", progress);
    host.SetPrefString("unlocked_packs", "pack_a\npack_b\npack_c\n");
    int hints = 0;
    for (auto _ : state)
        host.SetPrefInt("no_hints", ++hints % 100);
}
BENCHMARK(StoreWrite)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
