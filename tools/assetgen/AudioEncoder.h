#pragma once

#include <string>

namespace assetgen {

// Runs Debian's encoders on a WAV file: oggenc (vorbis-tools) for effects, lame for the music.
// The programs are started directly with fixed arguments, never through a shell.
class AudioEncoder {
public:
    AudioEncoder(std::string oggenc, std::string lame) : oggenc_(std::move(oggenc)), lame_(std::move(lame)) {}

    bool toOgg(const std::string& wav, const std::string& ogg, std::string* error) const;
    bool toMp3(const std::string& wav, const std::string& mp3, std::string* error) const;

private:
    std::string oggenc_, lame_;
};

} // namespace assetgen
