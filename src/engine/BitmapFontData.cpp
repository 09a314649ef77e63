/*
 * Reads .fnt text in one pass into page, glyph and kerning tables, and then answers lookups on
 * them. parse cuts the text at newlines, splitLine turns each line into a tag and string fields,
 * and the read functions convert and store those fields. A bad page or char line stops the parse,
 * while a bad kerning line is skipped.
 */
#include "engine/BitmapFontData.h"

#include <charconv>
#include <map>

namespace engine {
namespace {

using Fields = std::map<std::string, std::string, std::less<>>;

// One line of the format: a tag followed by key=value pairs; values may be quoted and contain spaces.
struct Line {
    std::string tag;
    Fields fields;
};

// '\r' counts as a space so that lines ending in "\r\n" leave no stray character on their last
// value.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// "char id=65 x=10" gives the tag "char" with id "65" and x "10". A blank line gives an empty tag,
// which parse ignores, and a repeated key keeps its last value.
Line splitLine(std::string_view line) {
    Line out;
    size_t i = 0;
    while (i < line.size() && isSpace(line[i]))
        ++i;
    size_t tagStart = i;
    while (i < line.size() && !isSpace(line[i]))
        ++i;
    out.tag = std::string(line.substr(tagStart, i - tagStart));
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i]))
            ++i;
        size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && !isSpace(line[i]))
            ++i;
        std::string key(line.substr(keyStart, i - keyStart));
        // A word without '=' directly after it is dropped; i already stands past it, so the loop
        // still moves on.
        if (i >= line.size() || line[i] != '=') {
            continue;
        }
        ++i;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            // Without a closing quote the value runs to the end of the line. i then ends one past
            // the size, which the '<' tests allow for.
            size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos)
                close = line.size();
            value = std::string(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            size_t valueStart = i;
            while (i < line.size() && !isSpace(line[i]))
                ++i;
            value = std::string(line.substr(valueStart, i - valueStart));
        }
        if (!key.empty())
            out.fields[key] = value;
    }
    return out;
}

// The whole value must be a number: "12" passes, "12px" and an empty value fail. out may already
// be changed on failure ("12px" stores 12), so callers must test the result.
bool readInt(const Fields& fields, std::string_view key, long long& out) {
    auto it = fields.find(key);
    if (it == fields.end())
        return false;
    const std::string& v = it->second;
    auto res = std::from_chars(v.data(), v.data() + v.size(), out);
    return res.ec == std::errc() && res.ptr == v.data() + v.size();
}

// The limit of a million keeps the cast to int in range. A missing, malformed or larger value
// becomes the fallback instead of an error.
int intOr(const Fields& fields, std::string_view key, int fallback) {
    long long v = 0;
    if (!readInt(fields, key, v) || v < -1000000 || v > 1000000)
        return fallback;
    return static_cast<int>(v);
}

bool fail(std::string* error, std::string message) {
    if (error)
        *error = std::move(message);
    return false;
}

// Only the id is required; other fields default to 0, and offsets and advance may be negative. The
// page is not checked here because its page line may come later.
bool readGlyph(const Fields& f, BitmapFontData& font, std::string* error) {
    long long id = 0;
    if (!readInt(f, "id", id) || id < 0 || id > 0x10FFFF)
        return fail(error, "char line without a valid id");
    BitmapFontData::Glyph g;
    g.x = intOr(f, "x", 0);
    g.y = intOr(f, "y", 0);
    g.width = intOr(f, "width", 0);
    g.height = intOr(f, "height", 0);
    g.xOffset = intOr(f, "xoffset", 0);
    g.yOffset = intOr(f, "yoffset", 0);
    g.xAdvance = intOr(f, "xadvance", 0);
    g.page = intOr(f, "page", 0);
    if (g.x < 0 || g.y < 0 || g.width < 0 || g.height < 0)
        return fail(error, "char " + std::to_string(id) + " has a negative rectangle");
    font.glyphs[static_cast<uint32_t>(id)] = g;
    return true;
}

bool readPage(const Fields& f, BitmapFontData& font, std::string* error) {
    long long id = 0;
    auto file = f.find("file");
    if (!readInt(f, "id", id) || id < 0 || id > 255 || file == f.end() || file->second.empty())
        return fail(error, "page line needs an id from 0 to 255 and a file");
    // Ids may come in any order: id 2 first makes three entries, two of them empty until their own
    // lines arrive. The limit of 255 bounds this growth.
    if (font.pages.size() <= static_cast<size_t>(id))
        font.pages.resize(static_cast<size_t>(id) + 1);
    font.pages[static_cast<size_t>(id)] = file->second;
    return true;
}

void readKerning(const Fields& f, BitmapFontData& font) {
    long long first = 0, second = 0, amount = 0;
    if (readInt(f, "first", first) && readInt(f, "second", second) && readInt(f, "amount", amount) &&
        first >= 0 && second >= 0 && first <= 0x10FFFF && second <= 0x10FFFF)
        font.kernings[(static_cast<uint64_t>(first) << 32) | static_cast<uint64_t>(second)] =
            static_cast<int>(amount);
}

} // namespace

const BitmapFontData::Glyph* BitmapFontData::glyph(uint32_t code) const {
    auto it = glyphs.find(code);
    return it == glyphs.end() ? nullptr : &it->second;
}

int BitmapFontData::kerning(uint32_t first, uint32_t second) const {
    auto it = kernings.find((static_cast<uint64_t>(first) << 32) | second);
    return it == kernings.end() ? 0 : it->second;
}

std::optional<BitmapFontData> BitmapFontData::parse(std::string_view text, std::string* error) {
    BitmapFontData font;
    bool sawCommon = false;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        Line line = splitLine(text.substr(pos, end - pos));
        pos = end + 1;
        // Tags are compared whole, so a "chars" line is not taken for a glyph; unknown tags are
        // skipped.
        if (line.tag == "common") {
            font.lineHeight = intOr(line.fields, "lineHeight", 0);
            font.base = intOr(line.fields, "base", 0);
            sawCommon = true;
        } else if (line.tag == "page") {
            if (!readPage(line.fields, font, error))
                return std::nullopt;
        } else if (line.tag == "char") {
            if (!readGlyph(line.fields, font, error))
                return std::nullopt;
        } else if (line.tag == "kerning") {
            readKerning(line.fields, font);
        }
    }
    if (!sawCommon || font.lineHeight <= 0) {
        fail(error, "missing common line with a positive lineHeight");
        return std::nullopt;
    }
    if (font.pages.empty()) {
        fail(error, "no page images");
        return std::nullopt;
    }
    // This check must follow the last line, when all pages are known. A gap in the page ids is
    // accepted as long as no glyph uses it.
    for (const auto& [code, g] : font.glyphs) {
        if (g.page < 0 || static_cast<size_t>(g.page) >= font.pages.size() || font.pages[g.page].empty()) {
            fail(error, "char " + std::to_string(code) + " refers to a missing page");
            return std::nullopt;
        }
    }
    return font;
}

} // namespace engine
