/*
 * Turns a page's median grade into a stage, and the stage into a sort key and a page name.
 */
#include "levelgen/PageCurve.h"

#include <map>

namespace levelgen {

namespace {

const char* const kStages[] = {"Gentle", "Easy", "Steady", "Tricky", "Tough", "Expert"};

// Rungs below Search index kStages directly, so their values must match its order. A search with
// 20 guesses is Tough, with 21 Expert.
int stageIndex(const HumanGrade& median) {
    if (median.rung < HumanGrade::Search) {
        return median.rung;
    }
    return median.rung == HumanGrade::Search && median.uses <= PageCurve::kToughGuesses ? 4 : 5;
}

} // namespace

const char* PageCurve::stage(const HumanGrade& median) {
    return kStages[stageIndex(median)];
}

long PageCurve::climbKey(const HumanGrade& median, int size) {
    constexpr long kSizes = 100;
    // The stage outweighs the size only while sizes stay below kSizes.
    return (stageIndex(median) * kSizes + size) * HumanGrade::kUsesPerRung + median.uses;
}

std::vector<std::string> PageCurve::names(const std::vector<int>& sizes, const std::vector<HumanGrade>& medians) {
    std::vector<std::string> plain;
    std::map<std::string, int> count;
    for (size_t i = 0; i < sizes.size() && i < medians.size(); ++i) {
        std::string size = std::to_string(sizes[i]);
        plain.push_back(size + "x" + size + " " + stage(medians[i]));
        ++count[plain.back()];
    }
    // Numbering needs the finished counts, hence the second pass: two pages "5x5 Easy" become "5x5
    // Easy 1" and "5x5 Easy 2".
    std::map<std::string, int> seen;
    std::vector<std::string> out;
    for (const std::string& name : plain) {
        out.push_back(count[name] > 1 ? name + " " + std::to_string(++seen[name]) : name);
    }
    return out;
}

} // namespace levelgen
