#include "text/CodePageText.h"

#include "IconvCodePage.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

constexpr std::size_t TextLimit = 10;
constexpr std::size_t FaceLimit = 31;

struct CarryCase {
    const char* CodePageName;
    std::u16string Text;
    std::size_t Limit;
    TextFit Fit;
    std::string Bytes;
};

std::ostream& operator<<(std::ostream& out, const CarryCase& c)
{
    return out << c.CodePageName << " text of " << c.Text.size() << " units, limit " << c.Limit;
}

class CarryTextTest : public testing::TestWithParam<CarryCase> { };

TEST_P(CarryTextTest, BytesThatReadBackAsTheTextOrTheReasonWhyNot)
{
    const CarryCase& c = GetParam();
    const CarriedText carried = CarryText(c.Text, IconvCodePage(c.CodePageName), c.Limit);
    EXPECT_EQ(carried.Fit, c.Fit);
    EXPECT_EQ(carried.Bytes, c.Bytes);
}

INSTANTIATE_TEST_SUITE_P(CodePages, CarryTextTest,
    testing::Values(
        // Western.
        CarryCase { "CP1252", u"Winchester", TextLimit, TextFit::Carried, "Winchester" },
        CarryCase { "CP1252", u"Café", TextLimit, TextFit::Carried, "Caf\xE9" },
        CarryCase { "CP1252", u"€ ½", TextLimit, TextFit::Carried, "\x80 \xBD" },
        CarryCase { "CP1252", u"", TextLimit, TextFit::Carried, "" },
        CarryCase { "CP1252", u"Привет", TextLimit, TextFit::NotCarried, "" },
        // One character the code page lacks is enough; Windows' best fit would make it "l".
        CarryCase { "CP1252", u"Łódź", TextLimit, TextFit::NotCarried, "" },
        // Cyrillic.
        CarryCase { "CP1251", u"Привет", TextLimit, TextFit::Carried, "\xCF\xF0\xE8\xE2\xE5\xF2" },
        CarryCase { "CP1251", u"Ёжик №1", TextLimit, TextFit::Carried, "\xA8\xE6\xE8\xEA \xB9" "1" },
        CarryCase { "CP1251", u"Café", TextLimit, TextFit::NotCarried, "" },
        // Two-byte characters: the limit counts bytes, not characters.
        CarryCase { "CP932", u"日本語です", TextLimit, TextFit::Carried, "\x93\xFA\x96{\x8C\xEA\x82\xC5\x82\xB7" },
        CarryCase { "CP932", u"日本語ですね", TextLimit, TextFit::TooLong, "" },
        CarryCase { "CP932", u"ｶﾀｶﾅ", TextLimit, TextFit::Carried, "\xB6\xC0\xB6\xC5" },
        CarryCase { "CP932", u"Привет", TextLimit, TextFit::TooLong, "" },
        CarryCase { "CP932", u"Ø", TextLimit, TextFit::NotCarried, "" },
        CarryCase { "CP936", u"中文字体", TextLimit, TextFit::Carried, "\xD6\xD0\xCE\xC4\xD7\xD6\xCC\xE5" },
        // A character the code page lacks is the reason, however long the text.
        CarryCase { "CP936", u"中文字体中文한", TextLimit, TextFit::NotCarried, "" },
        // UTF-8 carries every character, in one to four bytes each; the limit counts the bytes.
        CarryCase { "UTF-8", u"Мир", TextLimit, TextFit::Carried, "\xD0\x9C\xD0\xB8\xD1\x80" },
        CarryCase { "UTF-8", u"Café", TextLimit, TextFit::Carried, "Caf\xC3\xA9" },
        CarryCase { "UTF-8", u"1€€€", TextLimit, TextFit::Carried, "1\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC" },
        CarryCase { "UTF-8", u"Ок 😀", TextLimit, TextFit::Carried, "\xD0\x9E\xD0\xBA \xF0\x9F\x98\x80" },
        CarryCase { "UTF-8", u"Łódź日", TextLimit, TextFit::Carried, "\xC5\x81\xC3\xB3" "d\xC5\xBA\xE6\x97\xA5" },
        // Six letters that a Cyrillic code page holds in six bytes take twelve.
        CarryCase { "UTF-8", u"Привет", TextLimit, TextFit::TooLong, "" },
        CarryCase { "UTF-8", u"12€€€", TextLimit, TextFit::TooLong, "" },
        // Half a surrogate pair is no character at all.
        CarryCase { "UTF-8", u"A\xD800", TextLimit, TextFit::NotCarried, "" },
        // A face name: 31 characters fit a Western code page, not 16 two-byte ones.
        CarryCase { "CP1252", u"A face name of thirty-one chars", FaceLimit, TextFit::Carried, "A face name of thirty-one chars" },
        CarryCase { "CP936", u"中文字体中文字体中文字体中文字体", FaceLimit, TextFit::TooLong, "" },
        CarryCase { "UTF-8", u"Шрифт с именем в 1", FaceLimit, TextFit::Carried,
            "\xD0\xA8\xD1\x80\xD0\xB8\xD1\x84\xD1\x82 \xD1\x81 \xD0\xB8\xD0\xBC\xD0\xB5\xD0\xBD\xD0\xB5\xD0\xBC \xD0\xB2 1" },
        CarryCase { "UTF-8", u"Шрифт с длинным именем", FaceLimit, TextFit::TooLong, "" }));

