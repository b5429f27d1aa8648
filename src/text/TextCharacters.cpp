#include "text/TextCharacters.h"

#include "text/Utf8.h"

#include <optional>

namespace {

constexpr std::size_t PairLength = 2;

// The character at offset in a code page of one- and two-byte characters.
TextCharacter LeadByteCharacter(std::string_view text, std::size_t offset, const CodePage& codePage)
{
    if (!codePage.IsLeadByte(static_cast<unsigned char>(text[offset])))
        return { CharacterKind::Byte, offset, 1, 0 };
    // A trail byte counts only where the two bytes stand for one character; a byte that cannot
    // trail this lead byte is left to stand for itself.
    const std::optional<std::u16string> pair = offset + PairLength <= text.size()
        ? codePage.Decode(text.substr(offset, PairLength))
        : std::nullopt;
    if (pair && pair->size() == 1)
        return { CharacterKind::Multibyte, offset, PairLength, pair->front() };
    return { CharacterKind::Broken, offset, 1, 0 };
}

// The character at offset in UTF-8. The system's own decoder is not asked: what it forgives (an
// overlong form, an encoded surrogate) differs between systems, and these rules do not.
TextCharacter Utf8Character(std::string_view text, std::size_t offset)
{
    const Utf8Sequence sequence = ReadUtf8Sequence(text.substr(offset));
    if (!sequence.WellFormed)
        return { CharacterKind::Broken, offset, sequence.Length, 0 };
    if (sequence.Length == 1)
        return { CharacterKind::Byte, offset, 1, 0 };
    return { CharacterKind::Multibyte, offset, sequence.Length, sequence.Character };
}

} // namespace

std::vector<TextCharacter> CutIntoCharacters(std::string_view text, const CodePage& codePage)
{
    const bool utf8 = codePage.Kind() == CodePageKind::Utf8;
    std::vector<TextCharacter> characters;
    std::size_t offset = 0;
    while (offset < text.size()) {
        const TextCharacter character = utf8 ? Utf8Character(text, offset) : LeadByteCharacter(text, offset, codePage);
        characters.push_back(character);
        offset += character.Length;
    }
    return characters;
}

TextListPlan PlanTextLists(std::string_view text, const CodePage& codePage)
{
    TextListPlan plan;
    for (const TextCharacter& character : CutIntoCharacters(text, codePage)) {
        switch (character.Kind) {
        case CharacterKind::Byte:
            plan.Calls.push_back(static_cast<unsigned char>(text[character.Offset]));
            break;
        case CharacterKind::Multibyte: {
            std::size_t list = plan.Characters.find(character.Character);
            if (list == std::u32string::npos) {
                list = plan.Characters.size();
                plan.Characters += character.Character;
            }
            plan.Calls.push_back(ByteListCount + static_cast<unsigned>(list));
            break;
        }
        case CharacterKind::Broken:
            break;
        }
    }
    return plan;
}
