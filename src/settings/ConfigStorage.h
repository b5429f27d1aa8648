#pragma once
// What the configuration file needs of the system: where the executable lives, a file to read,
// and a file to replace as a whole. The Windows layer implements it; tests fake it.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class ConfigInput {
public:
    virtual ~ConfigInput() = default;
    // Up to size bytes into buffer; 0 at the end of the file. Throws IoError when the system's
    // read fails.
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

class ConfigStorage {
public:
    virtual ~ConfigStorage() = default;

    // The running executable's full path in UTF-8, with backslashes between its parts.
    virtual std::string ExecutablePath() const = 0;

    // Opens the file for reading while others may read it but not write it; null when it cannot
    // be opened (missing, locked, no access).
    virtual std::unique_ptr<ConfigInput> OpenForReading(const std::string& path) = 0;

    // Puts content in place of the file at path, in one piece: on any failure the previous file
    // stays as it was and no stray file is left. Throws IoError with the system's code.
    virtual void ReplaceWhole(const std::string& path, std::string_view content) = 0;
};
