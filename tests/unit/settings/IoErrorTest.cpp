#include "settings/IoError.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ErrorCase {
    int code;
    const char* text;
};

class IoErrorTextTest : public testing::TestWithParam<ErrorCase> { };

TEST_P(IoErrorTextTest, SystemCodeCarriesTheRunTimeLibrarysText)
{
    const IoError error = IoError::FromSystemCode(GetParam().code);
    EXPECT_EQ(error.Code(), GetParam().code);
    EXPECT_STREQ(error.what(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Codes, IoErrorTextTest,
    testing::Values(
        ErrorCase { 2, "File not found" },
        ErrorCase { 3, "Invalid filename" },
        ErrorCase { 4, "Too many open files" },
        ErrorCase { 5, "File access denied" },
        ErrorCase { 112, "I/O error 112" },
        ErrorCase { 106, "Invalid numeric input" }));

TEST(IoErrorTest, InvalidNumericInputHasCode106)
{
    const IoError error = IoError::InvalidNumericInput();
    EXPECT_EQ(error.Code(), 106);
    EXPECT_STREQ(error.what(), "Invalid numeric input");
}

} // namespace
