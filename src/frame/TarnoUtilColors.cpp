/*
 * Fills the global palette and font lists, and converts packed numbers and hexadecimal text to
 * 8-bit channels. Text is parsed to a number first and then goes through ColorFromInt, which alone
 * fixes the channel order.
 */
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"

#include <cstdlib>

void TarnoUtil::InitColors() {
    static const MyColor palette[] = {
        {{198, 12, 98}, "end_01.png"},   {{87, 178, 6}, "end_02.png"},    {{0, 165, 253}, "end_03.png"},
        {{253, 192, 0}, "end_04.png"},   {{153, 30, 246}, "end_05.png"},  {{132, 108, 174}, "end_06.png"},
        {{95, 73, 0}, "end_07.png"},     {{232, 103, 0}, "end_08.png"},   {{93, 47, 2}, "end_09.png"},
        {{40, 80, 0}, "end_10.png"},     {{124, 124, 124}, "end_11.png"}, {{200, 11, 9}, "end_12.png"},
        {{237, 237, 237}, "end_13.png"}, {{255, 158, 253}, "end_14.png"}, {{140, 200, 249}, "end_15.png"},
        {{2, 152, 113}, "end_16.png"},
    };
    MyColors.assign(std::begin(palette), std::end(palette));
}

// Appends, so positions 0 to 2 hold these fonts only if MyFonts was empty before.
void TarnoUtil::InitFonts() {
    MyFonts.push_back("fonts/amaranth.ttf");
    MyFonts.push_back("fonts/curse.ttf");
    MyFonts.push_back("fonts/coolvetica.ttf");
}

// Red is the highest of the three low bytes: 0xFFC000 gives 255, 192, 0. Bits above them are
// dropped.
engine::Color3B TarnoUtil::ColorFromInt(int v) {
    unsigned bits = static_cast<unsigned>(v);
    return {static_cast<std::uint8_t>((bits >> 16) & 0xFF), static_cast<std::uint8_t>((bits >> 8) & 0xFF),
            static_cast<std::uint8_t>(bits & 0xFF)};
}

engine::Color3B TarnoUtil::ColorFromString(const std::string& text) {
    unsigned long value = std::strtoul(text.c_str(), nullptr, 16);
    // The mask keeps the value within the range of int; "80FF8000" gives 255, 128, 0.
    return ColorFromInt(static_cast<int>(value & 0xFFFFFFu));
}

bool TarnoUtil::CheckColor(engine::Color3B c, int r, int g, int b) {
    return c.r == r && c.g == g && c.b == b;
}

// Integer mean, rounded down: 255, 192, 0 add up to 447 and give 149.
int TarnoUtil::ColorGetV(engine::Color3B c) {
    return (c.r + c.g + c.b) / 3;
}
