#pragma once

#include <cstdint>
#include <fstream>
#include <string>

// A log file that never grows past a bound: when it would, it becomes NAME.1 (replacing the one
// before) and a fresh file starts, so the two together hold at most twice the bound.
class LogFile {
public:
    static constexpr std::uintmax_t kDefaultMaxBytes = 512 * 1024;

    // Opens path for appending, rotating first when it is already full. isOpen() says whether that
    // worked; a log that cannot be written costs the program nothing else.
    explicit LogFile(std::string path, std::uintmax_t maxBytes = kDefaultMaxBytes);

    bool isOpen() const { return out_.is_open(); }
    const std::string& path() const { return path_; }
    void write(const std::string& line);

private:
    void open();
    void rotate();

    std::string path_;
    std::uintmax_t maxBytes_;
    std::uintmax_t size_ = 0;
    std::ofstream out_;
};
