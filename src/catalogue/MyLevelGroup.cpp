/*
 * Answers questions about one pack from its own fields and the shared progress map. GetLevelId
 * makes the keys under which progress is looked up, and the custom pack takes its levels from the
 * host's store instead of a file.
 */
#include "catalogue/MyLevelGroup.h"

#include "catalogue/CatalogueGlobals.h"
#include "catalogue/MyLevel.h"
#include "frame/TarnoUtil.h"

namespace {

const std::string CustomId = "Custom";
const std::string CustomPrefix = "!";
const std::string PremiumPrefix = "pack_p";

} // namespace

std::string MyLevelGroup::ReadLevels() const {
    return IsCustom() ? MyLevel::ReadCustomLevels() : TarnoUtil::ReadFile(filePath);
}

std::string MyLevelGroup::GetLevelId(int n, bool withPrefix) const {
    const std::string number = std::to_string(n);
    if (!withPrefix) {
        return number;
    }
    // Custom levels use the "!" mark whatever prefix the group has, which keeps them out of the
    // completed-level counts.
    return (IsCustom() ? CustomPrefix : prefix) + number;
}

std::string MyLevelGroup::NameAndPack() const {
    return name + " Pack";
}

// Walks up from level 1 to the first one without a record, whatever status the records hold: with
// 1, 2 and 4 recorded the result is 3.
int MyLevelGroup::GetMaxUnlockedLevel() const {
    if (!progressive) {
        return AllLevelsOpen;
    }
    int n = 1;
    while (MyProgress.count(GetLevelId(n, true)) > 0) {
        ++n;
    }
    return n;
}

int MyLevelGroup::GetNoLevelsComplete(int minStatus) const {
    return MyLevel::GetNoLevelsComplete(minStatus, prefix);
}

bool MyLevelGroup::HasCompletedLevelBlocks(int minStatus) const {
    // A pack without pages has nothing to complete.
    return levelCount > 0 && GetNoLevelsComplete(minStatus) >= levelCount;
}

// Searching backwards from position 0 can only match at the start, so this is a prefix test.
bool MyLevelGroup::IsPaid() const {
    return id.rfind(PremiumPrefix, 0) == 0;
}

bool MyLevelGroup::IsCustom() const {
    return id == CustomId;
}
