/*
 * Appends lines to a file and keeps its byte count in size_, so a write can tell beforehand
 * whether to rotate.
 */
#include "LogFile.h"

#include <filesystem>
#include <system_error>

LogFile::LogFile(std::string path, std::uintmax_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {
    std::error_code ec;
    std::uintmax_t existing = std::filesystem::file_size(path_, ec);
    if (!ec && existing >= maxBytes_)
        rotate();
    else
        open();
}

void LogFile::open() {
    out_.open(path_, std::ios::app | std::ios::binary);
    std::error_code ec;
    size_ = std::filesystem::file_size(path_, ec);
    if (ec)
        size_ = 0;
}

void LogFile::rotate() {
    out_.close();
    std::error_code ec;
    std::filesystem::rename(path_, path_ + ".1", ec);
    // When the old log cannot be renamed, its lines are given up to keep the bound.
    if (ec)
        std::filesystem::remove(path_, ec);
    open();
}

void LogFile::write(const std::string& line) {
    if (!out_.is_open())
        return;
    // An empty file takes even an oversized line; the 1 counts the newline.
    if (size_ > 0 && size_ + line.size() + 1 > maxBytes_)
        rotate();
    out_ << line << '\n';
    out_.flush();
    size_ += line.size() + 1;
}
