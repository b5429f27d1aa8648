#include "text/TextCharacters.h"

#include <optional>

namespace {

constexpr std::size_t PairLength = 2;

} // namespace

std::vector<TextCharacter> CutIntoCharacters(std::string_view text, const CodePage& codePage)
{
    std::vector<TextCharacter> characters;
    std::size_t offset = 0;
    while (offset < text.size()) {
        if (!codePage.IsLeadByte(static_cast<unsigned char>(text[offset]))) {
            characters.push_back({ CharacterKind::Byte, offset, 1, 0 });
            ++offset;
            continue;
        }
        // A trail byte counts only where the two bytes stand for one character; a byte that
        // cannot trail this lead byte is left to stand for itself.
        const std::optional<std::u16string> pair = offset + PairLength <= text.size()
            ? codePage.Decode(text.substr(offset, PairLength))
            : std::nullopt;
        if (pair && pair->size() == 1) {
            characters.push_back({ CharacterKind::Pair, offset, PairLength, pair->front() });
            offset += PairLength;
        } else {
            characters.push_back({ CharacterKind::LoneLead, offset, 1, 0 });
            ++offset;
        }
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
        case CharacterKind::Pair: {
            std::size_t list = plan.PairCharacters.find(character.Character);
            if (list == std::u16string::npos) {
                list = plan.PairCharacters.size();
                plan.PairCharacters += character.Character;
            }
            plan.Calls.push_back(ByteListCount + static_cast<unsigned>(list));
            break;
        }
        case CharacterKind::LoneLead:
            break;
        }
    }
    return plan;
}
