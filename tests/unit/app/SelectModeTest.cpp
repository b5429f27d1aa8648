#include "app/SelectMode.h"

#include <gtest/gtest.h>

namespace {

struct SelectModeCase {
    const char* name;
    std::vector<std::wstring> arguments;
    StartMode expected;
};

class SelectModeTest : public testing::TestWithParam<SelectModeCase> { };

TEST_P(SelectModeTest, FirstArgumentsSecondCharacterDecides)
{
    EXPECT_EQ(SelectMode(GetParam().arguments), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(CommandLines, SelectModeTest,
    testing::Values(
        SelectModeCase { "NoArgument", {}, StartMode::Dialog },
        SelectModeCase { "SlashLowerS", { L"/s" }, StartMode::Saver },
        SelectModeCase { "SlashUpperS", { L"/S" }, StartMode::Saver },
        SelectModeCase { "HyphenS", { L"-s" }, StartMode::Saver },
        SelectModeCase { "AnyFirstCharacterS", { L"xs" }, StartMode::Saver },
        SelectModeCase { "SlashLowerC", { L"/c" }, StartMode::Dialog },
        SelectModeCase { "SlashUpperC", { L"/C" }, StartMode::Dialog },
        SelectModeCase { "DialogWithParentHandle", { L"/c:1234" }, StartMode::Dialog },
        SelectModeCase { "SaverWithTrailingText", { L"/sabc" }, StartMode::Saver },
        SelectModeCase { "OneCharacterC", { L"c" }, StartMode::End },
        SelectModeCase { "OneCharacterS", { L"s" }, StartMode::End },
        SelectModeCase { "EmptyArgument", { L"" }, StartMode::End },
        SelectModeCase { "Preview", { L"/p", L"1234" }, StartMode::End },
        SelectModeCase { "PasswordChange", { L"/a" }, StartMode::End },
        SelectModeCase { "SecondArgumentNeverExamined", { L"/s", L"/c" }, StartMode::Saver },
        SelectModeCase { "EmptyFirstThenSaver", { L"", L"/s" }, StartMode::End }),
    [](const testing::TestParamInfo<SelectModeCase>& info) { return std::string(info.param.name); });

} // namespace
