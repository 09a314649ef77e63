/*
 * Owns a folder for the lifetime of one test and offers static helpers that read, write and list
 * by full path, so they work on subfolders and link targets too.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "veloop-host-XXXXXX").string();
        // mkdtemp replaces the six X in the buffer itself, so it needs a string it may change.
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        // With an error code remove_all reports failure without throwing, which would end the
        // program in a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    static std::string readText(const std::string& path) {
        // A file that can't be opened reads as an empty text.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The names in a folder, sorted.
    static std::vector<std::string> namesIn(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    static void writeText(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

private:
    std::string path_;
};
