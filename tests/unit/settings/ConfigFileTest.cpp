#include "settings/ConfigFile.h"

#include "MemoryConfigStorage.h"
#include "settings/IoError.h"

#include <gtest/gtest.h>

#include <ostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string ExecutablePath = "C:\\Saver\\saver.scr";
const std::string ConfigPath = "C:\\Saver\\scrzelk.cfg";
const std::string Header = "ssaver zelk configuration file";

// Every line followed by the line end the writer uses, unless another is given.
std::string Lines(const std::vector<std::string>& lines, const std::string& lineEnd = "\r\n")
{
    std::string content;
    for (const std::string& line : lines)
        content += line + lineEnd;
    return content;
}

struct Record {
    SaverSettingsRecord Settings;
    FontDesc Font;
};

// What every read starts from: no value matches a default or what a test file sets, so a value
// that was or was not taken shows.
Record StartState()
{
    return { { true, "Start", 0.5f, msSwing }, { "Start Face", 7, true, true } };
}

void ExpectRecord(const Record& actual, const Record& expected)
{
    EXPECT_EQ(actual.Settings.ShowText, expected.Settings.ShowText);
    EXPECT_EQ(actual.Settings.DisplayText, expected.Settings.DisplayText);
    EXPECT_EQ(actual.Settings.Thickness, expected.Settings.Thickness);
    EXPECT_EQ(actual.Settings.MotionStyle, expected.Settings.MotionStyle);
    EXPECT_EQ(actual.Font.FaceName, expected.Font.FaceName);
    EXPECT_EQ(int { actual.Font.Charset }, int { expected.Font.Charset });
    EXPECT_EQ(actual.Font.Bold, expected.Font.Bold);
    EXPECT_EQ(actual.Font.Italic, expected.Font.Italic);
}

// The nine lines of a complete file, each value unlike the defaults and the start state.
std::vector<std::string> FullLines()
{
    return { Header, "0", "Hello", "120", "1", "204", "Times New Roman", "0", "1" };
}

// A complete file, with one line (1 to 9) replaced when asked.
std::string FullFile(int replacedLine = 0, const std::string& replacement = {})
{
    std::vector<std::string> lines = FullLines();
    if (replacedLine > 0)
        lines[static_cast<std::size_t>(replacedLine - 1)] = replacement;
    return Lines(lines);
}

// A complete file with the given bold and italic lines.
std::string StyleFile(const std::string& bold, const std::string& italic)
{
    std::vector<std::string> lines = FullLines();
    lines[7] = bold;
    lines[8] = italic;
    return Lines(lines);
}

void FullFileRead(Record& r)
{
    r.Settings = { false, "Hello", HundredthsToThickness(120), msWaves };
    r.Font = { "Times New Roman", 204, false, true };
}

// A file that ends before firstMissingLine: the integers from there read 0, the text empty, and the
// empty face line leaves the face.
void ZerosFrom(Record& r, int firstMissingLine)
{
    if (firstMissingLine <= 2)
        r.Settings.ShowText = false;
    if (firstMissingLine <= 3)
        r.Settings.DisplayText.clear();
    if (firstMissingLine <= 4)
        r.Settings.Thickness = 0.0f;
    if (firstMissingLine <= 5)
        r.Settings.MotionStyle = msStill;
    if (firstMissingLine <= 6)
        r.Font.Charset = 0;
    if (firstMissingLine <= 8)
        r.Font.Bold = false;
    r.Font.Italic = false;
}

Record ReadFrom(MemoryConfigStorage& storage)
{
    Record record = StartState();
    ReadFileOptions(record.Font, storage, record.Settings);
    return record;
}

struct PathCase {
    const char* name;
    std::string executable;
    std::optional<std::string> reading;
    std::string writing;
};

