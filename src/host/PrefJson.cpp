/*
 * Turns a preference map into JSON text and back. Writing walks the entries and escapes keys and
 * texts; parsing runs a Reader that moves one position, pos_, forward through the text and
 * descends from the object to its members and their values. Only one flat object is accepted,
 * holding texts, whole numbers in the range of int, true and false, so null, arrays, nested
 * objects and fractions are errors. The first error is kept in error_ with its place, and a failed
 * parse gives back no values at all.
 */
#include "host/PrefJson.h"

#include "util/Utf8.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace host {

namespace {

void appendEscaped(std::string& out, const std::string& text) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    // The byte must be unsigned: where char is signed, bytes from 0x80 up would be negative and
    // fall under the c < 0x20 test.
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xF];
            } else {
                // Bytes from 0x80 up pass through unchanged, so any text the game stores survives.
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

void appendValue(std::string& out, const PrefValue& value) {
    if (const bool* flag = std::get_if<bool>(&value)) {
        out += *flag ? "true" : "false";
    } else if (const int* number = std::get_if<int>(&value)) {
        out += std::to_string(*number);
    } else {
        // Relies on text being the only kind left; a further kind added to PrefValue would make
        // std::get throw here.
        appendEscaped(out, std::get<std::string>(value));
    }
}

// A recursive-descent reader over the one shape the store uses. The first error stops it.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    PrefJson::ParseResult run() {
        PrefJson::ParseResult result;
        readObject(result.values);
        if (error_.empty()) {
            // White space may follow the object, such as the newline write() ends with; anything
            // else is an error.
            skipSpace();
            if (pos_ != text_.size()) {
                fail("unexpected text after the closing '}'");
            }
        }
        if (!error_.empty()) {
            // Members read before the error are dropped, so a caller never gets half a file.
            result.values = PrefMap();
            result.error = error_;
        }
        return result;
    }

