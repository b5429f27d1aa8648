// scrzelk-desktop: what the installer asks of the user's desktop beside the registry values it
// writes itself, with no console window. Run by the package, as the installing user:
//   scrzelk-desktop /on     switches the screen saver on in the running session
//   scrzelk-desktop /clear  removes the user's choice of screen saver (the package decides when)
// Exit code 0 when done, otherwise the system's error code; 87 for an unknown command.

#include <cwchar>

#include <windows.h>

namespace {

constexpr const wchar_t* DesktopKey = L"Control Panel\\Desktop";
constexpr const wchar_t* SaverValue = L"SCRNSAVE.EXE";

// The system keeps "screen saver active" in memory from sign-in: the registry value alone would
// take effect only at the next one. This call changes both, and tells the running programs.
int SwitchOn()
{
    if (!SystemParametersInfoW(SPI_SETSCREENSAVEACTIVE, TRUE, nullptr, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE))
        return static_cast<int>(GetLastError());
    return 0;
}

int Clear()
{
    HKEY key = nullptr;
    LSTATUS status = RegOpenKeyExW(HKEY_CURRENT_USER, DesktopKey, 0, KEY_SET_VALUE, &key);
    if (status == ERROR_FILE_NOT_FOUND)
        return 0;
    if (status != ERROR_SUCCESS)
        return static_cast<int>(status);
    status = RegDeleteValueW(key, SaverValue);
    RegCloseKey(key);
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ? 0 : static_cast<int>(status);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int)
{
    const wchar_t* command = commandLine ? commandLine : L"";
    while (*command == L' ' || *command == L'\t')
        ++command;
    if (_wcsicmp(command, L"/on") == 0)
        return SwitchOn();
    if (_wcsicmp(command, L"/clear") == 0)
        return Clear();
    return ERROR_INVALID_PARAMETER;
}
