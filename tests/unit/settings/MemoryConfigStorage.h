#pragma once
// A ConfigStorage held in memory for tests and fuzzing: files in a map, with switches that make
// opening, reading or replacing fail the way a real file system can, and a record of what was
// opened and written.

#include "settings/ConfigStorage.h"
#include "settings/IoError.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class MemoryConfigStorage final : public ConfigStorage {
public:
    struct Replacement {
        std::string Path;
        std::string Content;
    };

    // The system code of a failing read when a test does not choose one (ERROR_CRC).
    static constexpr int DefaultReadFailureCode = 23;
    // What replacing a file gives while a reader holds it open (ERROR_SHARING_VIOLATION): readers
    // let others read but not write.
    static constexpr int SharingViolationCode = 32;

    explicit MemoryConfigStorage(std::string executablePath = "C:\\Saver\\saver.scr")
        : ExecutablePathValue(std::move(executablePath))
    {
    }

    // What ExecutablePath reports.
    std::string ExecutablePathValue;
    // The files by full path.
    std::map<std::string, std::string> Files;

    // Every file exists but is locked: OpenForReading gives null.
    bool OpenFails = false;
    // Each Read delivers at most this many bytes, to move the reader's buffer boundaries.
    std::size_t ReadChunk = std::numeric_limits<std::size_t>::max();
    // Once an input has delivered this many bytes its next Read throws IoError with ReadFailureCode.
    std::optional<std::size_t> ReadFailsAfter;
    int ReadFailureCode = DefaultReadFailureCode;
    // ReplaceWhole throws IoError with this code and leaves the files as they were. It also
    // throws SharingViolationCode while any input is still open.
    std::optional<int> ReplaceFailureCode;

    // Every path OpenForReading was asked for, whether or not it opened.
    std::vector<std::string> OpenRequests;
    // Every ReplaceWhole that succeeded, in order.
    std::vector<Replacement> Replacements;

    // Inputs handed out and not yet destroyed, that is files still open.
    int OpenInputs() const { return *m_openInputs; }

    // The content at path, or nothing when there is no such file.
    std::optional<std::string> Content(const std::string& path) const
    {
        const auto found = Files.find(path);
        if (found == Files.end())
            return std::nullopt;
        return found->second;
    }

    std::string ExecutablePath() const override { return ExecutablePathValue; }

    std::unique_ptr<ConfigInput> OpenForReading(const std::string& path) override
    {
        OpenRequests.push_back(path);
        const auto found = Files.find(path);
        if (OpenFails || found == Files.end())
            return nullptr;
        return std::make_unique<Input>(found->second, *this);
    }

    void ReplaceWhole(const std::string& path, std::string_view content) override
    {
        if (ReplaceFailureCode)
            throw IoError::FromSystemCode(*ReplaceFailureCode);
        if (OpenInputs() > 0)
            throw IoError::FromSystemCode(SharingViolationCode);
        Files[path] = std::string(content);
        Replacements.push_back({ path, std::string(content) });
    }

private:
    // Reads a copy taken when the file was opened, as others may not write it while it is open.
    class Input final : public ConfigInput {
    public:
        Input(std::string content, const MemoryConfigStorage& storage)
            : m_content(std::move(content))
            , m_chunk(storage.ReadChunk)
            , m_failsAfter(storage.ReadFailsAfter)
            , m_failureCode(storage.ReadFailureCode)
            , m_openInputs(storage.m_openInputs)
        {
            ++*m_openInputs;
        }
        ~Input() override { --*m_openInputs; }
        Input(const Input&) = delete;
        Input& operator=(const Input&) = delete;

        std::size_t Read(char* buffer, std::size_t size) override
        {
            if (m_failsAfter && m_delivered >= *m_failsAfter)
                throw IoError::FromSystemCode(m_failureCode);
            std::size_t count = std::min({ size, m_chunk, m_content.size() - m_delivered });
            if (m_failsAfter)
                count = std::min(count, *m_failsAfter - m_delivered);
            if (count > 0)
                std::memcpy(buffer, m_content.data() + m_delivered, count);
            m_delivered += count;
            return count;
        }

    private:
        std::string m_content;
        std::size_t m_chunk;
        std::optional<std::size_t> m_failsAfter;
        int m_failureCode;
        std::shared_ptr<int> m_openInputs;
        std::size_t m_delivered = 0;
    };

    // Shared with the inputs so that one outliving the storage still has a counter to update.
    std::shared_ptr<int> m_openInputs = std::make_shared<int>(0);
};