private:
    bool failed() const { return !error_.empty(); }

    void fail(const std::string& what) {
        // Keeping the first error lets callers fail again while unwinding without hiding the real
        // cause.
        if (failed()) {
            return;
        }
        std::size_t line = 1;
        std::size_t column = 1;
        for (std::size_t i = 0; i < pos_ && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        error_ = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
    }

    bool atEnd() const { return pos_ >= text_.size(); }
    // The '\0' at the end looks like a real zero byte in the text, so atEnd() is what tells them
    // apart.
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }

    void skipSpace() {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) {
            ++pos_;
        }
    }

    bool expect(char c, const char* what) {
        skipSpace();
        if (peek() != c || atEnd()) {
            fail(what);
            return false;
        }
        ++pos_;
        return true;
    }

    void readObject(PrefMap& values) {
        if (!expect('{', "expected '{' at the start of the preferences")) {
            return;
        }
        skipSpace();
        if (peek() == '}') {
            ++pos_;
            return;
        }
        while (!failed()) {
            readMember(values);
            skipSpace();
            if (peek() == ',' && !atEnd()) {
                ++pos_;
                // After a comma another member must follow, so a trailing comma as in {"a": 1,}
                // fails in readMember.
                continue;
            }
            // Also reached after readMember has failed; its error stands, because fail() ignores
            // later ones.
            expect('}', "expected ',' or '}' after a value");
            return;
        }
    }

    void readMember(PrefMap& values) {
        skipSpace();
        std::size_t keyStart = pos_;
        if (peek() != '"' || atEnd()) {
            fail("expected a key in double quotes");
            return;
        }
        std::optional<std::string> key = readString();
        if (!key || !expect(':', "expected ':' after a key")) {
            return;
        }
        std::optional<PrefValue> value = readValue();
        if (!value) {
            return;
        }
        if (values.contains(*key)) {
            pos_ = keyStart;
            fail("the key \"" + *key + "\" appears twice");
            return;
        }
        values.set(*key, std::move(*value));
    }

    std::optional<PrefValue> readValue() {
        skipSpace();
        char c = peek();
        if (atEnd()) {
            fail("expected a value");
            return std::nullopt;
        }
        if (c == '"') {
            std::optional<std::string> text = readString();
            if (!text) {
                return std::nullopt;
            }
            return PrefValue(std::move(*text));
        }
        if (c == 't' || c == 'f') {
            return readLiteral();
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            return readInteger();
        }
        fail("expected a text, a whole number, true or false");
        return std::nullopt;
    }

    std::optional<PrefValue> readLiteral() {
        // substr shortens itself at the end of the text, so a cut-off word like "tru" just
        // compares unequal. Letters right after the word are caught by readObject, which wants ','
        // or '}' next.
        if (text_.substr(pos_, 4) == "true") {
            pos_ += 4;
            return PrefValue(true);
        }
        if (text_.substr(pos_, 5) == "false") {
            pos_ += 5;
            return PrefValue(false);
        }
        fail("expected true or false");
        return std::nullopt;
    }

    std::optional<PrefValue> readInteger() {
        std::size_t start = pos_;
        bool negative = peek() == '-';
        if (negative) {
            ++pos_;
        }
        if (atEnd() || peek() < '0' || peek() > '9') {
            fail("expected digits after '-'");
            return std::nullopt;
        }
        // Refuses 007 and -07 but lets a single 0 through; -0 is read as 0.
        if (peek() == '0' && pos_ + 1 < text_.size() && text_[pos_ + 1] >= '0' && text_[pos_ + 1] <= '9') {
            fail("a number may not start with 0");
            return std::nullopt;
        }
        std::int64_t magnitude = 0;
        // A negative number may be one larger in magnitude: 2147483648 is refused, while
        // -2147483648 is accepted. Checking after each digit keeps the 64-bit sum far from
        // overflowing, however many digits follow.
        const std::int64_t limit = std::int64_t(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
        while (!atEnd() && peek() >= '0' && peek() <= '9') {
            magnitude = magnitude * 10 + (peek() - '0');
            if (magnitude > limit) {
                pos_ = start;
                fail("the number does not fit a 32-bit integer");
                return std::nullopt;
            }
            ++pos_;
        }
        if (peek() == '.' || peek() == 'e' || peek() == 'E') {
            fail("only whole numbers are stored");
            return std::nullopt;
        }
        // The sign is applied in 64 bits before narrowing, because 2147483648 itself would not fit
        // an int.
        return PrefValue(static_cast<int>(negative ? -magnitude : magnitude));
    }

    std::optional<std::uint32_t> readHex4() {
        if (pos_ + 4 > text_.size()) {
            fail("a \\u escape needs four hex digits");
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            char c = text_[pos_++];
            // Each digit shifts the earlier ones up by four bits, so 00e9 builds 0, 0, 0xe and
            // then 0xe9.
            value <<= 4;
            if (c >= '0' && c <= '9') {
                value |= std::uint32_t(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                value |= std::uint32_t(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                value |= std::uint32_t(c - 'A' + 10);
            } else {
                // Steps back so that the error points at the bad digit.
                --pos_;
                fail("a \\u escape needs four hex digits");
                return std::nullopt;
            }
        }
        return value;
    }

    // Starts behind the 'u'. Characters above 0xFFFF come as two escapes, a high surrogate and
    // then a low one; either half alone is an error, since it stands for no character.
    bool readUnicodeEscape(std::string& out) {
        std::optional<std::uint32_t> unit = readHex4();
        if (!unit) {
            return false;
        }
        std::uint32_t codePoint = *unit;
        if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) {
            fail("a lone low surrogate in a \\u escape");
            return false;
        }
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
            if (text_.substr(pos_, 2) != "\\u") {
                fail("a high surrogate must be followed by a low one");
                return false;
            }
            pos_ += 2;
            std::optional<std::uint32_t> low = readHex4();
            if (!low) {
                return false;
            }
            if (*low < 0xDC00 || *low > 0xDFFF) {
                fail("a high surrogate must be followed by a low one");
                return false;
            }
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (*low - 0xDC00);
        }
        util::Utf8::Append(out, codePoint);
        return true;
    }

    bool readEscape(std::string& out) {
        if (atEnd()) {
            fail("the text ends inside an escape");
            return false;
        }
        char c = text_[pos_++];
        switch (c) {
        case '"':
            out += '"';
            return true;
        case '\\':
            out += '\\';
            return true;
        case '/':
            out += '/';
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            return readUnicodeEscape(out);
        default:
            --pos_;
            fail("an unknown escape");
            return false;
        }
    }

    std::optional<std::string> readString() {
        // Callers must have seen the quote at pos_, as it is skipped unchecked.
        ++pos_; // the opening quote
        std::string out;
        while (true) {
            if (atEnd()) {
                fail("a text in double quotes is not closed");
                return std::nullopt;
            }
            unsigned char c = static_cast<unsigned char>(text_[pos_]);
            if (c == '"') {
                ++pos_;
                return out;
            }
            // Raw newlines and tabs are refused too; appendEscaped writes them as escapes, so
            // saved text reads back.
            if (c < 0x20) {
                fail("a control character inside a text must be escaped");
                return std::nullopt;
            }
            ++pos_;
            if (c == '\\') {
                if (!readEscape(out)) {
                    return std::nullopt;
                }
            } else {
                out += static_cast<char>(c);
            }
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string error_;
};

} // namespace

std::string PrefJson::write(const PrefMap& values) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : values.entries()) {
        out += first ? "\n  " : ",\n  ";
        first = false;
        appendEscaped(out, key);
        out += ": ";
        appendValue(out, value);
    }
    // An empty map gives "{}" and a newline; otherwise the closing brace gets its own line.
    out += first ? "}\n" : "\n}\n";
    return out;
}

PrefJson::ParseResult PrefJson::parse(std::string_view text) {
    // The Reader only views the text, which must stay alive during this call; the result owns its
    // strings.
    return Reader(text).run();
}

} // namespace host
