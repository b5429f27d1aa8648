// holdfile: keeps a file open for writing and shared with no one, as another program in the middle
// of writing it would, until a second file appears or two minutes have passed.
//
//   holdfile FILE STOPFILE     prints "held" once FILE is open; exit code 1 when it cannot be opened

#include <cstdio>

#include <windows.h>

#include <shellapi.h>

namespace {

constexpr DWORD PollMilliseconds = 50;
constexpr DWORD LongestHoldMilliseconds = 120000;

bool Exists(const wchar_t* path)
{
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

int main()
{
    // The arguments as Windows has them: main's would be narrowed to the ANSI code page.
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments || count != 3) {
        std::fprintf(stderr, "usage: holdfile FILE STOPFILE\n");
        return 2;
    }
    HANDLE file = CreateFileW(arguments[1], GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::printf("error=%lu\n", GetLastError());
        return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    for (DWORD waited = 0; waited < LongestHoldMilliseconds && !Exists(arguments[2]); waited += PollMilliseconds)
        Sleep(PollMilliseconds);
    CloseHandle(file);
    LocalFree(arguments);
    return 0;
}
