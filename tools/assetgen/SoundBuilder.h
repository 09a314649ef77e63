#pragma once

#include "AudioEncoder.h"

#include <string>

namespace assetgen {

// Synthesises every sound, writes it as WAV into a scratch folder and encodes it: the effects to
// "sfx/<name>.ogg", the music to "music/music.mp3".
class SoundBuilder {
public:
    SoundBuilder(std::string assetsDir, AudioEncoder encoder)
        : assetsDir_(std::move(assetsDir)), encoder_(std::move(encoder)) {}
    bool build(int* made, std::string* error) const;

private:
    std::string assetsDir_;
    AudioEncoder encoder_;
};

} // namespace assetgen
