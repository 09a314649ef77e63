/*
 * Fills the fonts folder under the assets directory by copying each source font to a fixed target
 * name. It stops at the first problem, leaving files already copied in place.
 */
#include "FontInstaller.h"

#include "FontLibrary.h"

#include <filesystem>

namespace assetgen {

bool FontInstaller::install(int* copied, std::string* error) const {
    namespace fs = std::filesystem;
    struct Copy {
        const char* source;
        const char* target;
    };
    // One source may serve several names: the regular sans font is written as both arial.ttf and
    // helvetica.ttf.
    const Copy copies[] = {
        {FontLibrary::roundedBold, "amaranth.ttf"}, {FontLibrary::script, "curse.ttf"},
        {FontLibrary::heavy, "coolvetica.ttf"},     {FontLibrary::sans, "arial.ttf"},
        {FontLibrary::sans, "helvetica.ttf"},       {FontLibrary::sansBold, "arial_bold.ttf"},
    };
    const fs::path folder = fs::path(assetsDir_) / "fonts";
    std::error_code ec;
    fs::create_directories(folder, ec);
    // A folder that already exists is not an error, so the installer can be run again; existing
    // fonts are then overwritten.
    if (ec) {
        *error = folder.string() + ": " + ec.message();
        return false;
    }
    int count = 0;
    for (const Copy& c : copies) {
        if (!fs::is_regular_file(c.source)) {
            *error = std::string(c.source) + " is missing (scripts/setup.sh installs the font packages)";
            return false;
        }
        fs::copy_file(c.source, folder / c.target, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            *error = (folder / c.target).string() + ": " + ec.message();
            return false;
        }
        ++count;
    }
    *copied = count;
    // The caller's count is set only when every copy succeeded.
    return true;
}

} // namespace assetgen