void PrintTo(const PathCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConfigPathTest : public testing::TestWithParam<PathCase> { };

TEST_P(ConfigPathTest, FileLivesBesideTheExecutable)
{
    EXPECT_EQ(ConfigPathForReading(GetParam().executable), GetParam().reading);
    EXPECT_EQ(ConfigPathForWriting(GetParam().executable), GetParam().writing);
}

INSTANTIATE_TEST_SUITE_P(Executables, ConfigPathTest,
    testing::Values(
        PathCase { "DriveRoot", "C:\\saver.scr", "C:\\scrzelk.cfg", "C:\\scrzelk.cfg" },
        PathCase { "Folder", "C:\\Program Files\\My Saver\\saver.scr", "C:\\Program Files\\My Saver\\scrzelk.cfg",
            "C:\\Program Files\\My Saver\\scrzelk.cfg" },
        PathCase { "NetworkShare", "\\\\host\\share\\s.scr", "\\\\host\\share\\scrzelk.cfg", "\\\\host\\share\\scrzelk.cfg" },
        PathCase { "SeparatorLast", "C:\\dir\\", "C:\\dir\\scrzelk.cfg", "C:\\dir\\scrzelk.cfg" },
        PathCase { "SeparatorSecond", "\\\\", "\\\\scrzelk.cfg", "\\\\scrzelk.cfg" },
        PathCase { "NoSeparator", "saver.scr", std::nullopt, "\\scrzelk.cfg" },
        PathCase { "SeparatorOnlyFirst", "\\saver.scr", std::nullopt, "\\scrzelk.cfg" },
        PathCase { "SlashIsNoSeparator", "C:/dir/saver.scr", std::nullopt, "\\scrzelk.cfg" },
        PathCase { "Empty", "", std::nullopt, "\\scrzelk.cfg" }),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

struct ReadCase {
    const char* name;
    std::string content;
    void (*expect)(Record&); // applied to StartState()
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadFileContentTest : public testing::TestWithParam<ReadCase> { };

TEST_P(ReadFileContentTest, TakesTheValuesOneByOne)
{
    MemoryConfigStorage storage(ExecutablePath);
    storage.Files[ConfigPath] = GetParam().content;
    Record expected = StartState();
    GetParam().expect(expected);

    ExpectRecord(ReadFrom(storage), expected);
    EXPECT_EQ(storage.OpenRequests, std::vector<std::string> { ConfigPath });
    EXPECT_EQ(storage.OpenInputs(), 0);
}

void Unchanged(Record&) { }

INSTANTIATE_TEST_SUITE_P(Files, ReadFileContentTest,
    testing::Values(
        ReadCase { "FullFile", FullFile(), FullFileRead },
        ReadCase { "LinesAfterTheNinthIgnored", FullFile() + "abc\r\n$$$\r\n", FullFileRead },
        ReadCase { "LastLineWithoutLineEnd", FullFile().substr(0, FullFile().size() - 2), FullFileRead },
        ReadCase { "CarriageReturnsAlone", Lines(FullLines(), "\r"), FullFileRead },
        ReadCase { "IntegersWithBlanksAndTrailingWords",
            Lines({ Header, " 0 clock", "Hello", "\t120\t", "  1 waves", "204 cyrillic", "Times New Roman", "0  ", " 1" }),
            FullFileRead },

        ReadCase { "EmptyFile", "", Unchanged },
        ReadCase { "HeaderWithTrailingBlank", FullFile(1, Header + " "), Unchanged },
        ReadCase { "HeaderWithLeadingBlank", FullFile(1, " " + Header), Unchanged },
        ReadCase { "HeaderInOtherCase", FullFile(1, "Ssaver zelk configuration file"), Unchanged },
        ReadCase { "HeaderCutShort", FullFile(1, "ssaver zelk configuration fil"), Unchanged },
        ReadCase { "HeaderEndingInCtrlZ", Header.substr(0, 10) + "\x1A" + FullFile().substr(10), Unchanged },
        ReadCase { "LineFeedsAlone", Lines(FullLines(), "\n"), Unchanged },

        ReadCase { "ShowTextHex", FullFile(2, "$10"),
            [](Record& r) { FullFileRead(r); r.Settings.ShowText = true; } },
        ReadCase { "ShowTextAnyNonZero", FullFile(2, "-1"),
            [](Record& r) { FullFileRead(r); r.Settings.ShowText = true; } },
        ReadCase { "TextOfFourteenLettersKeepsTen", FullFile(3, "ABCDEFGHIJKLMN"),
            [](Record& r) { FullFileRead(r); r.Settings.DisplayText = "ABCDEFGHIJ"; } },
        ReadCase { "TextKeepsBlanksAndLineFeeds", FullFile(3, " A\nB "),
            [](Record& r) { FullFileRead(r); r.Settings.DisplayText = " A\nB "; } },
        ReadCase { "EmptyTextLine", FullFile(3, ""),
            [](Record& r) { FullFileRead(r); r.Settings.DisplayText.clear(); } },
        ReadCase { "Thickness201", FullFile(4, "201"),
            [](Record& r) { FullFileRead(r); r.Settings.Thickness = 0.5f; } },
        ReadCase { "ThicknessMinusOne", FullFile(4, "-1"),
            [](Record& r) { FullFileRead(r); r.Settings.Thickness = 0.5f; } },
        ReadCase { "ThicknessHexMinusOne", FullFile(4, "$FFFFFFFF"),
            [](Record& r) { FullFileRead(r); r.Settings.Thickness = 0.5f; } },
        ReadCase { "ThicknessZero", FullFile(4, "0"),
            [](Record& r) { FullFileRead(r); r.Settings.Thickness = 0.0f; } },
        ReadCase { "Thickness200", FullFile(4, "200"),
            [](Record& r) { FullFileRead(r); r.Settings.Thickness = 2.0f; } },
        ReadCase { "Style4", FullFile(5, "4"),
            [](Record& r) { FullFileRead(r); r.Settings.MotionStyle = msSwing; } },
        ReadCase { "StyleMinusOne", FullFile(5, "-1"),
            [](Record& r) { FullFileRead(r); r.Settings.MotionStyle = msSwing; } },
        ReadCase { "Style3", FullFile(5, "3"),
            [](Record& r) { FullFileRead(r); r.Settings.MotionStyle = msRandom; } },
        ReadCase { "Charset460", FullFile(6, "460"),
            [](Record& r) { FullFileRead(r); r.Font.Charset = 204; } },
        ReadCase { "CharsetHexMinusOne", FullFile(6, "$FFFFFFFF"),
            [](Record& r) { FullFileRead(r); r.Font.Charset = 255; } },
        ReadCase { "Charset256", FullFile(6, "256"),
            [](Record& r) { FullFileRead(r); r.Font.Charset = 0; } },
        ReadCase { "EmptyFaceKeepsTheFace", FullFile(7, ""),
            [](Record& r) { FullFileRead(r); r.Font.FaceName = "Start Face"; } },
        ReadCase { "LongFaceKeeps31", FullFile(7, std::string(40, 'F')),
            [](Record& r) { FullFileRead(r); r.Font.FaceName = std::string(31, 'F'); } },
        ReadCase { "BoldNotItalic", StyleFile("1", "0"),
            [](Record& r) { FullFileRead(r); r.Font.Bold = true; r.Font.Italic = false; } },
        ReadCase { "BoldItalic", StyleFile("1", "1"),
            [](Record& r) { FullFileRead(r); r.Font.Bold = true; r.Font.Italic = true; } },
        ReadCase { "BoldOtherThanOneIsNotBold", StyleFile("2", "0"),
            [](Record& r) { FullFileRead(r); r.Font.Bold = false; r.Font.Italic = false; } },
        ReadCase { "ItalicOtherThanOneAddsNothing", StyleFile("1", "2"),
            [](Record& r) { FullFileRead(r); r.Font.Bold = true; r.Font.Italic = false; } },

        ReadCase { "HeaderAlone", Lines({ Header }), [](Record& r) { ZerosFrom(r, 2); } },
        ReadCase { "HeaderAloneWithoutLineEnd", Header, [](Record& r) { ZerosFrom(r, 2); } },
        ReadCase { "EndsAfterLine3", Lines({ Header, "1", "Short" }),
            [](Record& r) { r.Settings.DisplayText = "Short"; ZerosFrom(r, 4); } },
        ReadCase { "CtrlZAfterLine4", Lines({ Header, "0", "Hello", "120" }) + "\x1A" + Lines({ "1", "204", "Arial", "1", "1" }),
            [](Record& r) { FullFileRead(r); r.Font.FaceName = "Start Face"; ZerosFrom(r, 5); } },
        ReadCase { "CtrlZInsideText", Lines({ Header, "1", "Hel\x1Alo", "120", "1", "204", "Arial", "1", "1" }),
            [](Record& r) { r.Settings.DisplayText = "Hel"; ZerosFrom(r, 4); } },
        ReadCase { "BlankLinesBeforeANumberShiftTheLinesAfterIt",
            Lines({ Header, "", "", "0", "Hello", "60", "0", "204", "Verdana", "1" }),
            [](Record& r) {
                r.Settings = { false, "Hello", HundredthsToThickness(60), msStill };
                r.Font = { "Verdana", 204, true, false };
            } }),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

struct UnreadableCase {
    const char* name;
    std::string content;
    void (*expect)(Record&); // applied to StartState(): what was read before the bad line
};

void PrintTo(const UnreadableCase& c, std::ostream* os)
{
    *os << c.name;
}

class UnreadableNumberTest : public testing::TestWithParam<UnreadableCase> { };

TEST_P(UnreadableNumberTest, StopsWithInvalidNumericInputAndKeepsWhatWasRead)
{
    MemoryConfigStorage storage(ExecutablePath);
    storage.Files[ConfigPath] = GetParam().content;
    Record record = StartState();
    try {
        ReadFileOptions(record.Font, storage, record.Settings);
        ADD_FAILURE() << "no IoError";
    } catch (const IoError& error) {
        EXPECT_EQ(error.Code(), IoError::InvalidNumericInputCode);
        EXPECT_STREQ(error.what(), "Invalid numeric input");
    }
    Record expected = StartState();
    GetParam().expect(expected);
    ExpectRecord(record, expected);
    EXPECT_EQ(storage.OpenInputs(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableNumberTest,
    testing::Values(
        UnreadableCase { "LettersOnLine2", FullFile(2, "abc"), Unchanged },
        UnreadableCase { "OutOfRangeOnLine2", FullFile(2, "2147483648"), Unchanged },
        UnreadableCase { "LettersOnLine5", FullFile(5, "abc"),
            [](Record& r) {
                r.Settings.ShowText = false;
                r.Settings.DisplayText = "Hello";
                r.Settings.Thickness = HundredthsToThickness(120);
            } },
        UnreadableCase { "SignedHexOnLine9", FullFile(9, "-$1"),
            [](Record& r) {
                FullFileRead(r);
                r.Font.Italic = false;
            } },
        UnreadableCase { "BlankLineBeforeATextLineEmptiesItAndShiftsTheText", Lines({ Header, "0", "", "Hello", "60" }),
            [](Record& r) {
                r.Settings.ShowText = false;
                r.Settings.DisplayText.clear();
            } }),
    [](const testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

// Built here rather than in the table, which every test process would otherwise construct.
TEST(ReadFileOptionsTest, LinesOfAMillionBytesKeepTheirStartAndDoNotPassForTheHeader)
{
    const std::string millionBytes(1000000, 'A');
    struct LongLineCase {
        int line;
        void (*expect)(Record&, const std::string&);
    };
    const LongLineCase cases[] = {
        { 1, [](Record&, const std::string&) { } },
        { 3, [](Record& r, const std::string& line) { FullFileRead(r); r.Settings.DisplayText = line.substr(0, 10); } },
        { 7, [](Record& r, const std::string& line) { FullFileRead(r); r.Font.FaceName = line.substr(0, 31); } },
    };
    for (const LongLineCase& c : cases) {
        SCOPED_TRACE("line " + std::to_string(c.line));
        const std::string line = c.line == 1 ? Header + millionBytes : millionBytes;
        MemoryConfigStorage storage(ExecutablePath);
        storage.Files[ConfigPath] = FullFile(c.line, line);
        Record expected = StartState();
        c.expect(expected, line);
        ExpectRecord(ReadFrom(storage), expected);
    }
}

TEST(ReadFileOptionsTest, ExecutableWithoutSeparatorReadsNothing)
{
    MemoryConfigStorage storage("saver.scr");
    storage.Files["\\scrzelk.cfg"] = FullFile();
    storage.Files["scrzelk.cfg"] = FullFile();

    ExpectRecord(ReadFrom(storage), StartState());
    EXPECT_TRUE(storage.OpenRequests.empty());
}

TEST(ReadFileOptionsTest, MissingFileChangesNothing)
{
    MemoryConfigStorage storage(ExecutablePath);
    storage.Files["C:\\Other\\scrzelk.cfg"] = FullFile();

    ExpectRecord(ReadFrom(storage), StartState());
    EXPECT_EQ(storage.OpenRequests, std::vector<std::string> { ConfigPath });
}

TEST(ReadFileOptionsTest, FileThatCannotBeOpenedChangesNothing)
{
    MemoryConfigStorage storage(ExecutablePath);
    storage.Files[ConfigPath] = FullFile();
    storage.OpenFails = true;

    ExpectRecord(ReadFrom(storage), StartState());
}

TEST(ReadFileOptionsTest, ReadsInSmallPiecesLikeInOne)
{
    for (const std::size_t chunk : { 1u, 2u, 7u }) {
        SCOPED_TRACE("read chunk " + std::to_string(chunk));
        MemoryConfigStorage storage(ExecutablePath);
        storage.Files[ConfigPath] = Lines(FullLines(), "\r");
        storage.ReadChunk = chunk;
        Record expected = StartState();
        FullFileRead(expected);
        ExpectRecord(ReadFrom(storage), expected);
    }
}

TEST(ReadFileOptionsTest, SystemReadFailurePartWayPropagatesAndKeepsWhatWasRead)
{
    MemoryConfigStorage storage(ExecutablePath);
    storage.Files[ConfigPath] = FullFile();
    storage.ReadFailsAfter = Lines({ Header, "0", "Hello" }).size();
    storage.ReadFailureCode = 1117;
    Record record = StartState();
    try {
        ReadFileOptions(record.Font, storage, record.Settings);
        ADD_FAILURE() << "no IoError";
    } catch (const IoError& error) {
        EXPECT_EQ(error.Code(), 1117);
        EXPECT_STREQ(error.what(), "I/O error 1117");
    }
    Record expected = StartState();
    expected.Settings.ShowText = false;
    expected.Settings.DisplayText = "Hello";
    ExpectRecord(record, expected);
    EXPECT_EQ(storage.OpenInputs(), 0);
}

TEST(ReadFileOptionsTest, SystemReadFailureAtOnceChangesNothing)
{
    MemoryConfigStorage storage(ExecutablePath);
    storage.Files[ConfigPath] = FullFile();
    storage.ReadFailsAfter = 0;
    Record record = StartState();
    EXPECT_THROW(ReadFileOptions(record.Font, storage, record.Settings), IoError);
    ExpectRecord(record, StartState());
    EXPECT_EQ(storage.OpenInputs(), 0);
}

// The fake refuses to replace a file that a reader still holds, as Windows does.
TEST(ReadFileOptionsTest, AfterAForeignOrUnreadableFileOkStillReplacesIt)
{
    for (const bool unreadable : { false, true }) {
        MemoryConfigStorage storage(ExecutablePath);
        storage.Files[ConfigPath] = unreadable ? FullFile(4, "abc") : Lines({ "foreign", "1" });
        Record record = StartState();
        if (unreadable)
            EXPECT_THROW(ReadFileOptions(record.Font, storage, record.Settings), IoError);
        else
            ReadFileOptions(record.Font, storage, record.Settings);
        WriteFileOptions("Hello", record.Font, storage, record.Settings);
        EXPECT_EQ(storage.Content(ConfigPath), FormatFileOptions("Hello", record.Font, record.Settings));
    }
}

TEST(WriteFileOptionsTest, InitialValuesGiveSeventyBytes)
{
    const std::string expected = "ssaver zelk configuration file\r\n1\r\nWinchester\r\n35\r\n3\r\n0\r\nArial\r\n1\r\n0\r\n";
    ASSERT_EQ(expected.size(), 70u);
    for (const std::string text : { "", "Winchester" }) {
        MemoryConfigStorage storage(ExecutablePath);
        WriteFileOptions(text, FontDesc {}, storage, SaverSettingsRecord {});
        ASSERT_EQ(storage.Replacements.size(), 1u);
        EXPECT_EQ(storage.Replacements[0].Path, ConfigPath);
        EXPECT_EQ(storage.Replacements[0].Content, expected);
    }
}

TEST(WriteFileOptionsTest, WritesTheGivenTextAndFontNotTheStoredText)
{
    const SaverSettingsRecord settings { false, "Stored", HundredthsToThickness(120), msWaves };
    const FontDesc font { "Times New Roman", 204, false, true };
    EXPECT_EQ(FormatFileOptions(" Hi  ", font, settings),
        "ssaver zelk configuration file\r\n0\r\n Hi  \r\n120\r\n1\r\n204\r\nTimes New Roman\r\n0\r\n1\r\n");
}

TEST(WriteFileOptionsTest, ExecutableWithoutSeparatorWritesTheDriveRoot)
{
    MemoryConfigStorage storage("saver.scr");
    WriteFileOptions("Hello", FontDesc {}, storage, SaverSettingsRecord {});
    EXPECT_EQ(storage.Content("\\scrzelk.cfg"), FormatFileOptions("Hello", FontDesc {}, SaverSettingsRecord {}));
}

TEST(WriteFileOptionsTest, FailedReplaceRaisesTheSystemErrorAndKeepsThePreviousFile)
{
    using CodeAndText = std::pair<int, const char*>;
    for (const auto& [code, text] : { CodeAndText { 5, "File access denied" }, CodeAndText { 112, "I/O error 112" } }) {
        MemoryConfigStorage storage(ExecutablePath);
        storage.Files[ConfigPath] = "previous";
        storage.ReplaceFailureCode = code;
        try {
            WriteFileOptions("Hello", FontDesc {}, storage, SaverSettingsRecord {});
            ADD_FAILURE() << "no IoError";
        } catch (const IoError& error) {
            EXPECT_EQ(error.Code(), code);
            EXPECT_STREQ(error.what(), text);
        }
        EXPECT_EQ(storage.Content(ConfigPath), "previous");
    }
}

TEST(WriteFileOptionsTest, EveryThicknessSurvivesWriteAndRead)
{
    for (int k = 0; k <= MaxThicknessHundredths; ++k) {
        SCOPED_TRACE("hundredths " + std::to_string(k));
        MemoryConfigStorage storage(ExecutablePath);
        SaverSettingsRecord written;
        written.Thickness = HundredthsToThickness(k);
        WriteFileOptions("Hello", FontDesc {}, storage, written);
        EXPECT_NE(storage.Content(ConfigPath)->find("\r\nHello\r\n" + std::to_string(k) + "\r\n"), std::string::npos);

        const Record read = ReadFrom(storage);
        EXPECT_EQ(read.Settings.Thickness, written.Thickness);
        EXPECT_EQ(ThicknessToHundredths(read.Settings.Thickness), k);
    }
}

TEST(WriteFileOptionsTest, WholeRecordSurvivesWriteAndRead)
{
    Record written = StartState();
    written.Settings = { false, "Clock face", HundredthsToThickness(7), msStill };
    written.Font = { "Courier New", 204, false, true };
    MemoryConfigStorage storage(ExecutablePath);
    WriteFileOptions(written.Settings.DisplayText, written.Font, storage, written.Settings);
    ExpectRecord(ReadFrom(storage), written);
}

} // namespace
