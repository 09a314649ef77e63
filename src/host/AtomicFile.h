#pragma once

#include <string>

namespace host {

// Whole-file reads and crash-safe whole-file writes. A write goes to a temporary file in the same
// folder, is flushed to the disk, renamed over the old file, and the folder itself is flushed, so
// that after a crash at any moment the file holds either the old or the new content.
class AtomicFile {
public:
    enum class ReadStatus { Ok, Missing, Failed };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::string content;
        std::string error; // a plain description when status is Failed
        int errorNumber = 0; // the errno behind a failure
    };

    static ReadResult read(const std::string& path);

    // Returns the empty text on success, otherwise what went wrong in plain words. A path that is a
    // symbolic link is written through to the file it names, so the link stays a link.
    static std::string write(const std::string& path, const std::string& content);

    struct MoveResult {
        std::string newPath; // where the file now is, when error is empty
        std::string error;
    };
    // Renames a file the program cannot use to a free name beside it ("<path>.<tag>-<time>[-n]"),
    // so that nothing is ever deleted on the program's own judgement.
    static MoveResult moveAside(const std::string& path, const std::string& tag);
    // Like moveAside, but the file stays where it is and a copy of it is written beside it.
    static MoveResult copyAside(const std::string& path, const std::string& tag);

    // Removes temporary files left by writes to `path` that were cut short; those of a program that
    // is still running are its writes in progress and stay.
    static void removeLeftovers(const std::string& path);

    // Whether anything (a file, a folder, a dangling link) has this name.
    static bool exists(const std::string& path);
    // The local time as "YYYYMMDD-HHMMSS", for names of files kept aside or saved.
    static std::string timeStamp();
};

} // namespace host
