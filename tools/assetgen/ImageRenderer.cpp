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
    const ImageSpec* spec;
    int width, height;
    std::string path;
};

} // namespace

bool ImageRenderer::renderOne(const ImageSpec& spec, int width, int height, const std::string& path,
                              std::string* error) {
    Canvas canvas(width, height);
    if (!canvas.ok()) {
        *error = spec.name + ": cannot create a " + std::to_string(width) + " x " + std::to_string(height) +
                 " surface";
        return false;
    }
    cairo_t* cr = canvas.cr();
    cairo_scale(cr, static_cast<double>(width) / spec.width, static_cast<double>(height) / spec.height);
    spec.paint(cr, spec.width, spec.height);
    cairo_identity_matrix(cr);
    if (!canvas.ok()) {
        *error = spec.name + ": drawing failed: " + cairo_status_to_string(cairo_status(cr));
        return false;
    }
    if (spec.lightening)
        SurfaceOps::weightColourByCoverage(canvas.surface());
    return spec.isJpeg() ? canvas.saveJpeg(path, 90, error) : canvas.savePng(path, error);
}

bool ImageRenderer::renderAll(const std::vector<ImageSpec>& images, unsigned threads, Counts* counts,
                              std::string* errors) {
    namespace fs = std::filesystem;
    std::vector<Job> jobs;
    Counts made;
    for (const ImageSpec& spec : images) {
        if (spec.set == ImageSet::Shared) {
            jobs.push_back({&spec, spec.width, spec.height, assetsDir_ + "/gfx/" + spec.name});
            ++made.shared;
        } else {
            jobs.push_back({&spec, spec.width, spec.height, assetsDir_ + "/gfx_hd/" + spec.name});
            jobs.push_back({&spec, ImageSpec::halfSize(spec.width), ImageSpec::halfSize(spec.height),
                            assetsDir_ + "/gfx_sd/" + spec.name});
            ++made.hd;
            ++made.sd;
        }
    }
    std::error_code ec;
    for (const char* folder : {"/gfx", "/gfx_hd", "/gfx_sd"}) {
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
        for (size_t i = nextJob++; i < jobs.size(); i = nextJob++) {
            std::string error;
            if (!renderOne(*jobs[i].spec, jobs[i].width, jobs[i].height, jobs[i].path, &error)) {
                std::lock_guard lock(errorMutex);
                failed = true;
                *errors += error + "\n";
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < std::max(1u, threads); ++t)
        pool.emplace_back(worker);
    for (std::thread& t : pool)
        t.join();
    if (counts)
        *counts = made;
    return !failed;
}

} // namespace assetgen
