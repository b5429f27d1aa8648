#include "text/Utf8Text.h"

#include <gtest/gtest.h>

namespace {

struct WellFormedCase {
    const char* text;
    std::u32string characters;
};

class Utf8WellFormedTest : public testing::TestWithParam<WellFormedCase> { };

TEST_P(Utf8WellFormedTest, DecodesToItsCharactersAndBack)
{
    const std::optional<std::u32string> decoded = DecodeUtf8(GetParam().text);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, GetParam().characters);
    EXPECT_EQ(EncodeUtf8(*decoded), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf8WellFormedTest,
    testing::Values(
        WellFormedCase { "", U"" },
        WellFormedCase { "Winchester", U"Winchester" },
        WellFormedCase { "\xD0\x96\xD0\xB6", U"\u0416\u0436" },       // two bytes each
        WellFormedCase { "\xE2\x82\xAC", U"\u20AC" },                 // three
        WellFormedCase { "\xF0\x9F\x98\x80", U"\U0001F600" },         // four
        WellFormedCase { "\xF4\x8F\xBF\xBF", U"\U0010FFFF" }));       // the last code point

class Utf8MalformedTest : public testing::TestWithParam<const char*> { };

TEST_P(Utf8MalformedTest, IsRefused)
{
    EXPECT_FALSE(DecodeUtf8(GetParam()).has_value());
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf8MalformedTest,
    testing::Values(
        "\x80",             // a continuation with no lead
        "W\xD0",            // a lead at the end
        "\xD0W",            // a lead followed by no continuation
        "\xC0\xAF",         // an overlong "/"
        "\xE0\x80\xAF",     // the same, in three bytes
        "\xED\xA0\x80",     // a surrogate
        "\xF4\x90\x80\x80", // beyond U+10FFFF
        "\xFF",             // no byte of UTF-8
        "\xE9t\xE9"));      // Latin-1, not UTF-8

} // namespace
