/*
 * Holds the fixed table of level packs and turns it into the page sizes and the text of the
 * catalogue file. Packs are matched to their page names by position, so the table's order matters
 * to callers of groupsFile.
 */
#include "levelgen/Catalogue.h"

#include <sstream>

namespace levelgen {
namespace {

// Each section starts with its board size and number of pages.
std::vector<PackPlan> makePacks() {
    return {
        {"pack_a",
         "55D16B",
         "Starter",
         "First steps on small boards",
         "a",
         true,
         101,
         {{5, 4, 0, 100}, {6, 1, 50, 100, HumanGrade::DeadEnds}}},
        {"pack_b", "4FA3F7", "Steady", "A steady climb", "b", true, 202, {{6, 3, 50, 100, HumanGrade::DeadEnds}, {7, 2, 50, 100}}},
        {"pack_c", "F5A623", "Sharp", "For quick thinkers", "c", true, 303, {{7, 2, 50, 100}, {8, 3, 50, 100}}},
        {"pack_p1",
         "E94B8A",
         "Deep",
         "Bigger boards, longer flows",
         "d",
         false,
         404,
         {{8, 1, 50, 100}, {9, 4, 40, 100}}},
        {"pack_p2", "9B59D0", "Tangle", "Ten by ten", "e", false, 505, {{10, 5, 20, 60}}},
        {"pack_p3", "1ABC9C", "Maze", "Eleven by eleven", "f", false, 606, {{11, 5, 10, 60}}},
        {"pack_p4", "E74C3C", "Labyrinth", "Twelve by twelve", "g", false, 707, {{12, 5, 10, 60}}},
        {"pack_p5",
         "F1C40F",
         "Grand",
         "The biggest boards",
         "h",
         false,
         808,
         {{13, 2, 20, 80}, {14, 3, 40, 100}}},
    };
}

} // namespace

// The table is built on the first call and shared afterwards, so the reference stays valid until
// the program ends.
const std::vector<PackPlan>& Catalogue::packs() {
    static const std::vector<PackPlan> all = makePacks();
    return all;
}

std::vector<int> Catalogue::pageSizes(const PackPlan& pack) {
    std::vector<int> sizes;
    for (const PackSection& section : pack.sections) {
        // One entry per page, in section order: pack_a gives 5, 5, 5, 5, 6.
        sizes.insert(sizes.end(), static_cast<size_t>(section.pages), section.size);
    }
    return sizes;
}

std::string Catalogue::groupsFile(const std::vector<std::vector<std::string>>& pageNames) {
    std::ostringstream out;
    out << "Top|Play|55D16B|Play|Level packs\n";
    out << "Top|Custom|4FA3F7|My Levels|Build your own boards\n";
    out << "Top|TimeTrial|F5A623|Time Trial|Race the clock\n";
    out << "Top|Achievements|E94B8A|Awards|Your trophies\n";
    // Stops at the shorter list, so packs without an entry in pageNames are left out.
    for (size_t p = 0; p < packs().size() && p < pageNames.size(); ++p) {
        const PackPlan& pack = packs()[p];
        out << "Pack|" << pack.id << '|' << pack.color << '|' << pack.name << '|' << pack.description << '|'
            << pack.prefix << '|' << pack.fileName() << '|' << (pack.progressive ? "Y" : "N") << '|';
        const std::vector<std::string>& names = pageNames[p];
        for (size_t i = 0; i < names.size(); ++i) {
            // Page names share the last field, joined by backticks, so neither they nor the other
            // texts may contain a separator.
            out << (i ? "`" : "") << names[i];
        }
        out << "\n";
    }
    return out.str();
}

} // namespace levelgen
