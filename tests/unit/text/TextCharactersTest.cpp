#include "text/TextCharacters.h"

#include "IconvCodePage.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Where the vectors of characters are compared and printed, outside the file's own namespace.
bool operator==(const TextCharacter& a, const TextCharacter& b)
{
    return a.Kind == b.Kind && a.Offset == b.Offset && a.Length == b.Length && a.Character == b.Character;
}

std::ostream& operator<<(std::ostream& out, const TextCharacter& c)
{
    const char* kind = c.Kind == CharacterKind::Byte ? "byte" : c.Kind == CharacterKind::Multibyte ? "multibyte" : "broken";
    return out << kind << " at " << c.Offset << " (" << c.Length << " bytes, U+" << std::hex << unsigned(c.Character) << std::dec << ")";
}

namespace {

constexpr std::size_t TextLimit = 10;

// The texts below, in their code pages.
const std::string Nihongo932 = "\x93\xFA\x96{\x8C\xEA"; // 日本語: the trail byte of 本 is "{"
const std::string Ni932 = "\x93\xFA";                   // 日
const std::string Hon932 = "\x96{";                     // 本
const std::string Zhongwen936 = "\xD6\xD0\xCE\xC4";     // 中文
const std::string Hanguk949 = "\xC7\xD1\xB1\xB9";       // 한국
const std::string Zhongwen950 = "\xA4\xA4\xA4\xE5";     // 中文
const std::string Mir8 = "\xD0\x9C\xD0\xB8\xD1\x80";    // Мир
const std::string Euro8 = "\xE2\x82\xAC";               // €

TextCharacter Byte(std::size_t offset) { return { CharacterKind::Byte, offset, 1, 0 }; }
TextCharacter Pair(std::size_t offset, char32_t character) { return { CharacterKind::Multibyte, offset, 2, character }; }
TextCharacter LoneLead(std::size_t offset) { return { CharacterKind::Broken, offset, 1, 0 }; }
TextCharacter Utf8(std::size_t offset, std::size_t length, char32_t character) { return { CharacterKind::Multibyte, offset, length, character }; }
TextCharacter Broken(std::size_t offset, std::size_t length) { return { CharacterKind::Broken, offset, length, 0 }; }

struct CutCase {
    const char* CodePageName;
    const char* What;
    std::string Text;
    std::vector<TextCharacter> Characters;
};

std::ostream& operator<<(std::ostream& out, const CutCase& c) { return out << c.CodePageName << ": " << c.What; }

class CutIntoCharactersTest : public testing::TestWithParam<CutCase> { };

TEST_P(CutIntoCharactersTest, EachMultibyteCharacterIsOneAndEveryOtherByteItsOwn)
{
    const CutCase& c = GetParam();
    EXPECT_EQ(CutIntoCharacters(c.Text, IconvCodePage(c.CodePageName)), c.Characters);
}

INSTANTIATE_TEST_SUITE_P(CodePages, CutIntoCharactersTest,
    testing::Values(
        // Japanese: a trail byte may be an ASCII letter's byte ("{" in 本) or a lead byte's.
        CutCase { "CP932", "pairs", Nihongo932, { Pair(0, u'日'), Pair(2, u'本'), Pair(4, u'語') } },
        CutCase { "CP932", "a lead byte's value as a trail byte", "\x88\x9F\x88\x9F", { Pair(0, u'亜'), Pair(2, u'亜') } },
        CutCase { "CP932", "ASCII and half-width katakana between pairs", "A" + Ni932 + "\xB6" + Hon932 + "1",
            { Byte(0), Pair(1, u'日'), Byte(3), Pair(4, u'本'), Byte(6) } },
        CutCase { "CP932", "a lead byte at the end", Ni932 + "\x96", { Pair(0, u'日'), LoneLead(2) } },
        CutCase { "CP932", "a lead byte alone", "\x93", { LoneLead(0) } },
        CutCase { "CP932", "a lead byte before a byte that cannot trail it", "\x93" "1" + Ni932,
            { LoneLead(0), Byte(1), Pair(2, u'日') } },
        CutCase { "CP932", "a lead byte before a blank", "\x93 \x93\xFA",
            { LoneLead(0), Byte(1), Pair(2, u'日') } },
        // The file keeps ten bytes of "A日本語です": the last character loses its trail byte.
        CutCase { "CP932", "the ten-byte limit inside a pair", std::string("A" + Nihongo932 + "\x82\xC5\x82\xB7").substr(0, TextLimit),
            { Byte(0), Pair(1, u'日'), Pair(3, u'本'), Pair(5, u'語'), Pair(7, u'で'), LoneLead(9) } },
        // Chinese, simplified.
        CutCase { "CP936", "pairs", Zhongwen936, { Pair(0, u'中'), Pair(2, u'文') } },
        CutCase { "CP936", "ASCII and the euro sign between pairs", "\xD6\xD0" "a\x80\xCE\xC4", { Pair(0, u'中'), Byte(2), Byte(3), Pair(4, u'文') } },
        CutCase { "CP936", "a trail byte below 0x80", "\x81\x40", { Pair(0, u'丂') } },
        CutCase { "CP936", "a lead byte at the end", Zhongwen936 + "\xD6", { Pair(0, u'中'), Pair(2, u'文'), LoneLead(4) } },
        CutCase { "CP936", "a lead byte before a byte that cannot trail it", "\xD6" "1\xCE\xC4", { LoneLead(0), Byte(1), Pair(2, u'文') } },
        CutCase { "CP936", "the ten-byte limit inside a pair", std::string("12345" + Zhongwen936 + "\xD7\xD6").substr(0, TextLimit),
            { Byte(0), Byte(1), Byte(2), Byte(3), Byte(4), Pair(5, u'中'), Pair(7, u'文'), LoneLead(9) } },
        // Korean.
        CutCase { "CP949", "pairs", Hanguk949, { Pair(0, u'한'), Pair(2, u'국') } },
        CutCase { "CP949", "a letter between pairs", "\xC7\xD1" "A\xB1\xB9", { Pair(0, u'한'), Byte(2), Pair(3, u'국') } },
        CutCase { "CP949", "a lead byte at the end", "A\xC7", { Byte(0), LoneLead(1) } },
        CutCase { "CP949", "a lead byte before a byte that cannot trail it", "\xC7@\xB1\xB9", { LoneLead(0), Byte(1), Pair(2, u'국') } },
        CutCase { "CP949", "the ten-byte limit inside a pair", std::string("A" + Hanguk949 + Hanguk949 + "\xC7\xD1").substr(0, TextLimit),
            { Byte(0), Pair(1, u'한'), Pair(3, u'국'), Pair(5, u'한'), Pair(7, u'국'), LoneLead(9) } },
        // Chinese, traditional.
        CutCase { "CP950", "pairs", Zhongwen950, { Pair(0, u'中'), Pair(2, u'文') } },
        CutCase { "CP950", "digits between pairs", "\xA4\xA4" "12\xA4\xE5", { Pair(0, u'中'), Byte(2), Byte(3), Pair(4, u'文') } },
        CutCase { "CP950", "a lead byte at the end", Zhongwen950 + "\xA4", { Pair(0, u'中'), Pair(2, u'文'), LoneLead(4) } },
        CutCase { "CP950", "a lead byte before a byte that cannot trail it", "\xA4\x80\xA4\xE5", { LoneLead(0), Byte(1), Pair(2, u'文') } },
        CutCase { "CP950", "the ten-byte limit inside a pair", std::string("A" + Zhongwen950 + Zhongwen950 + "\xA4\xA4").substr(0, TextLimit),
            { Byte(0), Pair(1, u'中'), Pair(3, u'文'), Pair(5, u'中'), Pair(7, u'文'), LoneLead(9) } },
        // A single-byte code page has no pairs: every byte is a character, whatever follows it.
        CutCase { "CP1251", "Cyrillic", "\xCF\xF0\xE8", { Byte(0), Byte(1), Byte(2) } },
        CutCase { "CP1252", "bytes that are lead bytes elsewhere", Ni932 + "\xE9", { Byte(0), Byte(1), Byte(2) } },
        CutCase { "CP932", "nothing", "", {} },
        // UTF-8: each character one to four bytes; ASCII a byte of its own, as everywhere.
        CutCase { "UTF-8", "Cyrillic", Mir8, { Utf8(0, 2, U'М'), Utf8(2, 2, U'и'), Utf8(4, 2, U'р') } },
        CutCase { "UTF-8", "accented Latin", "Caf\xC3\xA9", { Byte(0), Byte(1), Byte(2), Utf8(3, 2, U'é') } },
        CutCase { "UTF-8", "three bytes", "1\xE2\x82\xAC", { Byte(0), Utf8(1, 3, U'€') } },
        CutCase { "UTF-8", "four bytes", "\xF0\x9F\x98\x80!", { Utf8(0, 4, U'\U0001F600'), Byte(4) } },
        CutCase { "UTF-8", "the first and last of each length", "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF",
            { Utf8(0, 2, 0x80), Utf8(2, 2, 0x7FF), Utf8(4, 3, 0x800), Utf8(7, 3, 0xFFFF) } },
        CutCase { "UTF-8", "the first and last of four bytes", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
            { Utf8(0, 4, 0x10000), Utf8(4, 4, 0x10FFFF) } },
        // Broken bytes stand for nothing, and the character after them is read as if they were
        // not there.
        CutCase { "UTF-8", "a continuation byte alone", "\x80" "A\xBF", { Broken(0, 1), Byte(1), Broken(2, 1) } },
        CutCase { "UTF-8", "a sequence cut short by a letter", "\xE2\x82" "A", { Broken(0, 2), Byte(2) } },
        CutCase { "UTF-8", "a sequence cut short by another", "\xF0\x9F\x98\xD0\xB8", { Broken(0, 3), Utf8(3, 2, U'и') } },
        CutCase { "UTF-8", "a lead byte at the end", Mir8 + "\xD0", { Utf8(0, 2, U'М'), Utf8(2, 2, U'и'), Utf8(4, 2, U'р'), Broken(6, 1) } },
        CutCase { "UTF-8", "three of four bytes at the end", "A\xF0\x9F\x98", { Byte(0), Broken(1, 3) } },
        // Overlong forms and encoded surrogates are not characters, whatever a lenient decoder makes
        // of them: "/" in two bytes, NUL in two, "/" in three and four, U+D800 and U+DFFF.
        CutCase { "UTF-8", "overlong in two bytes", "\xC0\xAF\xC1\xBF", { Broken(0, 1), Broken(1, 1), Broken(2, 1), Broken(3, 1) } },
        CutCase { "UTF-8", "overlong NUL", "\xC0\x80" "A", { Broken(0, 1), Broken(1, 1), Byte(2) } },
        CutCase { "UTF-8", "overlong in three bytes", "\xE0\x80\xAF", { Broken(0, 1), Broken(1, 1), Broken(2, 1) } },
        CutCase { "UTF-8", "overlong in four bytes", "\xF0\x80\x80\xAF", { Broken(0, 1), Broken(1, 1), Broken(2, 1), Broken(3, 1) } },
        CutCase { "UTF-8", "a surrogate", "\xED\xA0\x80\xED\xBF\xBF\xED\x9F\xBF",
            { Broken(0, 1), Broken(1, 1), Broken(2, 1), Broken(3, 1), Broken(4, 1), Broken(5, 1), Utf8(6, 3, 0xD7FF) } },
        CutCase { "UTF-8", "beyond U+10FFFF", "\xF4\x90\x80\x80\xF5\x80", { Broken(0, 1), Broken(1, 1), Broken(2, 1), Broken(3, 1), Broken(4, 1), Broken(5, 1) } },
        CutCase { "UTF-8", "bytes that are never in UTF-8", "\xFE\xFF" "A", { Broken(0, 1), Broken(1, 1), Byte(2) } },
        // The file keeps ten bytes of "AПривет": the last letter loses its second byte; and of
        // "12€€€", the last euro sign its last byte.
        CutCase { "UTF-8", "the ten-byte limit inside a letter", std::string("A\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82").substr(0, TextLimit),
            { Byte(0), Utf8(1, 2, U'П'), Utf8(3, 2, U'р'), Utf8(5, 2, U'и'), Utf8(7, 2, U'в'), Broken(9, 1) } },
        CutCase { "UTF-8", "the ten-byte limit inside a euro sign", std::string("12" + Euro8 + Euro8 + Euro8).substr(0, TextLimit),
            { Byte(0), Byte(1), Utf8(2, 3, U'€'), Utf8(5, 3, U'€'), Broken(8, 2) } }));

// The one character an independent decoder, the host's iconv, reads from the bytes, or nothing.
std::optional<char32_t> IconvCharacter(const IconvCodePage& utf8, const std::string& bytes)
{
    const std::optional<std::u16string> units = utf8.Decode(bytes);
    if (!units)
        return std::nullopt;
    if (units->size() == 1)
        return units->front();
    if (units->size() == 2 && (*units)[0] >= 0xD800 && (*units)[0] < 0xDC00)
        return 0x10000 + ((char32_t((*units)[0]) - 0xD800) << 10) + (char32_t((*units)[1]) - 0xDC00);
    return std::nullopt;
}

// The UTF-8 rules are easy to get wrong at a range's edge: so they are held against iconv's for
// every pair of bytes, and for three and four bytes around every edge that a lead byte sets.
TEST(CutIntoCharactersUtf8, OneCharacterExactlyWhereAnIndependentDecoderReadsOne)
{
    const IconvCodePage utf8("UTF-8");
    unsigned characters = 0;
    const auto check = [&](const std::string& bytes) {
        const std::vector<TextCharacter> cut = CutIntoCharacters(bytes, utf8);
        const std::optional<char32_t> expected = IconvCharacter(utf8, bytes);
        const bool one = cut.size() == 1 && cut[0].Kind == CharacterKind::Multibyte;
        ASSERT_EQ(one, expected.has_value()) << testing::PrintToString(bytes) << " cut as " << testing::PrintToString(cut);
        if (one) {
            ++characters;
            ASSERT_EQ(cut[0].Character, *expected) << testing::PrintToString(bytes);
        }
        // Whatever the bytes, every one of them is accounted for, once.
        std::size_t next = 0;
        for (const TextCharacter& character : cut) {
            ASSERT_EQ(character.Offset, next) << testing::PrintToString(bytes);
            next += character.Length;
        }
        ASSERT_EQ(next, bytes.size()) << testing::PrintToString(bytes);
    };
    const auto byte = [](unsigned value) { return static_cast<char>(value); };
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead)
        for (unsigned second = 0; second <= 0xFF; ++second)
            check({ byte(lead), byte(second) });
    // The second byte over its whole range, the third around the continuation range's edges.
    for (unsigned lead = 0xE0; lead <= 0xEF; ++lead)
        for (unsigned second = 0; second <= 0xFF; ++second)
            for (const unsigned third : { 0x7Fu, 0x80u, 0x9Fu, 0xA0u, 0xBFu, 0xC0u })
                check({ byte(lead), byte(second), byte(third) });
    for (unsigned lead = 0xF0; lead <= 0xF7; ++lead)
        for (unsigned second = 0; second <= 0xFF; ++second)
            for (const unsigned last : { 0x7Fu, 0x80u, 0xBFu, 0xC0u })
                check({ byte(lead), byte(second), byte(0x80), byte(last) });
    // Held against Unicode's own table too, lest both decoders forgive the same thing: 30 leads
    // of two bytes with 64 trail bytes each; 16 leads of three with 64 second bytes each, less
    // the 32 that E0 (overlong) and ED (surrogates) each refuse, times the 4 good third bytes;
    // 256 good second bytes of four-byte leads (F0 48, F1 to F3 64 each, F4 16) times 2.
    EXPECT_EQ(characters, 30u * 64 + (16u * 64 - 2 * 32) * 4 + 256u * 2);
}

