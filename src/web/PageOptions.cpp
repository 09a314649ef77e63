/*
 * Turns the page's query string into options. fromPage fetches the text from the browser and frees
 * the copy; parse needs no browser and handles the pairs from left to right, so a later valid
 * value replaces an earlier one.
 */
#include "PageOptions.h"

#include "util/DecimalPrefix.h"
#include "util/StrictNumber.h"
#include "util/TextSplit.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

EM_JS(char*, veloop_page_query, (), {
    const search = window.location.search;
    const query = search.charAt(0) == "?" ? search.substring(1) : search;
    const size = lengthBytesUTF8(query) + 1;
    const copy = _malloc(size);
    stringToUTF8(query, copy, size);
    return copy;
});

void readPlay(const std::string& value, PageOptions& options) {
    const std::size_t colon = value.find(':');
    int level = 0;
    // The colon test must come first, since npos + 1 wraps to 0 and the whole value would be read
    // as the level. Both fields are set only after the level reads, so "pack_a:0" changes neither.
    if (colon == std::string::npos || !util::ReadStrictInt(value.substr(colon + 1), 1, 10000, level))
        return;
    options.playPack = value.substr(0, colon);
    options.playLevel = level;
}

} // namespace

PageOptions PageOptions::fromPage() {
    char* query = veloop_page_query();
    PageOptions options = parse(query);
    std::free(query);
    return options;
}

PageOptions PageOptions::parse(const std::string& query) {
    PageOptions options;
    for (const std::string& pair : util::split(query, '&')) {
        const std::size_t equals = pair.find('=');
        // Without an equals sign the count is npos, which takes the whole pair as the name.
        const std::string name = pair.substr(0, equals);
        const std::string value = equals == std::string::npos ? std::string() : pair.substr(equals + 1);
        float inches = 0;
        if (name == "play")
            readPlay(value, options);
        else if (name == "device-size" && util::ReadDecimalPrefix(value, inches) && inches > 0)
            options.deviceSize = inches;
        else if (name == "renderer")
            options.softwareRenderer = value == "software";
    }
    return options;
}
