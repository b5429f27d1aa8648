#include "text/TextCharacters.h"

#include "IconvCodePage.h"

#include <gtest/gtest.h>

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
    const char* kind = c.Kind == CharacterKind::Byte ? "byte" : c.Kind == CharacterKind::Pair ? "pair" : "lone lead";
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

TextCharacter Byte(std::size_t offset) { return { CharacterKind::Byte, offset, 1, 0 }; }
TextCharacter Pair(std::size_t offset, char16_t character) { return { CharacterKind::Pair, offset, 2, character }; }
TextCharacter LoneLead(std::size_t offset) { return { CharacterKind::LoneLead, offset, 1, 0 }; }

struct CutCase {
    const char* CodePageName;
    const char* What;
    std::string Text;
    std::vector<TextCharacter> Characters;
};

std::ostream& operator<<(std::ostream& out, const CutCase& c) { return out << c.CodePageName << ": " << c.What; }

class CutIntoCharactersTest : public testing::TestWithParam<CutCase> { };

TEST_P(CutIntoCharactersTest, EachPairIsOneCharacterAndEveryOtherByteItsOwn)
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
        CutCase { "CP932", "nothing", "", {} }));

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

constexpr unsigned PairList = ByteListCount;

struct PlanCase {
    const char* CodePageName;
    const char* What;
    std::string Text;
    std::u16string PairCharacters;
    std::vector<unsigned> Calls;
};

std::ostream& operator<<(std::ostream& out, const PlanCase& c) { return out << c.CodePageName << ": " << c.What; }

class PlanTextListsTest : public testing::TestWithParam<PlanCase> { };

TEST_P(PlanTextListsTest, OneListPerDistinctPairAndOneCallPerCharacter)
{
    const PlanCase& c = GetParam();
    const TextListPlan plan = PlanTextLists(c.Text, IconvCodePage(c.CodePageName));
    EXPECT_EQ(plan.PairCharacters, c.PairCharacters);
    EXPECT_EQ(plan.Calls, c.Calls);
}

INSTANTIATE_TEST_SUITE_P(CodePages, PlanTextListsTest,
    testing::Values(
        // A single-byte text calls its bytes' lists, as it always did.
        PlanCase { "CP1252", "Winchester", "Winchester", u"", { 'W', 'i', 'n', 'c', 'h', 'e', 's', 't', 'e', 'r' } },
        PlanCase { "CP1252", "a byte above 0x7F", "Caf\xE9", u"", { 'C', 'a', 'f', 0xE9 } },
        PlanCase { "CP932", "ASCII only", "12:00", u"", { '1', '2', ':', '0', '0' } },
        PlanCase { "CP932", "pairs", Nihongo932, u"日本語", { PairList, PairList + 1, PairList + 2 } },
        // Each distinct character gets one list; ten bytes hold at most five.
        PlanCase { "CP932", "a character twice", Ni932 + Hon932 + Ni932, u"日本", { PairList, PairList + 1, PairList } },
        PlanCase { "CP932", "five characters", Nihongo932 + "\x82\xC5\x82\xB7", u"日本語です",
            { PairList, PairList + 1, PairList + 2, PairList + 3, PairList + 4 } },
        PlanCase { "CP932", "bytes between pairs", "A" + Ni932 + "\xB6", u"日", { 'A', PairList, 0xB6 } },
        // The trail byte "{" of 本 is not drawn as a "{".
        PlanCase { "CP932", "a lone lead byte draws nothing", "\x93" "1" + Hon932 + "\x93", u"本", { '1', PairList } },
        PlanCase { "CP936", "pairs", Zhongwen936, u"中文", { PairList, PairList + 1 } },
        PlanCase { "CP949", "pairs", Hanguk949, u"한국", { PairList, PairList + 1 } },
        PlanCase { "CP950", "pairs", Zhongwen950, u"中文", { PairList, PairList + 1 } }));

} // namespace
