#include "ContactSheet.h"
#include "FontInstaller.h"
#include "ImageCatalogue.h"
#include "ImageRenderer.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

using namespace assetgen;

namespace {

void usage() {
    std::fputs("usage: assetgen --out ASSETS_DIR [--oggenc PATH] [--lame PATH]\n"
               "       assetgen --contact-sheet OUT.png ASSETS_DIR\n",
               stderr);
}

int fail(const std::string& message) {
    std::fprintf(stderr, "assetgen: %s\n", message.c_str());
    return 1;
}

int generate(const std::string& out) {
    auto start = std::chrono::steady_clock::now();
    ImageRenderer renderer(out);
    ImageRenderer::Counts counts;
    std::string errors;
    unsigned threads = std::max(2u, std::thread::hardware_concurrency());
    if (!renderer.renderAll(ImageCatalogue::all(), threads, &counts, &errors))
        return fail(errors);
    int fonts = 0;
    if (!FontInstaller(out).install(&fonts, &errors))
        return fail(errors);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: %d hd, %d sd, %d shared images, %d font files in %.2f s\n", counts.hd, counts.sd,
                counts.shared, fonts, seconds);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--out") == 0)
        return generate(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "--contact-sheet") == 0) {
        std::string error;
        return ContactSheet::write(argv[3], argv[2], &error) ? 0 : fail(error);
    }
    usage();
    return 2;
}
