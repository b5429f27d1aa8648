#include "saver/ExtensionList.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* SwapControl = "WGL_EXT_swap_control";

struct ExtensionCase {
    const char* extensions;
    bool offered;
};

class HasExtensionTest : public testing::TestWithParam<ExtensionCase> { };

TEST_P(HasExtensionTest, FindsOnlyTheWholeName)
{
    EXPECT_EQ(HasExtension(GetParam().extensions, SwapControl), GetParam().offered) << GetParam().extensions;
}

INSTANTIATE_TEST_SUITE_P(Lists, HasExtensionTest,
    testing::Values(
        ExtensionCase { "WGL_EXT_swap_control", true },
        ExtensionCase { "WGL_ARB_pixel_format WGL_EXT_swap_control WGL_EXT_framebuffer_sRGB", true },
        ExtensionCase { "WGL_ARB_extensions_string WGL_EXT_swap_control ", true },
        ExtensionCase { "  WGL_EXT_swap_control", true },
        ExtensionCase { "", false },
        ExtensionCase { "WGL_EXT_swap_control_tear", false },
        ExtensionCase { "XWGL_EXT_swap_control WGL_EXT_swap_controls", false },
        ExtensionCase { "WGL_ARB_pixel_format WGL_EXT_swap", false }));

TEST(HasExtension, AnEmptyNameIsNeverOffered)
{
    EXPECT_FALSE(HasExtension("WGL_ARB_pixel_format  WGL_EXT_swap_control", ""));
}

} // namespace
