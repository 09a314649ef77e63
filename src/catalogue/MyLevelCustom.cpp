/*
 * Edits the custom levels by reading the host's whole text, changing it with CustomLevelText and
 * writing all of it back.
 */
#include "catalogue/CustomLevelText.h"
#include "catalogue/MyLevel.h"
#include "frame/TarnoUtil.h"

std::string MyLevel::ReadCustomLevels() {
    return TarnoUtil::ReadCustomLevels();
}

void MyLevel::WriteCustomLevels(const std::string& text) {
    TarnoUtil::WriteCustomLevels(text);
}

int MyLevel::SaveNewLevel(const std::string& level) {
    const std::string text = ReadCustomLevels();
    WriteCustomLevels(CustomLevelText::Append(text, level));
    // The text is the one from before the append: with four levels stored, the new one is number
    // 5.
    return CustomLevelText::CountLevels(text) + 1;
}

void MyLevel::SaveLevel(int n, const std::string& level) {
    WriteCustomLevels(CustomLevelText::Replace(ReadCustomLevels(), n, level));
}

// Levels after n move up by one: once level 2 of three is deleted, the former level 3 is level 2.
void MyLevel::DeleteLevel(int n) {
    WriteCustomLevels(CustomLevelText::Remove(ReadCustomLevels(), n));
}
