#pragma once
// The nine-line configuration file beside the executable that carries the settings and the font
// from the dialog to the saver.

#include "settings/ConfigStorage.h"
#include "settings/FontDesc.h"
#include "settings/SaverSettings.h"

#include <optional>
#include <string>

constexpr const char* ConfigFileName = "scrzelk.cfg";
constexpr const char* ConfigHeader = "ssaver zelk configuration file";
// What the file stores for a text box left empty.
constexpr const char* DefaultDisplayText = "Winchester";

// The file's path for reading: nothing when the executable's path has no backslash after its
// first character.
std::optional<std::string> ConfigPathForReading(const std::string& executablePath);
// The file's path for writing: with no backslash, the root of the current drive.
std::string ConfigPathForWriting(const std::string& executablePath);

// Reads the file into settings and font. A missing, unopenable or foreign file changes nothing;
// a number that cannot be read throws IoError "Invalid numeric input", leaving in force what was
// read before it.
void ReadFileOptions(FontDesc& font, ConfigStorage& storage, SaverSettingsRecord& settings = SaverSettings);

// Replaces the file with the nine lines of settings, text and font. Throws IoError with the
// system's code when the file cannot be created or written; the previous file is then intact.
void WriteFileOptions(const std::string& text, const FontDesc& font, ConfigStorage& storage,
    const SaverSettingsRecord& settings = SaverSettings);

// The bytes WriteFileOptions stores.
std::string FormatFileOptions(const std::string& text, const FontDesc& font, const SaverSettingsRecord& settings);
