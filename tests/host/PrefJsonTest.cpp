/*
 * Pins down the form in which preferences are stored: one flat JSON object whose values are texts,
 * 32-bit whole numbers, true or false. Maps are written and parsed back for equality, escapes the
 * writer need not use are read, and other input has to fail with a line and column and without
 * values.
 */
#include "host/PrefJson.h"

#include <gtest/gtest.h>

using host::PrefJson;
using host::PrefMap;

TEST(PrefJson, RoundTripKeepsEveryTypeAndEveryByte) {
    PrefMap values;
    values.set("my_progress", std::string("1-1=5,3.25\n1-2=7,10.5\n"));
    // Control characters are refused by the parser when they stand bare in a text, so the writer
    // has to escape them for the round trip to work.
    values.set("quotes \"and\" \\slashes\\", std::string("tab\there\r\n\x01\x1f end"));
    // The byte FF is not valid UTF-8, yet it must come back unchanged.
    values.set("accents", std::string("caf\xc3\xa9 \xf0\x9f\x98\x80 raw \xff byte"));
    values.set("empty", std::string());
    values.set("no_hints", 3);
    // The smallest int is written as a difference because 2147483648 does not fit an int before
    // the minus is applied.
    values.set("min", -2147483647 - 1);
    values.set("max", 2147483647);
    values.set("play_music", true);
    values.set("show_flow_labels", false);

    PrefJson::ParseResult parsed = PrefJson::parse(PrefJson::write(values));
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.values, values);
    EXPECT_EQ(parsed.values.getInt("no_hints", -1), 3);
    EXPECT_TRUE(parsed.values.getBool("no_hints", true));
}

TEST(PrefJson, ReadsEscapesOfOtherWriters) {
    PrefJson::ParseResult parsed =
        PrefJson::parse(" {\"a\":\"\\u00e9\\ud83d\\ude00\\/\\b\\f\",\n\"b\" : -0 , \"c\":true}\n\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    // The surrogate pair d83d de00 is one character: 10000 + (3d << 10) + 200 in hex gives 1F600,
    // which is F0 9F 98 80 in UTF-8.
    EXPECT_EQ(parsed.values.getString("a", ""), "\xc3\xa9\xf0\x9f\x98\x80/\b\f");
    EXPECT_EQ(parsed.values.getInt("b", 9), 0);
    EXPECT_TRUE(parsed.values.getBool("c", false));
    EXPECT_TRUE(PrefJson::parse("{}").ok());
}

TEST(PrefJson, RejectsEverythingButTheFlatTypedObject) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Columns count from 1 and name the spot where reading stopped making sense. In {"a": 1.5} the
    // value starts at column 7 and the dot at 8 is reported; a number out of range is reported at
    // its first digit or sign, and a text that ends too early one past its last character.
    const Case cases[] = {
        {"", "line 1, column 1: expected '{' at the start of the preferences"},
        {"{\"a\": 1", "line 1, column 8: expected ',' or '}' after a value"},
        {"{\"a\": 1,}", "line 1, column 9: expected a key in double quotes"},
        {"{\n  \"a\" 1}", "line 2, column 7: expected ':' after a key"},
        {"{\"a\": null}", "line 1, column 7: expected a text, a whole number, true or false"},
        {"{\"a\": 1.5}", "line 1, column 8: only whole numbers are stored"},
        {"{\"a\": 2147483648}", "line 1, column 7: the number does not fit a 32-bit integer"},
        {"{\"a\": -2147483649}", "line 1, column 7: the number does not fit a 32-bit integer"},
        {"{\"a\": 012}", "line 1, column 7: a number may not start with 0"},
        {"{\"a\": [1]}", "line 1, column 7: expected a text, a whole number, true or false"},
        {"{\"a\": {}}", "line 1, column 7: expected a text, a whole number, true or false"},
        {"{\"a\": tru}", "line 1, column 7: expected true or false"},
        {"{\"a\": \"x\n\"}", "line 1, column 9: a control character inside a text must be escaped"},
        {"{\"a\": \"\\q\"}", "line 1, column 9: an unknown escape"},
        {"{\"a\": \"\\u12g4\"}", "line 1, column 12: a \\u escape needs four hex digits"},
        {"{\"a\": \"\\ud83d\"}", "line 1, column 14: a high surrogate must be followed by a low one"},
        {"{\"a\": \"\\ude00\"}", "line 1, column 14: a lone low surrogate in a \\u escape"},
        {"{\"a\": \"open", "line 1, column 12: a text in double quotes is not closed"},
        {"{\"a\": 1, \"a\": 2}", "line 1, column 10: the key \"a\" appears twice"},
        {"{\"a\": 1} x", "line 1, column 10: unexpected text after the closing '}'"},
        {"{\"a\": 1}{}", "line 1, column 9: unexpected text after the closing '}'"},
    };
    for (const Case& c : cases) {
        PrefJson::ParseResult parsed = PrefJson::parse(c.text);
        EXPECT_EQ(parsed.error, c.error) << c.text;
        // A failed parse hands out nothing, not even the values read before the error, such as the
        // first "a" of the repeated key.
        EXPECT_TRUE(parsed.values.empty()) << c.text;
    }
}

TEST(PrefJson, ATruncatedFileIsAnErrorAtEveryLength) {
    PrefMap values;
    // The quotes and the two-byte character make some of the cuts fall inside an escape or a
    // character.
    values.set("text", std::string("a \"quoted\" \xc3\xa9 value"));
    values.set("number", -1234);
    values.set("flag", true);
    std::string whole = PrefJson::write(values);
    // The cuts stop before the final brace, because a text that lacks merely the newline after it
    // is complete.
    std::size_t end = whole.rfind('}');
    for (std::size_t length = 0; length <= end; ++length) {
        EXPECT_FALSE(PrefJson::parse(whole.substr(0, length)).ok()) << length;
    }
}
