/*
 * Turns each synthesised sound into an encoded file, with one thread per sound. The build makes
 * the folders first, then each thread synthesises, writes a WAV and encodes it, and the results
 * are gathered under a mutex. The scratch folder goes only after all threads have joined, since
 * the encoders read from it.
 */
#include "SoundBuilder.h"

#include "SoundSynth.h"
#include "WavWriter.h"

#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace assetgen {

bool SoundBuilder::build(int* made, std::string* error) const {
    namespace fs = std::filesystem;
    const fs::path root(assetsDir_), scratch = root / ".assetgen-wav";
    std::error_code ec;
    for (const fs::path& folder : {root / "sfx", root / "music", scratch}) {
        fs::create_directories(folder, ec);
        if (ec) {
            *error = folder.string() + ": " + ec.message();
            return false;
        }
    }
    struct Sound {
        const char* name;
        Pcm (*synth)();
        bool music;
    };
    const Sound sounds[] = {{"click", SoundSynth::click, false},
                            {"join", SoundSynth::join, false},
                            {"break_path", SoundSynth::breakPath, false},
                            {"win", SoundSynth::win, false},
                            {"music", SoundSynth::music, true}};
    std::mutex mutex;
    std::string failures;
    int count = 0;
    // The && chain skips encoding when the WAV fails. Several threads use encoder_ at once;
    // problem is local to each call, so only the count and the failures need the lock.
    auto make = [&](const Sound& s) {
        const std::string wav = (scratch / (std::string(s.name) + ".wav")).string();
        std::string problem;
        bool ok = WavWriter::write(s.synth(), wav, &problem) &&
                  (s.music ? encoder_.toMp3(wav, (root / "music" / "music.mp3").string(), &problem)
                           : encoder_.toOgg(wav, (root / "sfx" / (std::string(s.name) + ".ogg")).string(),
                                            &problem));
        std::lock_guard lock(mutex);
        if (ok)
            ++count;
        else
            failures += problem + "\n";
    };
    std::vector<std::thread> threads;
    for (const Sound& s : sounds)
        threads.emplace_back(make, std::cref(s));
    // After the joins, count and failures can be read without the lock.
    for (std::thread& t : threads)
        t.join();
    fs::remove_all(scratch, ec);
    *made = count;
    // One failure does not stop the other sounds: their files stay and are counted in made.
    if (!failures.empty()) {
        *error = failures;
        return false;
    }
    return true;
}

} // namespace assetgen
