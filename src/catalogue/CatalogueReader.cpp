/*
 * Parses the catalogue text line by line into groups that the caller owns. ReadGroup fills the
 * fields common to all entries and calls ReadPackFields only when the line is long enough to
 * describe a pack. ReadGroups keeps the order of the lines and drops those that ReadGroup turns
 * down.
 */
#include "catalogue/CatalogueReader.h"

#include "util/TextSplit.h"

namespace {

constexpr std::size_t MinFields = 5;
constexpr std::size_t PackFields = 9;
constexpr char PageSeparator = '`';

// A real line break would end the entry, so a name uses the page separator in its place.
std::string WithLineBreaks(std::string text) {
    for (char& c : text) {
        if (c == PageSeparator) {
            c = '\n';
        }
    }
    return text;
}

} // namespace

std::unique_ptr<MyLevelGroup> CatalogueReader::ReadGroup(const std::string& line) {
    const std::vector<std::string> fields = util::split(line, '|');
    if (fields.size() < MinFields) {
        return nullptr;
    }
    auto group = std::make_unique<MyLevelGroup>();
    group->type = fields[0] == "Top" ? GroupType::Top : GroupType::Pack;
    group->id = fields[1];
    group->color = fields[2];
    group->name = WithLineBreaks(fields[3]);
    group->description = fields[4];
    // A line with five to eight fields is still an entry, but one without levels: hasLevels stays
    // false and levelCount 0.
    if (fields.size() >= PackFields) {
        ReadPackFields(fields, *group);
    }
    return group;
}

void CatalogueReader::ReadPackFields(const std::vector<std::string>& fields, MyLevelGroup& group) {
    group.hasLevels = true;
    group.prefix = fields[5];
    group.filePath = "levels/" + fields[6];
    group.progressive = fields[7] == "Y";
    for (const std::string& pageName : util::split(fields[8], PageSeparator)) {
        group.pages.push_back(MyLevelPage{pageName});
    }
    // The count follows from the pages, not from the level file: three page names make 90 levels.
    group.levelCount = MyLevelGroup::LevelsPerPage * static_cast<int>(group.pages.size());
}

std::vector<std::unique_ptr<MyLevelGroup>> CatalogueReader::ReadGroups(const std::string& text) {
    std::vector<std::unique_ptr<MyLevelGroup>> groups;
    for (const std::string& line : util::split(text, '\n')) {
        if (auto group = ReadGroup(line)) {
            groups.push_back(std::move(group));
        }
    }
    return groups;
}
