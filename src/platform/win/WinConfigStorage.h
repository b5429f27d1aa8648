#pragma once
// The configuration file on a Windows file system: read with others allowed to read, replaced
// through a temporary file in the same folder so that a failed write never costs the old file.

#include "settings/ConfigStorage.h"

class WinConfigStorage final : public ConfigStorage {
public:
    std::string ExecutablePath() const override;
    std::unique_ptr<ConfigInput> OpenForReading(const std::string& path) override;
    void ReplaceWhole(const std::string& path, std::string_view content) override;
};
