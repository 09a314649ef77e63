#include "levelgen/PageCurve.h"

#include <map>

namespace levelgen {

const char* PageCurve::stage(const HumanGrade& median) {
    switch (median.rung) {
    case HumanGrade::Forced:
        return "Gentle";
    case HumanGrade::DeadEnds:
        return "Easy";
    case HumanGrade::Bottlenecks:
        return "Steady";
    case HumanGrade::WhatIf:
        return "Tricky";
    case HumanGrade::Search:
        return median.uses <= kToughGuesses ? "Tough" : "Expert";
    case HumanGrade::Unsolved:
        break;
    }
    return "Expert";
}

std::vector<std::string> PageCurve::names(const std::vector<int>& sizes, const std::vector<HumanGrade>& medians) {
    std::vector<std::string> plain;
    std::map<std::string, int> count;
    for (size_t i = 0; i < sizes.size() && i < medians.size(); ++i) {
        std::string size = std::to_string(sizes[i]);
        plain.push_back(size + "x" + size + " " + stage(medians[i]));
        ++count[plain.back()];
    }
    std::map<std::string, int> seen;
    std::vector<std::string> out;
    for (const std::string& name : plain) {
        out.push_back(count[name] > 1 ? name + " " + std::to_string(++seen[name]) : name);
    }
    return out;
}

} // namespace levelgen
