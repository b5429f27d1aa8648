// A configuration file of 100 MB, nearly all of it one line 3, is read in well under a second and
// in bounded memory: the reader keeps the first 10 bytes of the line and passes over the rest. The
// file is produced as it is read, so that the check itself holds no 100 MB. Prints the figures;
// fails only far beyond them (5 s, 16 MB), or when the values after the long line are not read.

#include "settings/ConfigFile.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <sys/resource.h>

namespace {

constexpr std::size_t LineLength = 100u * 1024u * 1024u;
constexpr double TimeLimitSeconds = 5.0;
// A sanitizer slows every byte down several times over; its build prints the time without judging it.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool Instrumented = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool Instrumented = true;
#else
constexpr bool Instrumented = false;
#endif
#else
constexpr bool Instrumented = false;
#endif
constexpr long MemoryLimitKilobytes = 16 * 1024;

const std::string Before = std::string(ConfigHeader) + "\r\n1\r\n";
const std::string After = "\r\n120\r\n1\r\n204\r\nTimes New Roman\r\n0\r\n1\r\n";

// The header, line 2, a line 3 of LineLength bytes cycling through the alphabet, and lines 4 to 9.
class HugeInput final : public ConfigInput {
public:
    std::size_t Read(char* buffer, std::size_t size) override
    {
        std::size_t count = 0;
        while (count < size && m_position < m_total) {
            const std::size_t at = m_position;
            std::size_t run;
            if (at < Before.size()) {
                run = std::min(size - count, Before.size() - at);
                std::memcpy(buffer + count, Before.data() + at, run);
            } else if (at < Before.size() + LineLength) {
                run = std::min(size - count, Before.size() + LineLength - at);
                for (std::size_t i = 0; i < run; ++i)
                    buffer[count + i] = static_cast<char>('A' + (at - Before.size() + i) % 26);
            } else {
                const std::size_t from = at - Before.size() - LineLength;
                run = std::min(size - count, After.size() - from);
                std::memcpy(buffer + count, After.data() + from, run);
            }
            count += run;
            m_position += run;
        }
        return count;
    }

private:
    const std::size_t m_total = Before.size() + LineLength + After.size();
    std::size_t m_position = 0;
};

class HugeStorage final : public ConfigStorage {
public:
    std::string ExecutablePath() const override { return "C:\\Saver\\saver.scr"; }
    std::unique_ptr<ConfigInput> OpenForReading(const std::string&) override { return std::make_unique<HugeInput>(); }
    void ReplaceWhole(const std::string&, std::string_view) override { }
};

long PeakKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main()
{
    HugeStorage storage;
    SaverSettingsRecord settings;
    FontDesc font;
    const long peakBefore = PeakKilobytes();
    const auto start = std::chrono::steady_clock::now();
    ReadFileOptions(font, storage, settings);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long grown = PeakKilobytes() - peakBefore;

    std::printf("line 3 of %zu MB read in %.0f ms (%.0f MB/s)%s; peak memory grew by %ld KB\n", LineLength >> 20,
        seconds * 1000.0, static_cast<double>(LineLength >> 20) / seconds, Instrumented ? " under a sanitizer" : "", grown);
    int status = 0;
    if (settings.DisplayText != "ABCDEFGHIJ" || settings.Thickness != HundredthsToThickness(120) || settings.MotionStyle != 1
        || font.Charset != 204 || font.FaceName != "Times New Roman" || font.Bold || !font.Italic) {
        std::printf("FAIL: the values around the long line were not read as written\n");
        status = 1;
    }
    if (seconds > TimeLimitSeconds && !Instrumented) {
        std::printf("FAIL: slower than %.0f s\n", TimeLimitSeconds);
        status = 1;
    }
    if (grown > MemoryLimitKilobytes) {
        std::printf("FAIL: memory grew by more than %ld KB\n", MemoryLimitKilobytes);
        status = 1;
    }
    return status;
}
