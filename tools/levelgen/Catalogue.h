#pragma once

#include "levelgen/PackPlan.h"

#include <string>
#include <vector>

namespace levelgen {

// The packs the game ships and the catalogue file that lists them with the four entries of the
// mode menu.
class Catalogue {
public:
    static constexpr int kLevelsPerPage = 30;

    static const std::vector<PackPlan>& packs();

    // The whole catalogue file; pages of each pack named after their board size and stage.
    static std::string groupsFile();

    static std::vector<std::string> pageNames(const PackPlan& pack);
};

} // namespace levelgen
