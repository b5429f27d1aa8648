// The program's entry: decide from the command line which window this start opens, and run it.

#include "app/SelectMode.h"
#include "dialog/Unit1.h"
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

void RunDialog()
{
    static TForm1 dialog;
    Form1 = &dialog;
    App.Run(dialog);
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
    else
        RunDialog();
    return 0;
}