// An encoder that, like a system ignoring the request for no best fit, puts a look-alike in
// place of what it lacks.
class LookAlikeCodePage final : public CodePage {
public:
    CodePageKind Kind() const override { return CodePageKind::SingleOrDoubleByte; }
    std::optional<std::string> Encode(std::u16string_view text) const override
    {
        std::string bytes;
        for (const char16_t unit : text)
            bytes += unit == u'ł' ? 'l' : static_cast<char>(unit);
        return bytes;
    }
    std::optional<std::u16string> Decode(std::string_view bytes) const override
    {
        return std::u16string(bytes.begin(), bytes.end());
    }
    bool IsLeadByte(unsigned char) const override { return false; }
};

TEST(CarryText, RefusesALookAlikeTheEncoderPutInSilently)
{
    EXPECT_EQ(CarryText(u"łza", LookAlikeCodePage(), TextLimit).Fit, TextFit::NotCarried);
    EXPECT_EQ(CarryText(u"lza", LookAlikeCodePage(), TextLimit).Fit, TextFit::Carried);
}

// --- glyph runs ---------------------------------------------------------------------------------

class GlyphRunsTest : public testing::TestWithParam<const char*> { };

// Every byte's list must draw what that byte means on its own, and each run must be as long as it
// can be, or the lists take more outline calls than needed.
TEST_P(GlyphRunsTest, EveryByteDrawsItsOwnCharacterInTheFewestRuns)
{
    const IconvCodePage codePage(GetParam());
    const std::vector<GlyphRun> runs = GlyphRuns(codePage);
    unsigned next = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const GlyphRun& run = runs[i];
        ASSERT_EQ(run.FirstByte, next) << "run " << i;
        ASSERT_GT(run.Count, 0u) << "run " << i;
        for (unsigned k = 0; k < run.Count; ++k) {
            const char byte = static_cast<char>(run.FirstByte + k);
            const std::optional<std::u16string> alone = codePage.Decode(std::string_view(&byte, 1));
            if (run.Defined) {
                ASSERT_TRUE(alone) << "byte " << run.FirstByte + k;
                EXPECT_EQ(*alone, std::u16string(1, static_cast<char16_t>(run.FirstCharacter + k))) << "byte " << run.FirstByte + k;
            } else {
                EXPECT_FALSE(alone && alone->size() == 1) << "byte " << run.FirstByte + k << " has a character";
            }
        }
        if (i > 0) {
            const GlyphRun& previous = runs[i - 1];
            const bool mergeable = previous.Defined == run.Defined
                && (!run.Defined || run.FirstCharacter == static_cast<char16_t>(previous.FirstCharacter + previous.Count));
            EXPECT_FALSE(mergeable) << "runs " << i - 1 << " and " << i << " could be one";
        }
        next = run.FirstByte + run.Count;
    }
    EXPECT_EQ(next, 256u);
}

INSTANTIATE_TEST_SUITE_P(CodePages, GlyphRunsTest, testing::Values("CP1251", "CP1252", "CP932", "CP936", "UTF-8"));

// The run that holds byte.
GlyphRun RunOf(const std::vector<GlyphRun>& runs, unsigned byte)
{
    for (const GlyphRun& run : runs)
        if (byte >= run.FirstByte && byte < run.FirstByte + run.Count)
            return run;
    return {};
}

struct RunCase {
    const char* CodePageName;
    unsigned Byte;
    GlyphRun Expected;
};

std::ostream& operator<<(std::ostream& out, const RunCase& c)
{
    return out << c.CodePageName << " byte " << c.Byte;
}

class GlyphRunOfByteTest : public testing::TestWithParam<RunCase> { };

TEST_P(GlyphRunOfByteTest, HoldsTheByteWithItsNeighbours)
{
    const RunCase& c = GetParam();
    const GlyphRun run = RunOf(GlyphRuns(IconvCodePage(c.CodePageName)), c.Byte);
    EXPECT_EQ(run.FirstByte, c.Expected.FirstByte);
    EXPECT_EQ(run.Count, c.Expected.Count);
    EXPECT_EQ(run.Defined, c.Expected.Defined);
    EXPECT_EQ(run.FirstCharacter, c.Expected.FirstCharacter);
}

INSTANTIATE_TEST_SUITE_P(CodePages, GlyphRunOfByteTest,
    testing::Values(
        // ASCII in one call everywhere it is ASCII.
        RunCase { "CP1252", 'W', { 0x00, 0x80, true, 0x0000 } },
        RunCase { "CP1251", 'W', { 0x00, 0x80, true, 0x0000 } },
        // Latin-1's upper half, and the Cyrillic alphabet А to я, each in one call.
        RunCase { "CP1252", 0xE9, { 0xA0, 0x60, true, 0x00A0 } },
        RunCase { "CP1251", 0xCF, { 0xC0, 0x40, true, 0x0410 } },
        // The euro sign stands alone; a byte the code page leaves undefined gets an empty list.
        RunCase { "CP1252", 0x80, { 0x80, 0x01, true, 0x20AC } },
        RunCase { "CP1252", 0x81, { 0x81, 0x01, false, 0 } },
        RunCase { "CP1251", 0x98, { 0x98, 0x01, false, 0 } },
        // Lead bytes mean nothing alone (in iconv's 932, nor do 0x80 and 0xA0 around them); the
        // half-width katakana are single bytes.
        RunCase { "CP932", 0x81, { 0x80, 0x21, false, 0 } },
        RunCase { "CP932", 0xB6, { 0xA1, 0x3F, true, 0xFF61 } },
        RunCase { "CP936", 0xD6, { 0x81, 0x7F, false, 0 } },
        // In UTF-8 only ASCII is a byte alone: every byte from 0x80 up is part of a longer
        // character, and its list stays empty.
        RunCase { "UTF-8", 'W', { 0x00, 0x80, true, 0x0000 } },
        RunCase { "UTF-8", 0xD0, { 0x80, 0x80, false, 0 } }));

} // namespace
