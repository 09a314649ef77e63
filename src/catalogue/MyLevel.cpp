#include "catalogue/MyLevel.h"

#include "catalogue/CatalogueGlobals.h"
#include "catalogue/CatalogueReader.h"
#include "frame/TarnoUtil.h"

void MyLevel::GetLevels() {
    GroupLookup.clear();
    LevelGroups = CatalogueReader::ReadGroups(TarnoUtil::ReadFile("levels/level_groups.txt"));
    // A later entry with the same id takes over the lookup; both stay listed.
    for (const auto& group : LevelGroups) {
        GroupLookup[group->id] = group.get();
    }
}
