#pragma once

#include "levelgen/CurvePlacer.h"
#include "levelgen/Generator.h"
#include "levelgen/PackPlan.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace levelgen {

// What the builder writes: the level file of each pack of Catalogue::packs(), in that order, each
// line a level with its solution, every page from easy to hard; and the names of each pack's pages.
struct BuiltPacks {
    std::vector<std::string> files;
    std::vector<std::vector<std::string>> pageNames;
};

// Generates the levels of every pack of the catalogue: candidates of every size are drawn, proven
// to have one solution, kept only when they do not look dull, graded by the deduction ladder, and
// placed so that the pages climb (CurvePlacer). Each candidate comes from its own seed, so the work
// spreads over threads without changing the result.
class PackBuilder {
public:
    // Boards that need more guesses than this are dropped: no one untangles them by hand.
    static constexpr int kMaxSearchBranches = 300;
    // Boards whose solve from their ends alone takes more solver work than this are dropped: the
    // level editor, and anything else that knows only the ends, would stall on them. Counted in
    // solver work, not time, so the packs come out the same on any machine.
    static constexpr long kMaxFromEndsEffort = 2500;

    explicit PackBuilder(int threads, GeneratorSettings settings = GeneratorSettings::packQuality())
        : threads_(threads), settings_(settings) {}

    // Nothing when some run of pages could not be filled (reported in `error`). `log`, when given,
    // hears how the candidates of each size graded.
    std::optional<BuiltPacks> build(std::string* error, std::ostream* log = nullptr) const;

    // Writes the catalogue file and the level files into DIR/levels.
    bool writeAll(const std::string& assetsDir, std::string* error, std::ostream* log = nullptr) const;

    // A shippable candidate: one solution, found from the ends within kMaxFromEndsEffort too, a
    // lively look, and a grade a person can reach; or nothing.
    static std::optional<GradedLevel> candidate(int size, uint64_t seed, int difficulty,
                                                const GeneratorSettings& settings);

private:
    struct Task {
        int pack;
        int section;
        int size;
        uint64_t seed;
        int difficulty;
    };

    std::vector<Task> tasks() const;
    std::vector<std::optional<GradedLevel>> runAll(const std::vector<Task>& all) const;

    int threads_;
    GeneratorSettings settings_;
};

} // namespace levelgen
