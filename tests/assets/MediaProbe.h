#pragma once

#include <optional>
#include <string>
#include <string_view>

// Reads the few facts the asset checks need straight from file headers: picture sizes, and the
// playing time of Ogg Vorbis and MP3 files. Malformed or truncated data gives nullopt.
class MediaProbe {
public:
    struct Size {
        int width = 0, height = 0;
    };

    static std::optional<Size> pngSize(std::string_view bytes);
    static std::optional<Size> jpegSize(std::string_view bytes);
    static std::optional<double> oggVorbisSeconds(std::string_view bytes);
    // From the Xing/Info frame count that lame writes into the first frame.
    static std::optional<double> mp3Seconds(std::string_view bytes);

    static std::string readFile(const std::string& path);
};
