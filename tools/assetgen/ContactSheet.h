#pragma once

#include <string>

namespace assetgen {

// A review picture of every generated image: each one shown on a dark and on a light ground with
// its name and pixel size, the full-resolution set first, then the shared folder.
class ContactSheet {
public:
    static bool write(const std::string& assetsDir, const std::string& outPath, std::string* error);
};

} // namespace assetgen
