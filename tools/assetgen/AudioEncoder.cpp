/*
 * Converts WAV files by running an external encoder and waiting for it to end. Both conversions
 * only assemble an argument list; the shared helper starts the program, found through PATH, and
 * turns the outcome into a bool and a message.
 */
#include "AudioEncoder.h"

#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace assetgen {
namespace {

bool run(const std::vector<std::string>& args, std::string* error) {
    // These pointers refer to the strings in args, which must stay unchanged until the program has
    // started. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        *error = args[0] + ": cannot be started (scripts/setup.sh installs vorbis-tools and lame)";
        return false;
    }
    int status = 0;
    // Success needs a normal exit with status 0; death by a signal counts as failure. The message
    // names the last argument, which is the WAV for Ogg and the output file for MP3.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        *error = args[0] + " failed on " + args.back();
        return false;
    }
    return true;
}

} // namespace

bool AudioEncoder::toOgg(const std::string& wav, const std::string& ogg, std::string* error) const {
    // A fixed stream serial number keeps the file the same on every run.
    return run({oggenc_, "--quiet", "--quality=4", "--serial=1309", "--output=" + ogg, wav}, error);
}

bool AudioEncoder::toMp3(const std::string& wav, const std::string& mp3, std::string* error) const {
    return run({lame_, "--quiet", "-b", "128", "--noreplaygain", wav, mp3}, error);
}

} // namespace assetgen
