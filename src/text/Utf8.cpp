#include "text/Utf8.h"

namespace {

constexpr unsigned char ContinuationLow = 0x80;
constexpr unsigned char ContinuationHigh = 0xBF;
constexpr unsigned char ContinuationBits = 0x3F;
constexpr int BitsPerContinuation = 6;

} // namespace

Utf8Sequence ReadUtf8Sequence(std::string_view bytes)
{
    const auto lead = static_cast<unsigned char>(bytes.front());
    if (lead < ContinuationLow)
        return { 1, true, lead };

    // The lead byte fixes the length and, for a few leads, a narrower range of the second byte:
    // that is what keeps out the overlong forms (after E0 and F0), the surrogates (after ED) and
    // what lies above U+10FFFF (after F4).
    std::size_t length = 0;
    char32_t character = 0;
    unsigned char low = ContinuationLow;
    unsigned char high = ContinuationHigh;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        character = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        character = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        character = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        // A continuation byte out of place, or a lead byte that only overlong or out-of-range
        // forms would need (C0, C1, F5 to FF).
        return { 1, false, 0 };
    }

    for (std::size_t k = 1; k < length; ++k) {
        if (k >= bytes.size())
            return { k, false, 0 };
        const auto next = static_cast<unsigned char>(bytes[k]);
        if (next < low || next > high)
            return { k, false, 0 };
        character = character << BitsPerContinuation | (next & ContinuationBits);
        low = ContinuationLow;
        high = ContinuationHigh;
    }
    return { length, true, character };
}
