#include "text/CodePageText.h"

#include <optional>

CarriedText CarryText(std::u16string_view text, const CodePage& codePage, std::size_t maxBytes)
{
    const std::optional<std::string> bytes = codePage.Encode(text);
    // Reading the bytes back catches the look-alikes an encoder may put in silently ("l" for
    // "ł"), which would store another text than the one the box shows.
    if (!bytes || codePage.Decode(*bytes) != std::u16string(text))
        return { TextFit::NotCarried, {} };
    if (bytes->size() > maxBytes)
        return { TextFit::TooLong, {} };
    return { TextFit::Carried, *bytes };
}

namespace {

// The character one byte stands for on its own, if any.
std::optional<char16_t> CharacterOfByte(unsigned byte, const CodePage& codePage)
{
    const char single = static_cast<char>(byte);
    const std::optional<std::u16string> characters = codePage.Decode(std::string_view(&single, 1));
    if (!characters || characters->size() != 1)
        return std::nullopt;
    return characters->front();
}

} // namespace

std::vector<GlyphRun> GlyphRuns(const CodePage& codePage)
{
    constexpr unsigned ByteValues = 256;
    std::vector<GlyphRun> runs;
    for (unsigned byte = 0; byte < ByteValues; ++byte) {
        const std::optional<char16_t> character = CharacterOfByte(byte, codePage);
        if (!runs.empty()) {
            GlyphRun& last = runs.back();
            const bool continuesDefined = character && last.Defined
                && *character == static_cast<char16_t>(last.FirstCharacter + last.Count);
            const bool continuesUndefined = !character && !last.Defined;
            if (continuesDefined || continuesUndefined) {
                ++last.Count;
                continue;
            }
        }
        runs.push_back({ byte, 1, character.has_value(), character.value_or(0) });
    }
    return runs;
}
