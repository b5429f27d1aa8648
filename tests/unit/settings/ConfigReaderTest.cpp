#include "settings/ConfigReader.h"

#include "MemoryConfigStorage.h"
#include "settings/IoError.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <optional>
#include <string>

namespace {

// Each case is read through several Read sizes, so that a line end or a token split across two
// reads is read like one inside a single read.
constexpr std::size_t ReadChunks[] = { 1, 3, std::numeric_limits<std::size_t>::max() };

std::unique_ptr<ConfigInput> OpenContent(MemoryConfigStorage& storage, const std::string& content, std::size_t chunk)
{
    storage.Files["file"] = content;
    storage.ReadChunk = chunk;
    return storage.OpenForReading("file");
}

struct IntegerCase {
    const char* name;
    std::string content;
    std::optional<std::int32_t> expected; // nothing: "Invalid numeric input"
    std::string nextLine = {};            // the text line read after the number
};

void PrintTo(const IntegerCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadIntegerTest : public testing::TestWithParam<IntegerCase> { };

TEST_P(ReadIntegerTest, ReadsOneTokenAndDiscardsTheRestOfItsLine)
{
    const IntegerCase& c = GetParam();
    for (const std::size_t chunk : ReadChunks) {
        SCOPED_TRACE("read chunk " + std::to_string(chunk));
        MemoryConfigStorage storage;
        const auto input = OpenContent(storage, c.content, chunk);
        ConfigReader reader(*input);
        if (!c.expected) {
            try {
                reader.ReadInteger();
                ADD_FAILURE() << "no IoError";
            } catch (const IoError& error) {
                EXPECT_EQ(error.Code(), IoError::InvalidNumericInputCode);
                EXPECT_STREQ(error.what(), "Invalid numeric input");
            }
            continue;
        }
        EXPECT_EQ(reader.ReadInteger(), *c.expected);
        const ConfigReader::TextLine next = reader.ReadTextLine(100);
        EXPECT_EQ(next.Kept, c.nextLine);
    }
}

const std::string ThirtyTwoZeros(32, '0');

INSTANTIATE_TEST_SUITE_P(Tokens, ReadIntegerTest,
    testing::Values(
        IntegerCase { "Zero", "0\r\n", 0 },
        IntegerCase { "Plain", "42\r\nNext", 42, "Next" },
        IntegerCase { "PlusSign", "+5\r\n", 5 },
        IntegerCase { "MinusSign", "-7\r\n", -7 },
        IntegerCase { "LeadingZeros", "007\r\n", 7 },
        IntegerCase { "Largest", "2147483647\r\n", 2147483647 },
        IntegerCase { "SmallestDecimal", "-2147483647\r\n", -2147483647 },
        IntegerCase { "BelowSmallestDecimal", "-2147483648\r\n", std::nullopt },
        IntegerCase { "AboveLargest", "2147483648\r\n", std::nullopt },
        IntegerCase { "FarAboveLargest", "99999999999999999999999\r\n", std::nullopt },
        IntegerCase { "HexUpper", "$FF\r\n", 255 },
        IntegerCase { "HexLower", "$ff\r\n", 255 },
        IntegerCase { "HexMixedCase", "$aBc\r\n", 0xABC },
        IntegerCase { "HexSixteen", "$10\r\n", 16 },
        IntegerCase { "HexAllOnesIsMinusOne", "$FFFFFFFF\r\n", -1 },
        IntegerCase { "HexSignBitIsSmallest", "$80000000\r\n", std::numeric_limits<std::int32_t>::min() },
        IntegerCase { "HexLargest", "$7FFFFFFF\r\n", 2147483647 },
        IntegerCase { "HexLeadingZerosNotCounted", "$0000000000FFFFFFFF\r\n", -1 },
        IntegerCase { "HexNineDigits", "$100000000\r\n", std::nullopt },
        IntegerCase { "DollarAlone", "$\r\n", std::nullopt },
        IntegerCase { "MinusBeforeDollar", "-$1\r\n", std::nullopt },
        IntegerCase { "PlusBeforeDollar", "+$1\r\n", std::nullopt },
        IntegerCase { "SignAfterDollar", "$-1\r\n", std::nullopt },
        IntegerCase { "HexDigitOutOfRange", "$1G\r\n", std::nullopt },
        IntegerCase { "CPrefix", "0x10\r\n", std::nullopt },
        IntegerCase { "Letters", "abc\r\n", std::nullopt },
        IntegerCase { "SignAlone", "-\r\n", std::nullopt },
        IntegerCase { "TwoSigns", "--1\r\n", std::nullopt },
        IntegerCase { "TrailingLetter", "1a\r\n", std::nullopt },
        IntegerCase { "Fraction", "1.5\r\n", std::nullopt },
        IntegerCase { "DeleteByteBelongsToToken", "1\x7F\r\n", std::nullopt },
        IntegerCase { "HighByteBelongsToToken", "1\xA0\r\n", std::nullopt },
        IntegerCase { "HighByteIsNotSkipped", "\xA0" "1\r\n", std::nullopt },
        IntegerCase { "TokenCutAfter32Bytes", ThirtyTwoZeros + "1\r\nNext", 0, "Next" },
        IntegerCase { "BytesAfter32ndAreNotParsed", ThirtyTwoZeros + "x\r\nNext", 0, "Next" },
        IntegerCase { "ThirtyTwoByteToken", std::string(31, '0') + "9\r\n", 9 },
        IntegerCase { "ThirtyTwoByteHexToken", "$" + std::string(30, '0') + "A\r\n", 10 },
        IntegerCase { "BlanksAndControlBytesSkipped", " \t\x01\x1F 12\r\n", 12 },
        IntegerCase { "EmptyLinesSkipped", "\r\n\r\n\n\r 12\r\nNext", 12, "Next" },
        IntegerCase { "RestOfLineDiscarded", "12 junk $$\r\nNext", 12, "Next" },
        IntegerCase { "LoneLineFeedDoesNotEndTheLine", "12\n34\r\nNext", 12, "Next" },
        IntegerCase { "CarriageReturnAloneEndsTheLine", "12\rNext", 12, "Next" },
        IntegerCase { "OnlyOneLineFeedBelongsToTheLineEnd", "12\r\n\nNext", 12, "\nNext" },
        IntegerCase { "ControlByteEndsTheToken", "1\x1F" "2\r\nNext", 1, "Next" },
        IntegerCase { "EmptyFileReadsZero", "", 0 },
        IntegerCase { "BlanksToTheEndReadZero", " \r\n\t ", 0 },
        IntegerCase { "CtrlZBeforeTheNumberReadsZero", " \x1A" "5\r\nNext", 0 },
        IntegerCase { "CtrlZEndsTheToken", "12\x1A" "3\r\nNext", 12 },
        IntegerCase { "NumberAtThePhysicalEnd", "12", 12 }),
    [](const testing::TestParamInfo<IntegerCase>& info) { return std::string(info.param.name); });

struct TextCase {
    const char* name;
    std::string content;
    std::size_t keep;
    std::string firstKept;
    bool firstLonger;
    std::string second;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadTextLineTest : public testing::TestWithParam<TextCase> { };

TEST_P(ReadTextLineTest, ReadsUpToTheLineEnd)
{
    const TextCase& c = GetParam();
    for (const std::size_t chunk : ReadChunks) {
        SCOPED_TRACE("read chunk " + std::to_string(chunk));
        MemoryConfigStorage storage;
        const auto input = OpenContent(storage, c.content, chunk);
        ConfigReader reader(*input);
        const ConfigReader::TextLine first = reader.ReadTextLine(c.keep);
        EXPECT_EQ(first.Kept, c.firstKept);
        EXPECT_EQ(first.Longer, c.firstLonger);
        EXPECT_EQ(reader.ReadTextLine(100).Kept, c.second);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, ReadTextLineTest,
    testing::Values(
        TextCase { "CarriageReturnLineFeed", "abc\r\ndef\r\n", 10, "abc", false, "def" },
        TextCase { "CarriageReturnAlone", "abc\rdef\r", 10, "abc", false, "def" },
        TextCase { "LoneLineFeedIsOrdinary", "a\nb\r\nc", 10, "a\nb", false, "c" },
        TextCase { "SecondLineFeedStartsTheNextLine", "a\r\n\nb", 10, "a", false, "\nb" },
        TextCase { "BlanksKept", "  a b  \r\n", 10, "  a b  ", false, "" },
        TextCase { "EmptyLine", "\r\nabc", 10, "", false, "abc" },
        TextCase { "ExactlyKept", "abcdef\r\nx", 6, "abcdef", false, "x" },
        TextCase { "LongerThanKept", "abcdefg\r\nx", 6, "abcdef", true, "x" },
        TextCase { "NothingKept", "abc\r\nx", 0, "", true, "x" },
        TextCase { "CtrlZEndsTheFile", "ab\x1A" "cd\r\nef", 10, "ab", false, "" },
        TextCase { "PhysicalEndWithoutLineEnd", "abc", 10, "abc", false, "" },
        TextCase { "EmptyFile", "", 10, "", false, "" }),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(ConfigReaderTest, LineOfAMillionBytesKeepsItsPrefixAndItsEnd)
{
    MemoryConfigStorage storage;
    const auto input = OpenContent(storage, std::string(1000000, 'x') + "\r\n77\r\n", 1000);
    ConfigReader reader(*input);
    const ConfigReader::TextLine line = reader.ReadTextLine(10);
    EXPECT_EQ(line.Kept, std::string(10, 'x'));
    EXPECT_TRUE(line.Longer);
    EXPECT_EQ(reader.ReadInteger(), 77);
}

TEST(ConfigReaderTest, FailingSystemReadPropagates)
{
    MemoryConfigStorage storage;
    storage.ReadFailsAfter = 5; // "12\r\n3", then the read of "4" fails
    storage.ReadFailureCode = 1117;
    const auto input = OpenContent(storage, "12\r\n34\r\n", 1);
    ConfigReader reader(*input);
    EXPECT_EQ(reader.ReadInteger(), 12);
    try {
        reader.ReadInteger();
        ADD_FAILURE() << "no IoError";
    } catch (const IoError& error) {
        EXPECT_EQ(error.Code(), 1117);
        EXPECT_STREQ(error.what(), "I/O error 1117");
    }
}

} // namespace
