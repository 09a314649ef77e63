/*
 * Checks the text forms of progress without a host: key=record lines, lists of pack ids, and the
 * status|moves|seconds fields inside a record. Parsing is split in two stages. ProgressText
 * decides only whether a line has a key and a value, and LevelRecord later reads the fields and
 * falls back to a default for those it cannot use. A damaged record can therefore pass through a
 * load and save unchanged.
 */
#include "catalogue/ProgressText.h"
#include "catalogue/LevelRecord.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgressTextTest, SavesRecordsInByteOrderOfTheirKeys) {
    const ProgressText::Records records{
        {"a2", "1|5|3.5"}, {"a10", "2|4|12"}, {"!3", "1|6|7"}, {"TT-7-60", "4"}};
    // Byte order puts "!" before capitals and capitals before small letters, and a10 before a2.
    EXPECT_EQ(ProgressText::FormatRecords(records), "!3=1|6|7\nTT-7-60=4\na10=2|4|12\na2=1|5|3.5\n");
    EXPECT_EQ(ProgressText::FormatRecords({}), "");
}

TEST(ProgressTextTest, ReadsBackWhatItSaves) {
    const ProgressText::Records records{{"a2", "1|5|3.5"}, {"b1", "2|3|0.25"}, {"TT-5-30", "12"}};
    EXPECT_EQ(ProgressText::ParseRecords(ProgressText::FormatRecords(records)), records);
}

TEST(ProgressTextTest, SkipsLinesThatHoldNoRecordAndKeepsDamagedRecords) {
    // Four lines are skipped: no equals sign, an empty line, no value and no key. The value of a5
    // ends at the second equals sign, so "=extra" is lost, while x|y|z is kept because its fields
    // are not examined here.
    const ProgressText::Records read = ProgressText::ParseRecords("a1=2|5|3.5\n"
                                                                  "garbage\n"
                                                                  "\n"
                                                                  "a2=\n"
                                                                  "=1|4|2\n"
                                                                  "a3=1\n"
                                                                  "a4=x|y|z\n"
                                                                  "a5=1|7|2=extra\n");
    const ProgressText::Records expected{{"a1", "2|5|3.5"}, {"a3", "1"}, {"a4", "x|y|z"}, {"a5", "1|7|2"}};
    EXPECT_EQ(read, expected);
    // The skipped lines are gone for good once the records are saved again.
    EXPECT_EQ(ProgressText::FormatRecords(read), "a1=2|5|3.5\na3=1\na4=x|y|z\na5=1|7|2\n");
}

TEST(ProgressTextTest, PackIdsAreOneLineEachInOrder) {
    // The repeated pack_c and the empty line vanish, and the ids come out sorted.
    const ProgressText::PackIds ids = ProgressText::ParsePackIds("pack_c\npack_b\n\npack_c\n");
    EXPECT_EQ(ids, (ProgressText::PackIds{"pack_b", "pack_c"}));
    EXPECT_EQ(ProgressText::FormatPackIds(ids), "pack_b\npack_c\n");
    EXPECT_TRUE(ProgressText::ParsePackIds("").empty());
}

struct RecordCase {
    const char* stored;
    // 0 stands for a status that is missing or unreadable.
    int status;
    // For moves, and for seconds below, -1 means that no value is known, which keeps a real 0
    // distinguishable.
    int moves;
    float seconds;
};

class LevelRecordTest : public testing::TestWithParam<RecordCase> {};

TEST_P(LevelRecordTest, ReadsMissingFieldsAsNone) {
    const RecordCase& c = GetParam();
    const LevelRecord record = LevelRecord::Parse(c.stored);
    EXPECT_EQ(record.status, c.status);
    EXPECT_EQ(record.moves, c.moves);
    EXPECT_FLOAT_EQ(record.seconds, c.seconds);
}

// Fields are read independently: in 1||4 the moves are empty but the seconds still arrive as 4.
// Negative numbers, nan and inf count as missing, and 1e+06 must be readable because large times
// are written that way.
INSTANTIATE_TEST_SUITE_P(Records, LevelRecordTest,
                         testing::Values(RecordCase{"2|5|3.25", 2, 5, 3.25f}, RecordCase{"1|7", 1, 7, -1.0f},
                                         RecordCase{"1", 1, -1, -1.0f}, RecordCase{"", 0, -1, -1.0f},
                                         RecordCase{"x|y|z", 0, -1, -1.0f}, RecordCase{"1||4", 1, -1, 4.0f},
                                         RecordCase{"12", 12, -1, -1.0f}, RecordCase{"2|6|1e+06", 2, 6, 1e6f},
                                         RecordCase{"1|-3|-2", 1, -1, -1.0f},
                                         RecordCase{"1|4|nan", 1, 4, -1.0f},
                                         RecordCase{"1|4|inf", 1, 4, -1.0f}));

TEST(LevelRecordTest, WritesSecondsWithSixSignificantDigits) {
    EXPECT_EQ((LevelRecord{2, 5, 12.3456789f}).Format(), "2|5|12.3457");
    EXPECT_EQ((LevelRecord{1, 9, 3.5f}).Format(), "1|9|3.5");
    EXPECT_EQ((LevelRecord{1, 9, 40.0f}).Format(), "1|9|40");
    // Seven digits do not fit into six, so the time is rounded and switches to an exponent;
    // reading it back gives 1234570, not the original value.
    EXPECT_EQ(LevelRecord::FormatSeconds(1234567.0f), "1.23457e+06");
    EXPECT_EQ(LevelRecord::FormatSeconds(0.000123456f), "0.000123456");
}

} // namespace
