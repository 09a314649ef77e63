/*
 * Gives a test its own directory for the lifetime of an object, with helpers to read and write
 * whole files byte for byte.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "veloop-menus-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in the buffer itself, so the pattern has to
        // be a writable string.
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        // The error_code overload reports file system errors without throwing; an exception
        // leaving a destructor would end the test process.
        std::filesystem::remove_all(path_, ignored);
    }
    // Two copies would both remove the same folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    static std::string readText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void writeText(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

private:
    std::string path_;
};
