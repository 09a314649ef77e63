#pragma once

#include "levelgen/Generator.h"
#include "levelgen/PackPlan.h"

#include <string>
#include <vector>

namespace levelgen {

// Generates the levels of every pack of the catalogue. Each level comes from its own seed, so the
// work spreads over threads without changing the result.
class PackBuilder {
public:
    explicit PackBuilder(int threads, GeneratorSettings settings = GeneratorSettings::packQuality())
        : threads_(threads), settings_(settings) {}

    // The level files' contents, one per pack of Catalogue::packs(), in that order; each line a
    // level with its solution, pages ordered from easy to hard. Empty when some section could not
    // be filled (reported on error).
    std::vector<std::string> build(std::string* error) const;

    // Writes the catalogue file and the level files into DIR/levels.
    bool writeAll(const std::string& assetsDir, std::string* error) const;

private:
    struct Task {
        int pack;
        int section;
        int index;
        int size;
        uint64_t seed;
        int difficulty;
    };

    std::vector<Task> tasks() const;
    std::vector<std::optional<GeneratedLevel>> runAll(const std::vector<Task>& all) const;

    int threads_;
    GeneratorSettings settings_;
};

} // namespace levelgen
