/*
 * Runs the sound, bitmap font, image and font-copy stages and gathers their results. Sounds and
 * bitmap fonts have a thread each, while the calling thread renders the images and then copies the
 * TrueType files. Each stage writes its own counters, flag and error text, and these are combined
 * only after both threads are joined. A failing stage does not stop the others, so one run reports
 * the reasons of all that failed.
 */
#include "AssetGenerator.h"

#include "BitmapFontBuilder.h"
#include "FontInstaller.h"
#include "FontLibrary.h"
#include "ImageCatalogue.h"
#include "ImageRenderer.h"
#include "SoundBuilder.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace assetgen {

// Glyphs are rasterised at this pixel size; the game shows bitmap labels at scales of about 0.25
// to 1.25 of it (see README.md).
constexpr double bitmapFontSize = 90;

// Builds each font on a thread of its own. The count and the failure text are shared between these
// threads and guarded by the mutex; the rendering itself happens outside the lock. Both outputs
// are overwritten, whatever the result.
bool AssetGenerator::buildBitmapFonts(int* made, std::string* error) const {
    using Effect = BitmapFontBuilder::Effect;
    struct Font {
        const char* name;
        BitmapFontBuilder::Style style;
    };
    const Font fonts[] = {
        {"amaranth_bold_shadow", {FontLibrary::roundedBold, bitmapFontSize, Effect::Shadow, 5}},
        {"amaranth_regular_shadow", {FontLibrary::roundedRegular, bitmapFontSize, Effect::Shadow, 4}},
        {"amaranth_regular_outline2", {FontLibrary::roundedRegular, bitmapFontSize, Effect::Outline, 5}},
        {"amaranth_regular", {FontLibrary::roundedRegular, bitmapFontSize, Effect::None, 0}},
    };
    const std::string folder = options_.assetsDir + "/fonts";
    std::error_code ec;
    // This form reports through ec instead of throwing; a folder that cannot be made shows up when
    // the builds fail to write into it.
    std::filesystem::create_directories(folder, ec);
    std::mutex mutex;
    std::string failures;
    int count = 0;
    std::vector<std::thread> threads;
    for (const Font& f : fonts)
        threads.emplace_back([&, f] {
            std::string problem;
            bool ok = BitmapFontBuilder::build(f.style, folder, f.name, &problem);
            std::lock_guard lock(mutex);
            // The added line break makes failures non-empty even for an empty reason, which the
            // return value depends on. The trailing 0 gives both branches the type int.
            ok ? ++count : (failures += problem + "\n", 0);
        });
    for (std::thread& t : threads)
        t.join();
    *made = count;
    *error = failures;
    return failures.empty();
}

bool AssetGenerator::run(std::string* error) const {
    const auto start = std::chrono::steady_clock::now();
    std::string soundError, fontError;
    int sounds = 0, bitmapFonts = 0;
    bool soundsOk = false, fontsOk = false;
    // Sounds and fonts run beside the image pool; the music takes the longest of them.
    std::thread soundThread([&] {
        soundsOk = SoundBuilder(options_.assetsDir, AudioEncoder(options_.oggenc, options_.lame))
                       .build(&sounds, &soundError);
    });
    std::thread fontThread([&] { fontsOk = buildBitmapFonts(&bitmapFonts, &fontError); });

    ImageRenderer::Counts counts;
    std::string imageError;
    // hardware_concurrency may return 0 when the count is unknown, so at least two threads are
    // used.
    const unsigned threads = std::max(2u, std::thread::hardware_concurrency());
    const bool imagesOk =
        ImageRenderer(options_.assetsDir).renderAll(ImageCatalogue::all(), threads, &counts, &imageError);
    int fontFiles = 0;
    std::string copyError;
    const bool copiedOk = FontInstaller(options_.assetsDir).install(&fontFiles, &copyError);
    // The sound and font results may be read only after these joins. Returning before them would
    // end the program, as a std::thread must not be destroyed while joinable.
    soundThread.join();
    fontThread.join();

    if (!(imagesOk && copiedOk && fontsOk && soundsOk)) {
        *error = imageError + copyError + fontError + soundError;
        return false;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "assetgen: %d images in gfx_hd/, %d in gfx_sd/, %d in gfx/; %d TrueType files, %d bitmap fonts, "
        "%d sounds; %.2f s\n",
        counts.hd, counts.sd, counts.shared, fontFiles, bitmapFonts, sounds, seconds);
    return true;
}

} // namespace assetgen
