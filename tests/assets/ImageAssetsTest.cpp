/*
 * Checks that the pictures the game names exist and have the expected sizes, read from their
 * headers by MediaProbe. Names come from a list file and from string literals in the sources, and
 * both go through expectImage, which looks either in the shared "gfx" folder or in the pair
 * "gfx_hd" and "gfx_sd". A last test compares the file names of that pair, which also covers
 * pictures that neither source names.
 */
#include "MediaProbe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

namespace fs = std::filesystem;

namespace {

const fs::path assets = VELOOP_ASSETS_DIR;

// Image names written as whole string literals in the game's sources: the pictures it will ask for.
std::set<std::string> namesInSources() {
    // Group 1 is the name without its quotes. "icons/star2.png" matches, "Star.png" does not, and
    // a name put together at run time goes unseen.
    const std::regex literal(R"re("([a-z0-9_/]+\.(png|jpg))")re");
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(VELOOP_SOURCE_DIR) / "src")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        const std::string text = MediaProbe::readFile(entry.path().string());
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
            names.insert((*it)[1]);
    }
    return names;
}

// One name per line, with blank lines and lines starting with # skipped. A list that cannot be
// opened gives an empty set, which the test refuses.
std::set<std::string> requiredNames() {
    std::set<std::string> names;
    std::ifstream in(VELOOP_REQUIRED_IMAGES);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            names.insert(line);
    return names;
}

// A file that cannot be read arrives here as empty bytes and gives nullopt, just like one with a
// wrong header.
std::optional<MediaProbe::Size> sizeOf(const fs::path& path) {
    const std::string bytes = MediaProbe::readFile(path.string());
    return path.extension() == ".jpg" ? MediaProbe::jpegSize(bytes) : MediaProbe::pngSize(bytes);
}

// The two names the scaled lookup always takes from "gfx/", and names given with that folder.
bool livesInSharedFolder(const std::string& name) {
    return name == "pixel.png" || name == "share_game2.png" || name.starts_with("gfx/");
}

// The widths the board and the editor scale by, and the shared pictures drawn at their own size.
std::optional<MediaProbe::Size> fixedFullSize(const std::string& name) {
    if (name.starts_with("end_") || name == "path_hint.png" || name.starts_with("grid_square"))
        return MediaProbe::Size{247, 247};
    if (name.starts_with("line_"))
        return MediaProbe::Size{199, 199};
    if (name.ends_with("share_game1.png") || name == "share_game2.png")
        return MediaProbe::Size{600, 600};
    if (name.ends_with("pixel.png"))
        return MediaProbe::Size{1, 1};
    return std::nullopt;
}

// The ASSERT checks leave only this function, so after a failure the calling loop goes on to the
// next name.
void expectImage(const std::string& name) {
    SCOPED_TRACE(name);
    if (livesInSharedFolder(name)) {
        // "pixel.png" and "gfx/pixel.png" both lead to the same file.
        const fs::path path = assets / "gfx" / (name.starts_with("gfx/") ? name.substr(4) : name);
        auto size = sizeOf(path);
        ASSERT_TRUE(size) << path << " is missing or not a picture";
        if (auto fixed = fixedFullSize(name)) {
            EXPECT_EQ(size->width, fixed->width);
            EXPECT_EQ(size->height, fixed->height);
        }
        return;
    }
    auto hd = sizeOf(assets / "gfx_hd" / name);
    auto sd = sizeOf(assets / "gfx_sd" / name);
    ASSERT_TRUE(hd) << "gfx_hd/" << name << " is missing or not a picture";
    ASSERT_TRUE(sd) << "gfx_sd/" << name << " is missing or not a picture";
    // Half the size, rounded up: a 199 pixel wide picture needs a 100 pixel wide partner, as (199
    // + 1) / 2 = 100.
    EXPECT_EQ(sd->width, (hd->width + 1) / 2);
    EXPECT_EQ(sd->height, (hd->height + 1) / 2);
    if (auto fixed = fixedFullSize(name)) {
        EXPECT_EQ(hd->width, fixed->width);
        EXPECT_EQ(hd->height, fixed->height);
    }
}

} // namespace

TEST(ImageAssets, EveryRequiredImageIsInBothSetsAtItsSize) {
    const auto names = requiredNames();
    ASSERT_FALSE(names.empty()) << "cannot read " << VELOOP_REQUIRED_IMAGES;
    for (const std::string& name : names)
        expectImage(name);
}

TEST(ImageAssets, EveryImageNamedInTheSourcesExists) {
    for (const std::string& name : namesInSources())
        expectImage(name);
}

TEST(ImageAssets, TheTwoSetsHoldTheSamePictures) {
    std::set<std::string> hd, sd;
    for (const auto& e : fs::directory_iterator(assets / "gfx_hd"))
        hd.insert(e.path().filename().string());
    for (const auto& e : fs::directory_iterator(assets / "gfx_sd"))
        sd.insert(e.path().filename().string());
    EXPECT_EQ(hd, sd);
    // Two empty folders would also compare equal.
    EXPECT_FALSE(hd.empty());
}
