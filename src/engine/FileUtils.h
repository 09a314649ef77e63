#pragma once

#include <set>
#include <string>

namespace engine {

// Reads the game's files from the asset root. A missing file reads as the empty text and is logged
// once per name.
class FileUtils {
public:
    static FileUtils& instance();

    // The first non-empty of: the command line's folder, the environment's, the build's default.
    static std::string chooseAssetRoot(const std::string& fromCommandLine, const char* fromEnvironment,
                                       const std::string& buildDefault);

    // A relative root is taken from the current folder and kept as an absolute one.
    void setAssetRoot(const std::string& root);
    const std::string& getAssetRoot() const { return root_; }

    // Absolute names are returned as they are; relative ones are taken from the asset root.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // The whole file, bytes as they are; "" when it cannot be read.
    std::string getFileData(const std::string& name);
    // The same services without naming the instance.
    static std::string fullPath(const std::string& name) { return instance().fullPathForFilename(name); }
    static std::string readFile(const std::string& name) { return instance().getFileData(name); }
    static bool exists(const std::string& name) { return instance().isFileExist(name); }

    // Forgets which missing files were already reported.
    void clearMissingLog() { reportedMissing_.clear(); }

private:
    FileUtils() = default;

    std::string root_;
    std::set<std::string> reportedMissing_;
};

} // namespace engine
