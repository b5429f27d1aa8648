#include "IconvCodePage.h"

#include <cerrno>
#include <stdexcept>
#include <utility>

#include <iconv.h>

namespace {

constexpr const char* Utf16 = "UTF-16LE";

// All of input converted, or nothing when iconv meets a sequence it cannot convert or that ends
// too early.
std::optional<std::string> Convert(const std::string& to, const std::string& from, std::string input)
{
    iconv_t converter = iconv_open(to.c_str(), from.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("iconv has no conversion from " + from + " to " + to);
    std::string output(input.size() * 4 + 16, '\0');
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (result == static_cast<std::size_t>(-1) || inLeft != 0)
        return std::nullopt;
    output.resize(output.size() - outLeft);
    return output;
}

} // namespace

IconvCodePage::IconvCodePage(std::string name)
    : Name(std::move(name))
{
}

CodePageKind IconvCodePage::Kind() const
{
    return Name == "UTF-8" ? CodePageKind::Utf8 : CodePageKind::SingleOrDoubleByte;
}

std::optional<std::string> IconvCodePage::Encode(std::u16string_view text) const
{
    std::string units;
    for (const char16_t unit : text) {
        units += static_cast<char>(unit & 0xFF);
        units += static_cast<char>(unit >> 8);
    }
    return Convert(Name, Utf16, units);
}

std::optional<std::u16string> IconvCodePage::Decode(std::string_view bytes) const
{
    const std::optional<std::string> units = Convert(Utf16, Name, std::string(bytes));
    if (!units)
        return std::nullopt;
    std::u16string text;
    for (std::size_t i = 0; i + 1 < units->size(); i += 2)
        text += static_cast<char16_t>(static_cast<unsigned char>((*units)[i]) | static_cast<unsigned char>((*units)[i + 1]) << 8);
    return text;
}

bool IconvCodePage::IsLeadByte(unsigned char byte) const
{
    constexpr unsigned ByteValues = 256;
    if (Kind() == CodePageKind::Utf8)
        return false;
    if (!LeadBytes) {
        std::bitset<ByteValues> leads;
        for (unsigned lead = 0; lead < ByteValues; ++lead)
            for (unsigned trail = 0; trail < ByteValues && !leads[lead]; ++trail) {
                const char pair[] = { static_cast<char>(lead), static_cast<char>(trail) };
                const std::optional<std::u16string> text = Decode(std::string_view(pair, sizeof pair));
                leads[lead] = text && text->size() == 1;
            }
        LeadBytes = leads;
    }
    return (*LeadBytes)[byte];
}
