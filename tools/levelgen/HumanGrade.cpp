/*
 * Puts a grade into words for printing: the rung picks a fixed phrase and the use count follows,
 * so three uses of Bottlenecks read "bottlenecks x3".
 */
#include "levelgen/HumanGrade.h"

namespace levelgen {

const char* HumanGrade::name(Rung rung) {
    switch (rung) {
    case Forced:
        return "forced moves";
    case DeadEnds:
        return "dead ends and isolation";
    case Bottlenecks:
        return "bottlenecks";
    case WhatIf:
        return "what-if";
    case Search:
        return "search";
    case Unsolved:
        break;
    }
    return "unsolved";
}

std::string HumanGrade::text() const {
    return std::string(name(rung)) + " x" + std::to_string(uses);
}

} // namespace levelgen
