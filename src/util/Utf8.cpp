/*
 * Converts between UTF-8 bytes and code points, one sequence at a time. Decode does the checking:
 * ShapeOf turns the lead byte into a length, its payload bits and the second byte's range, and a
 * loop then tests and shifts in each following byte. DecodeAll and IsValid walk a text by cutting
 * off the length Decode reports, so that length must stay above zero for non-empty text. Append
 * goes the other way.
 */
#include "util/Utf8.h"

namespace util {

namespace {

// The bytes a sequence may hold after its lead byte. Only the second byte's range depends on the
// lead; narrowing it is what rules out overlong forms, surrogates and values above U+10FFFF.
struct SequenceShape {
    std::size_t length;
    char32_t leadBits;
    unsigned char secondLowest;
    unsigned char secondHighest;
};

constexpr unsigned char kContinuationLowest = 0x80;
constexpr unsigned char kContinuationHighest = 0xBF;

bool ShapeOf(unsigned char lead, SequenceShape& shape) {
    // 0xC0 and 0xC1 are left out because they could only spell values below 0x80, which fit in one
    // byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        shape = {2, char32_t(lead & 0x1F), kContinuationLowest, kContinuationHighest};
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        // After 0xE0 a second byte below 0xA0 would spell a value under 0x800; after 0xED one
        // above 0x9F would reach the surrogates.
        shape = {3, char32_t(lead & 0x0F), lead == 0xE0 ? (unsigned char)0xA0 : kContinuationLowest,
                 lead == 0xED ? (unsigned char)0x9F : kContinuationHighest};
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        // Likewise, 0xF0 needs at least 0x90 to reach 0x10000, and 0xF4 followed by more than 0x8F
        // would pass 0x10FFFF.
        shape = {4, char32_t(lead & 0x07), lead == 0xF0 ? (unsigned char)0x90 : kContinuationLowest,
                 lead == 0xF4 ? (unsigned char)0x8F : kContinuationHighest};
    } else {
        return false; // ASCII is handled before; 0x80-0xC1 and 0xF5-0xFF never start a sequence
    }
    return true;
}

Utf8::Decoded Invalid(std::size_t length) {
    return {Utf8::kReplacement, length, false};
}

} // namespace

Utf8::Decoded Utf8::Decode(std::string_view text) {
    if (text.empty())
        return Invalid(0);
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
        return {lead, 1, true};
    SequenceShape shape;
    if (!ShapeOf(lead, shape))
        return Invalid(1);
    char32_t codePoint = shape.leadBits;
    for (std::size_t i = 1; i < shape.length; ++i) {
        if (i >= text.size())
            return Invalid(i);
        const auto byte = static_cast<unsigned char>(text[i]);
        const unsigned char lowest = i == 1 ? shape.secondLowest : kContinuationLowest;
        const unsigned char highest = i == 1 ? shape.secondHighest : kContinuationHighest;
        // The offending byte is not counted: E2 82 41 gives length 2, and 41 is then read as "A".
        if (byte < lowest || byte > highest)
            return Invalid(i);
        // For E2 82 AC the value grows from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    return {codePoint, shape.length, true};
}

std::u32string Utf8::DecodeAll(std::string_view text) {
    std::u32string out;
    // Each code point takes at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    while (!text.empty()) {
        const Decoded decoded = Decode(text);
        out += decoded.codePoint;
        text.remove_prefix(decoded.length);
    }
    return out;
}

void Utf8::Append(std::string& out, char32_t codePoint) {
    // Replacing before the length is chosen makes a bad value come out as the three bytes EF BF
    // BD.
    if (!IsScalarValue(codePoint))
        codePoint = kReplacement;
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

bool Utf8::IsScalarValue(char32_t codePoint) {
    return codePoint <= kLargest && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

bool Utf8::IsValid(std::string_view text) {
    while (!text.empty()) {
        const Decoded decoded = Decode(text);
        if (!decoded.valid)
            return false;
        text.remove_prefix(decoded.length);
    }
    return true;
}

} // namespace util