// A lead byte never draws a letter of its own, so a single-byte text keeps every letter it had:
// no byte of these code pages is both.
class LeadBytesTest : public testing::TestWithParam<const char*> { };

TEST_P(LeadBytesTest, StandForNoCharacterAlone)
{
    const IconvCodePage codePage(GetParam());
    unsigned leads = 0;
    for (unsigned byte = 0; byte < ByteListCount; ++byte) {
        if (!codePage.IsLeadByte(static_cast<unsigned char>(byte)))
            continue;
        ++leads;
        const char single = static_cast<char>(byte);
        const std::optional<std::u16string> alone = codePage.Decode(std::string_view(&single, 1));
        EXPECT_FALSE(alone) << "lead byte " << byte << " is also a character alone";
    }
    EXPECT_GT(leads, 0u);
}

INSTANTIATE_TEST_SUITE_P(CodePages, LeadBytesTest, testing::Values("CP932", "CP936", "CP949", "CP950"));

// --- the lists of a text --------------------------------------------------------------------------

constexpr unsigned OwnList = ByteListCount;

struct PlanCase {
    const char* CodePageName;
    const char* What;
    std::string Text;
    std::u32string Characters;
    std::vector<unsigned> Calls;
};

std::ostream& operator<<(std::ostream& out, const PlanCase& c) { return out << c.CodePageName << ": " << c.What; }

