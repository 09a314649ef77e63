#include "MediaProbe.h"

#include <gtest/gtest.h>

// The checks above rely on these readers; truncated or foreign data must be refused, not misread.
TEST(MediaProbe, RefusesTruncatedOrForeignHeaders) {
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x00\0\0\0\x80", 24);
    auto size = MediaProbe::pngSize(png);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 256);
    EXPECT_EQ(size->height, 128);
    const std::string cases[] = {"",       png.substr(0, 20),
                                 "GIF89a", std::string("\xFF\xD8\xFF", 3),
                                 "OggS",   std::string("\xFF\xFB\x90", 3)};
    for (const std::string& bytes : cases) {
        EXPECT_FALSE(MediaProbe::pngSize(bytes) && bytes != png);
        EXPECT_FALSE(MediaProbe::jpegSize(bytes));
        EXPECT_FALSE(MediaProbe::oggVorbisSeconds(bytes));
        EXPECT_FALSE(MediaProbe::mp3Seconds(bytes));
    }
}

TEST(MediaProbe, ReadsTheJpegFrameSizeAfterOtherSegments) {
    // SOI, an APP0 segment of 4 bytes, then a baseline frame header of 120 x 40.
    const std::string jpeg("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x11\x08\x00\x28\x00\x78\x03", 18);
    auto size = MediaProbe::jpegSize(jpeg);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 120);
    EXPECT_EQ(size->height, 40);
}
