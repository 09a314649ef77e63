#include "levelgen/Catalogue.h"

#include <sstream>

namespace levelgen {
namespace {

const char* const kStages[] = {"Gentle", "Easy", "Steady", "Tricky", "Tough"};

std::vector<PackPlan> makePacks() {
    return {
        {"pack_a",
         "55D16B",
         "Starter",
         "First steps on small boards",
         "a",
         true,
         101,
         {{5, 4, 0, 30}, {6, 1, 0, 30}}},
        {"pack_b", "4FA3F7", "Steady", "A steady climb", "b", true, 202, {{6, 3, 20, 60}, {7, 2, 10, 50}}},
        {"pack_c", "F5A623", "Sharp", "For quick thinkers", "c", true, 303, {{7, 2, 40, 80}, {8, 3, 20, 60}}},
        {"pack_p1",
         "E94B8A",
         "Deep",
         "Bigger boards, longer flows",
         "d",
         false,
         404,
         {{8, 1, 50, 90}, {9, 4, 30, 80}}},
        {"pack_p2", "9B59D0", "Tangle", "Ten by ten", "e", false, 505, {{10, 5, 30, 90}}},
        {"pack_p3", "1ABC9C", "Maze", "Eleven by eleven", "f", false, 606, {{11, 5, 40, 100}}},
        {"pack_p4", "E74C3C", "Labyrinth", "Twelve by twelve", "g", false, 707, {{12, 5, 40, 100}}},
        {"pack_p5",
         "F1C40F",
         "Grand",
         "The biggest boards",
         "h",
         false,
         808,
         {{13, 2, 50, 100}, {14, 3, 50, 100}}},
    };
}

} // namespace

const std::vector<PackPlan>& Catalogue::packs() {
    static const std::vector<PackPlan> all = makePacks();
    return all;
}

std::vector<std::string> Catalogue::pageNames(const PackPlan& pack) {
    std::vector<std::string> names;
    for (const PackSection& section : pack.sections) {
        for (int page = 0; page < section.pages; ++page) {
            // A five-page section runs through every stage; shorter ones skip some.
            int stage = page * 5 / section.pages;
            names.push_back(std::to_string(section.size) + "x" + std::to_string(section.size) + " " +
                            kStages[stage]);
        }
    }
    return names;
}

std::string Catalogue::groupsFile() {
    std::ostringstream out;
    out << "Top|Play|55D16B|Play|Level packs\n";
    out << "Top|Custom|4FA3F7|My Levels|Build your own boards\n";
    out << "Top|TimeTrial|F5A623|Time Trial|Race the clock\n";
    out << "Top|Achievements|E94B8A|Awards|Your trophies\n";
    for (const PackPlan& pack : packs()) {
        out << "Pack|" << pack.id << '|' << pack.color << '|' << pack.name << '|' << pack.description << '|'
            << pack.prefix << '|' << pack.fileName() << '|' << (pack.progressive ? "Y" : "N") << '|';
        std::vector<std::string> names = pageNames(pack);
        for (size_t i = 0; i < names.size(); ++i) {
            out << (i ? "`" : "") << names[i];
        }
        out << "\n";
    }
    return out.str();
}

} // namespace levelgen
