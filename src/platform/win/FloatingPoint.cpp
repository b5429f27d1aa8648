#include "platform/win/FloatingPoint.h"

#include <xmmintrin.h>

namespace {

#if defined(_M_IX86) || defined(__i386__)
constexpr unsigned short MaskedControlWord = 0x133F;

void LoadX87ControlWord(unsigned short word)
{
#if defined(_MSC_VER)
    __asm fldcw word
#else
    __asm__ __volatile__("fldcw %0" : : "m"(word));
#endif
}

unsigned short StoreX87ControlWord()
{
    unsigned short word = 0;
#if defined(_MSC_VER)
    __asm fnstcw word
#else
    __asm__ __volatile__("fnstcw %0" : "=m"(word));
#endif
    return word;
}
#endif

} // namespace

void MaskFloatingPointExceptions()
{
#if defined(_M_IX86) || defined(__i386__)
    LoadX87ControlWord(MaskedControlWord);
#endif
    _mm_setcsr(_mm_getcsr() | _MM_MASK_MASK);
}

unsigned CurrentX87ControlWord()
{
#if defined(_M_IX86) || defined(__i386__)
    return StoreX87ControlWord();
#else
    return 0;
#endif
}
