#pragma once

#include "catalogue/MyLevelGroup.h"

#include <memory>
#include <string>
#include <vector>

// Turns the text of "levels/level_groups.txt" into catalogue entries. Fields are separated by "|":
// type, id, colour, name, description, then for packs prefix, level file, progressive flag and the
// page names separated by grave accents.
class CatalogueReader {
public:
    // Null for a line with fewer than five fields.
    static std::unique_ptr<MyLevelGroup> ReadGroup(const std::string& line);
    static std::vector<std::unique_ptr<MyLevelGroup>> ReadGroups(const std::string& text);

private:
    static void ReadPackFields(const std::vector<std::string>& fields, MyLevelGroup& group);
};
