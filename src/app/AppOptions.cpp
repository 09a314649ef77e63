/*
 * Turns the command line into an AppOptions, or into no result and one message for the user. The
 * arguments are walked once from left to right, filling fields as they are met, so a repeated
 * option keeps its last value. Rules that span several options are checked after the loop, where
 * their order no longer matters. The script file is read as the last step, so an unreadable script
 * fails the whole parse. The help text ends with the step syntax that ScriptReader supplies.
 */
#include "AppOptions.h"

#include "ScriptReader.h"
#include "util/StrictNumber.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// A bare "--" is not an option, and neither is text with a single dash, so "-5" can still be taken
// as a value.
bool isOption(std::string_view arg) {
    return arg.size() > 2 && arg.substr(0, 2) == "--";
}

bool parseInt(std::string_view text, int& out, int min, int max) {
    return util::ReadStrictInt(text, min, max, out);
}

// Accepts the text only if strtof used all of it: end == text means no number at all, and a
// character left at end rejects "6in". The range test is negated so that NaN, which fails every
// comparison, is refused too. out changes only on success.
bool parseInches(const char* text, float& out) {
    char* end = nullptr;
    float v = std::strtof(text, &end);
    if (end == text || *end != '\0' || !(v >= 1.0f && v <= 100.0f))
        return false;
    out = v;
    return true;
}

// Splits at the first x, so "1080x1920" gives 1080 and 1920. w may already be set when the height
// is refused, which does no harm because parse then discards the options.
bool parseSize(std::string_view text, int& w, int& h) {
    auto x = text.find_first_of("xX");
    return x != std::string_view::npos && parseInt(text.substr(0, x), w, 16, 16384) &&
           parseInt(text.substr(x + 1), h, 16, 16384);
}

// Reads the script's steps; script options without a script, or with a frame count, are refused.
bool checkScript(AppOptions& o, std::string& error) {
    if (o.script.empty()) {
        if (!o.headless && o.shotDir.empty())
            return true;
        // With both options given and no script, the message names --headless.
        error = std::string(o.headless ? "--headless" : "--shots") +
                " needs --script FILE (for a plain offscreen run: --headless-frames N)";
        return false;
    }
    // The script decides how long the run lasts, so a fixed frame count would be a second,
    // conflicting end.
    if (o.headlessFrames > 0) {
        error = "--script runs until its last step: use --headless, not --headless-frames";
        return false;
    }
    // readFile receives the same error string, so its message reaches the user unless parse
    // returns options.
    std::optional<std::vector<ScriptStep>> steps = ScriptReader::readFile(o.script, error);
    if (!steps)
        return false;
    o.scriptSteps = std::move(*steps);
    return true;
}

} // namespace

