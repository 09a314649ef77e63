/*
 * Exercises asset lookup and reading, log formatting and the key-value store through their public
 * calls. The file tests share a fixture that writes a small asset tree to a temporary folder and
 * points the process-wide FileUtils at it, so a test needing another root sets it before its first
 * lookup. Log output is checked through the lines the harness collects, so a harness must exist
 * before anything is logged.
 */
#include "../support/EngineHarness.h"

#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;

namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side from deleting each other's
        // folder.
        dir = std::filesystem::temp_directory_path() / ("veloop_files_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "levels");
        // The explicit length 5 keeps the bytes after the embedded zero; the temporary stream
        // closes at the end of the statement, so the data is on disk before a test reads it.
        std::ofstream(dir / "levels" / "pack.txt", std::ios::binary) << std::string("a\0b\r\n", 5);
        FileUtils::instance().setAssetRoot(dir.string() + "/");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    testsupport::EngineHarness harness;
    std::filesystem::path dir;
};

TEST_F(FilesTest, ReadsWholeFilesFromTheAssetRootByteForByte) {
    EXPECT_EQ(FileUtils::instance().fullPathForFilename("levels/pack.txt"),
              dir.string() + "/levels/pack.txt");
    EXPECT_EQ(FileUtils::instance().fullPathForFilename("/abs/file"), "/abs/file");
    EXPECT_EQ(FileUtils::readFile("levels/pack.txt"), std::string("a\0b\r\n", 5));
}

TEST_F(FilesTest, FullPathsFromARelativeRootResolveToThemselves) {
    // With a relative root, prefixing an already resolved path again would double the root and
    // break the lookup.
    FileUtils::instance().setAssetRoot(std::filesystem::relative(dir).string());
    std::string full = FileUtils::fullPath("levels/pack.txt");
    EXPECT_EQ(FileUtils::fullPath(full), full);
    EXPECT_TRUE(FileUtils::exists(full));
    EXPECT_EQ(FileUtils::readFile(full), std::string("a\0b\r\n", 5));
}

TEST_F(FilesTest, AMissingFileReadsEmptyAndIsLoggedOnce) {
    EXPECT_EQ(FileUtils::readFile("nope.txt"), "");
    EXPECT_EQ(FileUtils::readFile("nope.txt"), "");
    EXPECT_EQ(FileUtils::readFile("levels"), "") << "a folder is not a file";
    int mentions = 0;
    for (const auto& line : harness.logLines()) {
        mentions += line.find("nope.txt") != std::string::npos;
    }
    EXPECT_EQ(mentions, 1);
}

TEST_F(FilesTest, TheAssetRootComesFromTheCommandLineThenTheEnvironmentThenTheBuild) {
    EXPECT_EQ(FileUtils::chooseAssetRoot("/cli", "/env", "/build"), "/cli");
    EXPECT_EQ(FileUtils::chooseAssetRoot("", "/env", "/build"), "/env");
    EXPECT_EQ(FileUtils::chooseAssetRoot("", "", "/build"), "/build");
    // A null environment value, as getenv gives for an unset variable, counts like an empty one.
    EXPECT_EQ(FileUtils::chooseAssetRoot("", nullptr, "/build"), "/build");
}

TEST(LogTest, FormatsLikePrintfIntoTheSink) {
    testsupport::EngineHarness harness;
    engine::log("cp4 converted %i to %i", 7, 3);
    // Long enough to show truncation by a small fixed formatting buffer.
    engine::log("%s", std::string(3000, 'x').c_str());
    ASSERT_EQ(harness.logLines().size(), 2u);
    EXPECT_EQ(harness.logLines()[0], "cp4 converted 7 to 3");
    EXPECT_EQ(harness.logLines()[1].size(), 3000u);
}

TEST(KeyValueStoreTest, StartsEmptyAndReadsBackWhatWasSet) {
    testsupport::EngineHarness harness;
    auto& store = KeyValueStore::instance();
    EXPECT_EQ(store.getString("unlocked_packs", ""), "");
    store.setString("RateApp", "3");
    store.setBool("flag", true);
    store.setString("notANumber", "3x");
    EXPECT_EQ(store.getString("RateApp"), "3");
    EXPECT_EQ(store.getInt("RateApp"), 3);
    // The leading 3 must not be taken as the number: trailing text makes the whole value fall back
    // to the default.
    EXPECT_EQ(store.getInt("notANumber", -1), -1);
    EXPECT_TRUE(store.getBool("flag"));
}

} // namespace
