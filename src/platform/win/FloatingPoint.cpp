#include "platform/win/FloatingPoint.h"

#if !(defined(_M_IX86) || defined(__i386__))
#include <xmmintrin.h>
#endif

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
#endif

} // namespace

void MaskFloatingPointExceptions()
{
#if defined(_M_IX86) || defined(__i386__)
    // The 32-bit program computes on the x87 unit; Windows starts threads with SSE's exceptions
    // masked already.
    LoadX87ControlWord(MaskedControlWord);
#else
    _mm_setcsr(_mm_getcsr() | _MM_MASK_MASK);
#endif
}