class PlanTextListsTest : public testing::TestWithParam<PlanCase> { };

TEST_P(PlanTextListsTest, OneListPerDistinctMultibyteCharacterAndOneCallPerCharacter)
{
    const PlanCase& c = GetParam();
    const TextListPlan plan = PlanTextLists(c.Text, IconvCodePage(c.CodePageName));
    EXPECT_EQ(plan.Characters, c.Characters);
    EXPECT_EQ(plan.Calls, c.Calls);
}

INSTANTIATE_TEST_SUITE_P(CodePages, PlanTextListsTest,
    testing::Values(
        // A single-byte text calls its bytes' lists, as it always did.
        PlanCase { "CP1252", "Winchester", "Winchester", U"", { 'W', 'i', 'n', 'c', 'h', 'e', 's', 't', 'e', 'r' } },
        PlanCase { "CP1252", "a byte above 0x7F", "Caf\xE9", U"", { 'C', 'a', 'f', 0xE9 } },
        PlanCase { "CP932", "ASCII only", "12:00", U"", { '1', '2', ':', '0', '0' } },
        PlanCase { "CP932", "pairs", Nihongo932, U"日本語", { OwnList, OwnList + 1, OwnList + 2 } },
        // Each distinct character gets one list; ten bytes hold at most five.
        PlanCase { "CP932", "a character twice", Ni932 + Hon932 + Ni932, U"日本", { OwnList, OwnList + 1, OwnList } },
        PlanCase { "CP932", "five characters", Nihongo932 + "\x82\xC5\x82\xB7", U"日本語です",
            { OwnList, OwnList + 1, OwnList + 2, OwnList + 3, OwnList + 4 } },
        PlanCase { "CP932", "bytes between pairs", "A" + Ni932 + "\xB6", U"日", { 'A', OwnList, 0xB6 } },
        // The trail byte "{" of 本 is not drawn as a "{".
        PlanCase { "CP932", "a lone lead byte draws nothing", "\x93" "1" + Hon932 + "\x93", U"本", { '1', OwnList } },
        PlanCase { "CP936", "pairs", Zhongwen936, U"中文", { OwnList, OwnList + 1 } },
        PlanCase { "CP949", "pairs", Hanguk949, U"한국", { OwnList, OwnList + 1 } },
        PlanCase { "CP950", "pairs", Zhongwen950, U"中文", { OwnList, OwnList + 1 } },
        // UTF-8: each character of two to four bytes is drawn by a list of its own, one for each
        // distinct one, as the two-byte characters are.
        PlanCase { "UTF-8", "Cyrillic", Mir8, U"Мир", { OwnList, OwnList + 1, OwnList + 2 } },
        PlanCase { "UTF-8", "a letter twice", "\xD0\x9C\xD0\xB0\xD0\x9C\xD0\xB0", U"Ма", { OwnList, OwnList + 1, OwnList, OwnList + 1 } },
        PlanCase { "UTF-8", "ASCII by its bytes", "Caf\xC3\xA9", U"é", { 'C', 'a', 'f', OwnList } },
        PlanCase { "UTF-8", "ASCII only", "Winchester", U"", { 'W', 'i', 'n', 'c', 'h', 'e', 's', 't', 'e', 'r' } },
        PlanCase { "UTF-8", "three and four bytes", "\xE2\x82\xAC\xF0\x9F\x98\x80", U"€\U0001F600", { OwnList, OwnList + 1 } },
        // A hand-edited file: the letters around broken bytes still draw, in their places.
        PlanCase { "UTF-8", "broken bytes draw nothing", "\xD0\x9C\xE2\x82\xD0\xB8\xD1\x80\xD0", U"Мир", { OwnList, OwnList + 1, OwnList + 2 } },
        PlanCase { "UTF-8", "an overlong letter draws nothing", "\xC1\x81" "B", U"", { 'B' } }));

} // namespace