std::optional<AppOptions> AppOptions::parse(int argc, char** argv, std::string& error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Hands out the argument after the current one and moves i onto it, so the loop's own ++i
        // goes on to the next option. In "--data saves --verbose" it returns "saves" and the loop
        // continues at "--verbose". On null, error is already filled and the caller only has to
        // return.
        auto value = [&](const char* name) -> const char* {
            // A value is never the next option: "--data --headless-frames 2" lacks the folder.
            if (i + 1 >= argc || isOption(argv[i + 1])) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad option later in the line still ends in an error
            // instead of the help.
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--no-audio") {
            o.noAudio = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--frame-stats") {
            o.frameStats = true;
        } else if (arg == "--custom") {
            o.custom = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--script" || arg == "--shots") {
            const char* v = value(arg == "--script" ? "--script" : "--shots");
            if (!v)
                return std::nullopt;
            (arg == "--script" ? o.script : o.shotDir) = v;
        } else if (arg == "--assets") {
            // An empty value is let through here; since an empty assetsDir stands for the default,
            // it acts as if the option were not given.
            const char* v = value("--assets");
            if (!v)
                return std::nullopt;
            o.assetsDir = v;
        } else if (arg == "--data") {
            const char* v = value("--data");
            if (!v)
                return std::nullopt;
            // An empty dataDir stands for the default folder, so accepting the empty text would
            // quietly use the player's own data.
            if (*v == '\0') {
                error = "--data wants a folder, not the empty text";
                return std::nullopt;
            }
            o.dataDir = v;
        } else if (arg == "--device-size") {
            const char* v = value("--device-size");
            if (!v)
                return std::nullopt;
            if (!parseInches(v, o.deviceSize)) {
                error = std::string("--device-size wants a screen diagonal in inches (1 to 100), not \"") +
                        v + "\"";
                return std::nullopt;
            }
        } else if (arg == "--size") {
            const char* v = value("--size");
            if (!v)
                return std::nullopt;
            if (!parseSize(v, o.width, o.height)) {
                error = std::string("--size wants WIDTHxHEIGHT in pixels (16 to 16384), not \"") + v + "\"";
                return std::nullopt;
            }
        } else if (arg == "--headless-frames") {
            const char* v = value("--headless-frames");
            if (!v)
                return std::nullopt;
            // The minimum is 1 because 0 is the field's "not given" value, which isHeadless and
            // the checks below rely on.
            if (!parseInt(v, o.headlessFrames, 1, 1000000)) {
                error = std::string("--headless-frames wants a number of frames from 1, not \"") + v + "\"";
                return std::nullopt;
            }
        } else if (arg == "--play") {
            // Two values are needed, so the value helper is not used. The bounds test on i + 2
            // comes first and covers both reads; the pack is stored only once the level number has
            // been accepted.
            if (i + 2 >= argc || isOption(argv[i + 1]) || !parseInt(argv[i + 2], o.playLevel, 1, 1000000)) {
                error = "--play wants a pack and a level number, as in --play pack_a 1";
                return std::nullopt;
            }
            o.playPack = argv[i + 1];
            // Skips the pack and the level; the loop's ++i then steps to the next option.
            i += 2;
        } else if (arg == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v)
                return std::nullopt;
            o.screenshot = v;
        } else {
            // --board and --board-labels end up here too unless BoardPreview::TakeOptions has
            // removed them from argv first.
            error = "unknown option \"" + std::string(arg) + "\" (try --help)";
            return std::nullopt;
        }
    }
    // Tested after the loop so that --screenshot may stand before --headless-frames. A --script
    // run does not satisfy it, as it leaves headlessFrames at 0.
    if (!o.screenshot.empty() && o.headlessFrames == 0) {
        error = "--screenshot needs --headless-frames N";
        return std::nullopt;
    }
    if (!checkScript(o, error))
        return std::nullopt;
    return o;
}

// The adjacent literals join into one, so a new line of help needs its own "\n" but no operator.
// The options are listed by hand here and have to be kept in step with parse.
std::string AppOptions::usage(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "Veloop, a puzzle of coloured flows.\n"
           "\n"
           "  --help                 show this text and exit\n"
           "  --version              show the version and exit\n"
           "  --assets DIR           read the game's data from DIR (default: $VELOOP_ASSETS or the\n"
           "                         build's assets folder)\n"
           "  --data DIR             keep the player's settings and progress in DIR (default:\n"
           "                         $VELOOP_DATA, else $XDG_DATA_HOME/veloop, else\n"
           "                         ~/.local/share/veloop)\n"
           "  --size WxH             window size in pixels (default: a phone shape fitted to the screen)\n"
           "  --device-size INCHES   the screen diagonal the game lays itself out for (default: the\n"
           "                         window's own, from the display's dots per inch; 160 dpi when the\n"
           "                         display does not say)\n"
           "  --fullscreen           start in full screen (F11 or Alt+Enter switch it)\n"
           "  --no-audio             run without sound\n"
           "  --verbose              print every log line, not only warnings and errors (the log is\n"
           "                         kept in the data folder's veloop.log)\n"
           "  --headless-frames N    run N frames offscreen without a window, then exit\n"
           "  --screenshot FILE      with --headless-frames: save the last frame as PNG\n"
           "  --frame-stats          at the end, print the real time frames took (p50, p99, max)\n"
           "  --custom               open the custom levels list first\n"
           "  --script FILE          play the input steps of FILE at 60 frames a second of game time,\n"
           "                         then exit: 0 when every step was carried out, 1 when one could not\n"
           "                         be (a screen that never came, no board shown, ...), 2 when the\n"
           "                         script is not readable. --headless plays it offscreen; --shots DIR\n"
           "                         takes its screenshots (default: the script's folder)\n"
           "  --play PACK LEVEL      open a level of a pack (as in --play pack_a 1); back ends the game\n"
           "                         while there is no menu to go back to\n"
           "\n"
           "Developer screens (they use a host of their own and leave the player's data alone):\n"
           "  --board LEVEL          one bare board from a level string, or from line 1 of a level file\n"
           "  --board FILE N         the same with line N of the level file; --board-labels: flow letters\n"
           "  --gallery              every shared widget; --gallery-dialog TYPE opens that dialog\n"
           "\n"
           "Mouse: the finger; the wheel scrolls lists and turns pages. Escape or Backspace: back.\n"
           "\n"
           "Script steps, one a line ('#' starts a comment):\n" +
           std::string(ScriptReader::syntax());
}
