/*
 * Turns recipes into image files in two stages. renderAll first lists one job per output file and
 * creates the folders, then worker threads claim jobs through a shared counter and call renderOne,
 * which paints on a canvas of its own. A failed image is noted and the remaining jobs still run.
 */
#include "ImageRenderer.h"

#include "Canvas.h"
#include "SurfaceOps.h"

#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

namespace assetgen {
namespace {

struct Job {
    // Points into the caller's vector, which must stay unchanged until the workers are joined.
    const ImageRecipe* recipe;
    int width, height;
    std::string path;
};

} // namespace

bool ImageRenderer::renderOne(const ImageRecipe& recipe, int width, int height, const std::string& path,
                              std::string* error) {
    Canvas canvas(width, height);
    if (!canvas.ok()) {
        *error = recipe.name + ": cannot create a " + std::to_string(width) + " x " + std::to_string(height) +
                 " surface";
        return false;
    }
    cairo_t* cr = canvas.cr();
    // The axes are scaled separately because halves are rounded up: a width of 61 becomes 31, a
    // factor of about 0.508. The recipe's sizes are divisors and must not be zero.
    cairo_scale(cr, static_cast<double>(width) / recipe.width, static_cast<double>(height) / recipe.height);
    recipe.paint(cr, recipe.width, recipe.height);
    cairo_identity_matrix(cr);
    // Cairo keeps an error in the context once one occurs, so painters need no checks of their
    // own.
    if (!canvas.ok()) {
        *error = recipe.name + ": drawing failed: " + cairo_status_to_string(cairo_status(cr));
        return false;
    }
    // Works on the finished pixels, so it has to come between painting and saving.
    if (recipe.lightening)
        SurfaceOps::weightColourByCoverage(canvas.surface());
    return recipe.isJpeg() ? canvas.saveJpeg(path, 90, error) : canvas.savePng(path, error);
}

bool ImageRenderer::renderAll(const std::vector<ImageRecipe>& images, unsigned threads, Counts* counts,
                              std::string* errors) {
    namespace fs = std::filesystem;
    std::vector<Job> jobs;
    Counts made;
    for (const ImageRecipe& recipe : images) {
        if (recipe.set == ImageSet::Shared) {
            jobs.push_back({&recipe, recipe.width, recipe.height, assetsDir_ + "/gfx/" + recipe.name});
            ++made.shared;
        } else {
            jobs.push_back({&recipe, recipe.width, recipe.height, assetsDir_ + "/gfx_hd/" + recipe.name});
            jobs.push_back({&recipe, ImageRecipe::halfSize(recipe.width),
                            ImageRecipe::halfSize(recipe.height), assetsDir_ + "/gfx_sd/" + recipe.name});
            ++made.hd;
            ++made.sd;
        }
    }
    std::error_code ec;
    for (const char* folder : {"/gfx", "/gfx_hd", "/gfx_sd"}) {
        // A folder that already exists is not an error here.
        fs::create_directories(assetsDir_ + folder, ec);
        if (ec) {
            *errors = assetsDir_ + folder + ": " + ec.message();
            return false;
        }
    }

    std::atomic<size_t> nextJob{0};
    std::mutex errorMutex;
    bool failed = false;
    auto worker = [&] {
        // The atomic increment hands each index to one thread only; a thread stops when its index
        // is past the end.
        for (size_t i = nextJob++; i < jobs.size(); i = nextJob++) {
            std::string error;
            if (!renderOne(*jobs[i].recipe, jobs[i].width, jobs[i].height, jobs[i].path, &error)) {
                std::lock_guard lock(errorMutex);
                failed = true;
                *errors += error + "\n";
            }
        }
    };
    std::vector<std::thread> pool;
    // A thread count of 0 still gives one worker.
    for (unsigned t = 0; t < std::max(1u, threads); ++t)
        pool.emplace_back(worker);
    for (std::thread& t : pool)
        t.join();
    // These are the numbers of files planned, also filled in when some images failed, but not when
    // a folder could not be made.
    if (counts)
        *counts = made;
    return !failed;
}

} // namespace assetgen
