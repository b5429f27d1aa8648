// The program's entry: decide from the command line which window this start opens, and run it.

#include "app/SelectMode.h"
#include "platform/win/Application.h"
#include "platform/win/FloatingPoint.h"
#include "saver/frmMain.h"

#include <string>
#include <vector>

#include <shellapi.h>
#include <windows.h>

namespace {

std::vector<std::wstring> CommandLineArguments()
{
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> arguments;
    for (int i = 1; words && i < count; ++i)
        arguments.emplace_back(words[i]);
    LocalFree(words);
    return arguments;
}

void RunSaver()
{
    static TfrmGL saver;
    frmGL = &saver;
    App.Run(saver);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    MaskFloatingPointExceptions();
    const StartMode mode = SelectMode(CommandLineArguments());
    if (mode == StartMode::End)
        return 0;
    App.Initialize(instance);
    if (mode == StartMode::Saver)
        RunSaver();
    return 0;
}
