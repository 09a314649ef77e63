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

    // The whole catalogue file, with the page names of each pack of packs(), in order.
    static std::string groupsFile(const std::vector<std::vector<std::string>>& pageNames);

    // The board size of each page of a pack.
    static std::vector<int> pageSizes(const PackPlan& pack);
};

} // namespace levelgen
