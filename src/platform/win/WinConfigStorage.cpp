#include "platform/win/WinConfigStorage.h"

#include "platform/win/WinText.h"
#include "settings/IoError.h"

#include <vector>

#include <windows.h>

namespace {

class FileHandle {
public:
    explicit FileHandle(HANDLE handle = INVALID_HANDLE_VALUE)
        : m_handle(handle)
    {
    }
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_handle; }
    // False, with the error in GetLastError, when the system could not finish the file.
    bool Close()
    {
        if (!IsOpen())
            return true;
        const BOOL closed = CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
        return closed != FALSE;
    }

private:
    HANDLE m_handle;
};

class WinConfigInput final : public ConfigInput {
public:
    explicit WinConfigInput(HANDLE handle)
        : m_file(handle)
    {
    }

    std::size_t Read(char* buffer, std::size_t size) override
    {
        DWORD read = 0;
        const DWORD wanted = size > 0x10000000 ? 0x10000000 : static_cast<DWORD>(size);
        if (!ReadFile(m_file.Get(), buffer, wanted, &read, nullptr))
            throw IoError::FromSystemCode(static_cast<int>(GetLastError()));
        return read;
    }

private:
    FileHandle m_file;
};

[[noreturn]] void ThrowLastError()
{
    throw IoError::FromSystemCode(static_cast<int>(GetLastError()));
}

std::wstring FolderOf(const std::wstring& path)
{
    const auto separator = path.find_last_of(L'\\');
    if (separator == std::wstring::npos)
        return L".";
    // The root of a drive keeps its separator: "C:\" and "\", not "C:" and "".
    if (separator == 0 || (separator == 2 && path[1] == L':'))
        return path.substr(0, separator + 1);
    return path.substr(0, separator);
}

// Removes the temporary file unless it has been moved into place.
class TemporaryFile {
public:
    explicit TemporaryFile(std::wstring path)
        : m_path(std::move(path))
    {
    }
    ~TemporaryFile()
    {
        if (!m_kept)
            DeleteFileW(m_path.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::wstring& Path() const { return m_path; }
    void Keep() { m_kept = true; }

private:
    std::wstring m_path;
    bool m_kept = false;
};

} // namespace

std::string WinConfigStorage::ExecutablePath() const
{
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size())
            return WideToUtf8(std::wstring_view(path.data(), length));
        path.resize(path.size() * 2);
    }
}

std::unique_ptr<ConfigInput> WinConfigStorage::OpenForReading(const std::string& path)
{
    HANDLE handle = CreateFileW(Utf8ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return nullptr;
    return std::make_unique<WinConfigInput>(handle);
}

void WinConfigStorage::ReplaceWhole(const std::string& path, std::string_view content)
{
    const std::wstring target = Utf8ToWide(path);

    // Creating over a hidden or system file with ordinary attributes is refused; a rename would
    // not be, so refuse it here the same way. A read-only file refuses both, but Wine's rename
    // replaces it all the same.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    constexpr DWORD refusing = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & refusing))
        throw IoError::FromSystemCode(ERROR_ACCESS_DENIED);

    wchar_t temporaryPath[MAX_PATH + 16];
    if (!GetTempFileNameW(FolderOf(target).c_str(), L"scz", 0, temporaryPath))
        ThrowLastError();
    TemporaryFile temporary(temporaryPath);
    // GetTempFileName has made the file; creating it again also covers a system that only made the
    // name up, so that a folder we may not write to reports the refusal, not a missing file.

    FileHandle file(CreateFileW(temporary.Path().c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen())
        ThrowLastError();
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        DWORD written = 0;
        const DWORD chunk = left > 0x10000000 ? 0x10000000 : static_cast<DWORD>(left);
        if (!WriteFile(file.Get(), data, chunk, &written, nullptr))
            ThrowLastError();
        data += written;
        left -= written;
    }
    if (!FlushFileBuffers(file.Get()) || !file.Close())
        ThrowLastError();

    if (!MoveFileExW(temporary.Path().c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        ThrowLastError();
    temporary.Keep();
}
