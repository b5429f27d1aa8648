// Any settings the dialog can hold, written to the configuration file and read back, come back the
// same. The bytes are decoded into settings; the generator leaves out only what the file cannot
// carry by its design: a carriage return or Ctrl-Z inside a text line, a text over 10 bytes, a face
// name that is empty or over 31 bytes. An empty text is written as "Winchester" and read as such.

#include "FuzzCheck.h"
#include "MemoryConfigStorage.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Hands out the fuzzer's bytes from the front; zeros once they run out.
class ByteSource {
public:
    ByteSource(const std::uint8_t* data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    std::uint8_t Next() { return m_position < m_size ? m_data[m_position++] : 0; }
    bool Empty() const { return m_position >= m_size; }

    // Up to length bytes of a text line, passing over the two bytes that end one.
    std::string LineBytes(std::size_t length)
    {
        std::string bytes;
        while (bytes.size() < length && !Empty()) {
            const char byte = static_cast<char>(Next());
            if (byte != '\r' && byte != 26)
                bytes.push_back(byte);
        }
        return bytes;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
};

StoredValues Decode(ByteSource& source)
{
    StoredValues v;
    const std::uint8_t flags = source.Next();
    v.Settings.ShowText = (flags & 1) != 0;
    v.Font.Bold = (flags & 2) != 0;
    v.Font.Italic = (flags & 4) != 0;
    const int hundredths = (source.Next() | (source.Next() << 8)) % (MaxThicknessHundredths + 1);
    v.Settings.Thickness = HundredthsToThickness(hundredths);
    v.Settings.MotionStyle = static_cast<std::uint8_t>(source.Next() % MotionStyleCount);
    v.Font.Charset = source.Next();
    v.Settings.DisplayText = source.LineBytes(source.Next() % (MaxDisplayTextLength + 1));
    const std::size_t faceLength = 1 + source.Next() % MaxFaceNameLength;
    v.Font.FaceName = source.LineBytes(faceLength);
    if (v.Font.FaceName.empty())
        v.Font.FaceName = "Arial";
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ByteSource source(data, size);
    const StoredValues written = Decode(source);

    MemoryConfigStorage storage(FuzzExecutablePath);
    WriteFileOptions(written.Settings.DisplayText, written.Font, storage, written.Settings);
    Require(storage.Replacements.size() == 1 && storage.Replacements[0].Path == FuzzConfigPath,
        "the writer did not replace the file beside the executable");

    // Read into values unlike the written ones wherever the format allows, so a value that is not
    // read shows.
    StoredValues read { { !written.Settings.ShowText, "~", 1.99f, 0 }, { "~", 1, !written.Font.Bold, !written.Font.Italic } };
    ReadFileOptions(read.Font, storage, read.Settings);

    StoredValues expected = written;
    if (expected.Settings.DisplayText.empty())
        expected.Settings.DisplayText = DefaultDisplayText;
    Require(read == expected, "written and read back differ",
        "written: " + Describe(written) + "\nread:    " + Describe(read) + "\nfile:\n" + storage.Replacements[0].Content);
    return 0;
}
