#include "engine/FileUtils.h"

#include "engine/Log.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace engine {

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

std::string FileUtils::chooseAssetRoot(const std::string& fromCommandLine, const char* fromEnvironment,
                                       const std::string& buildDefault) {
    if (!fromCommandLine.empty()) {
        return fromCommandLine;
    }
    if (fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    return buildDefault;
}

void FileUtils::setAssetRoot(const std::string& root) {
    root_ = root;
    // Full paths are passed on to code that resolves them again (a font finds its page images next to
    // itself); with a relative root that second pass would put the root in front twice.
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(root_, error);
    if (!root_.empty() && !error) {
        root_ = absolute.lexically_normal().string();
    }
    while (root_.size() > 1 && root_.back() == '/') {
        root_.pop_back();
    }
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty() || name.front() == '/' || root_.empty()) {
        return name;
    }
    return root_ + "/" + name;
}

bool FileUtils::isFileExist(const std::string& name) const {
    struct stat info {};
    return stat(fullPathForFilename(name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string FileUtils::getFileData(const std::string& name) {
    std::string path = fullPathForFilename(name);
    std::ifstream in;
    if (isFileExist(name)) {
        in.open(path, std::ios::binary);
    }
    if (!in.is_open() || !in) {
        if (reportedMissing_.insert(path).second) {
            logWarning("missing file %s", path.c_str());
        }
        return "";
    }
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

} // namespace engine
