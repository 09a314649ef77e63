/*
 * Picks one of three jobs from the first argument: generating the assets, or drawing a contact
 * sheet or a pipe sheet from an assets directory. The exit code is 0 on success, 1 when a job
 * fails and 2 for a wrong command line.
 */
#include "AssetGenerator.h"
#include "ContactSheet.h"
#include "PipeSheet.h"

#include <cstdio>
#include <cstring>
#include <string>

using namespace assetgen;

namespace {

void usage() {
    std::fputs("usage: assetgen --out ASSETS_DIR [--oggenc PATH] [--lame PATH]\n"
               "       assetgen --contact-sheet OUT.png ASSETS_DIR\n"
               "       assetgen --pipe-sheet OUT.png ASSETS_DIR\n",
               stderr);
}

int fail(const std::string& message) {
    std::fprintf(stderr, "assetgen: %s\n", message.c_str());
    return 1;
}

int generate(int argc, char** argv) {
    AssetGenerator::Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--out") == 0)
            options.assetsDir = argv[i + 1];
        else if (std::strcmp(argv[i], "--oggenc") == 0)
            options.oggenc = argv[i + 1];
        else if (std::strcmp(argv[i], "--lame") == 0)
            options.lame = argv[i + 1];
        else
            return usage(), 2;
    }
    // The program name plus complete pairs makes argc odd. An even count means the last option
    // lacks its value, which the loop above passes over.
    if (options.assetsDir.empty() || argc % 2 == 0)
        return usage(), 2;
    std::string error;
    return AssetGenerator(options).run(&error) ? 0 : fail(error);
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--contact-sheet") == 0) {
        std::string error;
        // The command line names the output first, but write takes the assets directory first.
        return ContactSheet::write(argv[3], argv[2], &error) ? 0 : fail(error);
    }
    if (argc == 4 && std::strcmp(argv[1], "--pipe-sheet") == 0) {
        std::string error;
        return PipeSheet::write(argv[3], argv[2], &error) ? 0 : fail(error);
    }
    if (argc >= 3 && std::strcmp(argv[1], "--out") == 0)
        return generate(argc, argv);
    usage();
    return 2;
}
