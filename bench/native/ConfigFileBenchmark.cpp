// What reading the configuration file costs the saver's start, through the file's reader alone.

#include "settings/ConfigFile.h"
#include "settings/MemoryConfigStorage.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const std::string ExecutablePath = "C:\\Saver\\scrzelk.scr";
const std::string ConfigPath = "C:\\Saver\\scrzelk.cfg";

// The nine lines the dialog writes, with the longest text and face the file keeps.
const std::string FullFile = "ssaver zelk configuration file\r\n1\r\nWinchester\r\n35\r\n3\r\n204\r\n"
                             "Times New Roman Cyr Condensed X\r\n1\r\n0\r\n";

void ReadFile(benchmark::State& state, const std::string* content)
{
    MemoryConfigStorage storage(ExecutablePath);
    if (content)
        storage.Files[ConfigPath] = *content;
    SaverSettingsRecord check;
    FontDesc checkFont;
    ReadFileOptions(checkFont, storage, check);
    if (content && (check.MotionStyle != msRandom || checkFont.Charset != 204)) {
        state.SkipWithError("the file was not read");
        return;
    }
    for (auto _ : state) {
        SaverSettingsRecord settings;
        FontDesc font;
        ReadFileOptions(font, storage, settings);
        benchmark::DoNotOptimize(settings);
        benchmark::DoNotOptimize(font);
        // The storage keeps every path it was asked for; only the reading is measured.
        storage.OpenRequests.clear();
    }
}

void ReadFullFile(benchmark::State& state)
{
    ReadFile(state, &FullFile);
}

void ReadMissingFile(benchmark::State& state)
{
    ReadFile(state, nullptr);
}

} // namespace

BENCHMARK(ReadFullFile);
BENCHMARK(ReadMissingFile);
