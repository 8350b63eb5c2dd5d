// The plan file as a plain unit: the file that a write makes and what a read gives back.
#include "chanprog/PlanFile.h"

#include "chanprog/RadioImage.h"
#include "chanprog/SettingsText.h"
#include "platform/Exception.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace chanprog;

namespace {

const QString SectionLine = "[Общие установки]";
// The settings text as a template leaves it: no serial number line.
const QStringList TemplateLines = TemplateSettingsLines();

// The settings text that a read of a file without settings gives.
const QStringList DefaultSettingsLines = {
    SectionLine,     "Серийный номер=100000",
    "Id_номер=1000", "Тон1=1000",
    "Тон2=1000",     "Тон3=1000",
    "Тон4=1000",     "Тон5=1000",
    "Тон6=1000",     "Тон7=1000",
    "Тон8=1000",     "Тон9=1000",
    "Тон10=1000",    "P_1=1",
    "P_2=1",         "P_3=1",
    "P_4=1",         "Яркость диодов=1",
    "Громкость=8",   "МинГромкость=1",
    "Пик_кнопок=+",  "ФВ=00",
    "Код_DCS=+",     "Ф_Скан=-",
    "Ф_V=-",         "ВУ=-",
    "СК=1",
};

// Takes the cells by value and moves them in, so callers can pass a braced list of texts directly.
ChannelRow makeRow(std::array<QString, ColumnCount> cells, bool scan, bool idTone, bool active) {
    ChannelRow row;
    row.Cells = std::move(cells);
    row.Scan = scan;
    row.IdTone = idTone;
    row.Active = active;
    return row;
}

// Rows as a table holds them: box columns without text.
ChannelRows sampleRows() {
    // The rows cover what a round trip could lose: decimal commas, repeater words in either
    // frequency column, and different box states. The last row is empty throughout; its keys are
    // still written with empty values, so it must come back as an empty row and not as missing or
    // filled with defaults.
    return {
        makeRow({"1", "145000", "145000", "Нет", "Нет", "Нет", "Нет", "Нет", "Нет", "1", "4", "1", "", "25",
                 "", "Норм", "Нет", ""},
                true, false, true),
        makeRow({"12", "РЕТР_ПП", "146012,5", "67,0", "88,5", "Нет", "Нет", "3", "10", "6", "2", "2", "",
                 "12,5", "", "RSSI", "15", ""},
                false, true, false),
        makeRow({"99", "174000", "РЕТР_ПР", "Нет", "Нет", "023", "754", "Нет", "1", "1", "1", "1", "", "25",
                 "", "OFF", "1", ""},
                true, true, true),
        makeRow({"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}, false, false,
                false),
    };
}

// The 18 lines of a channel section for a row, keys in column order.
QStringList sectionLines(int r, const ChannelRow& row) {
    // Section names count rows from 1 and do not depend on the channel number in the row. The key
    // names are spelled out again here, so a renamed or reordered key in the writer fails the
    // comparison.
    QStringList lines{QString("[%1]").arg(r)};
    const QString yes = "да", no = "нет";
    const QStringList keys = {"Номер",       "Rx",     "Tx",     "CTCSS_Rx", "CTCSS_Tx", "DCS_Rx",
                              "DCS_Tx",      "Тон_Rx", "Тон_Tx", "ШП",       "P_max",    "P_min",
                              "Сканировать", "Sw",     "Id_Тон", "Tx_Off",   "Время",    "Активен"};
    for (int c = 0; c < ColumnCount; ++c) {
        QString value = row.Cells[c];
        // Box columns have no cell text; their value in the file comes from the flags as "да" or
        // "нет".
        if (c == ScanColumn) value = row.Scan ? yes : no;
        if (c == IdToneColumn) value = row.IdTone ? yes : no;
        if (c == ActiveColumn) value = row.Active ? yes : no;
        lines << keys[c] + "=" + value;
    }
    return lines;
}

class PlanFileTest : public ::testing::Test {
protected:
    // Created anew for each test and deleted with it, so a test starts without a plan file.
    QTemporaryDir dir;
    QString path(const QString& name = "plan.ini") const { return dir.filePath(name); }
    // A plan file of these lines, in Windows-1251 with CR LF.
    QString fileOf(const QStringList& lines) const {
        // Uses the same name at each call, so a new case replaces the file of the case before.
        platform::SaveLinesToFile(lines, path());
        return path();
    }
};

// Without blank lines, which only part the sections.
QStringList contentLines(const QString& fileName) {
    QStringList lines = platform::LoadLinesFromFile(fileName);
    // A null QString equals an empty one, so this drops all empty lines.
    lines.removeAll(QString());
    return lines;
}

TEST_F(PlanFileTest, WriteStoresTheSettingsTextThenTheTypesThenOneSectionPerRowInColumnOrder) {
    // The comment after the last key shows where the type lines go: behind the last key of the
    // section, not at its very end.
    const QStringList memo = {"; plan", SectionLine, "Id_номер=0001", "; end of settings"};
    const ChannelRows rows = sampleRows();
    WritePlanFile(path(), memo, 2, 7, rows);

    QStringList expected = {"; plan", SectionLine, "Id_номер=0001", "Тип=2", "ТипВУ=7", "; end of settings"};
    for (std::size_t r = 0; r < rows.size(); ++r)
        expected += sectionLines(int(r) + 1, rows[r]);
    EXPECT_EQ(contentLines(path()), expected);
    QByteArray bytes;
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        bytes = file.readAll();
    }
    // Compares raw bytes because reading through the text helper would hide a wrong encoding or
    // line ending.
    EXPECT_TRUE(bytes.startsWith(
        "; plan\r\n\x5B\xCE\xE1\xF9\xE8\xE5\x20\xF3\xF1\xF2\xE0\xED\xEE\xE2\xEA\xE8\x5D\r\n"))
        << "Windows-1251 with CR LF";
    // Equal counts mean that no line feed stands without a carriage return.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
}

TEST_F(PlanFileTest, WriteReplacesTypeLinesOfTheSettingsTextAndAddsTheSectionWhenTheTextHasNone) {
    // Existing type lines get new values where they stand, so the order of keys is kept. Without a
    // section line, the section is added at the end with the two type keys, and the loose lines
    // before it remain.
    struct Case {
        const char* name;
        QStringList memo;
        QStringList expected;
    } cases[] = {
        {"type lines in the text",
         {SectionLine, "Тип=9", "СК=1", "ТипВУ=9"},
         {SectionLine, "Тип=1", "СК=1", "ТипВУ=4"}},
        {"no section line",
         {"Id_номер=0001", "СК=1"},
         {"Id_номер=0001", "СК=1", SectionLine, "Тип=1", "ТипВУ=4"}},
        {"empty text", {}, {SectionLine, "Тип=1", "ТипВУ=4"}},
    };
    for (const Case& c : cases) {
        WritePlanFile(path(), c.memo, 1, 4, {});
        EXPECT_EQ(contentLines(path()), c.expected) << c.name;
    }
}

TEST_F(PlanFileTest, WriteTruncatesAnOlderLongerFile) {
    // The first file is longer than the second, so any rest of it would show up as extra channel
    // sections.
    WritePlanFile(path(), TemplateLines, 0, 0, sampleRows());
    WritePlanFile(path(), {SectionLine}, 0, 0, {});
    EXPECT_EQ(contentLines(path()), (QStringList{SectionLine, "Тип=0", "ТипВУ=0"}));
}

TEST_F(PlanFileTest, WriteIntoAFolderThatDoesNotExistRaisesTheIoError) {
    const QString name = dir.filePath("missing/plan.ini");
    try {
        WritePlanFile(name, TemplateLines, 0, 0, sampleRows());
        // Reached only if no exception came; FAIL records the failure and leaves the test.
        FAIL() << "no error";
    } catch (const platform::EInOutError& e) {
        EXPECT_TRUE(e.message().startsWith("Cannot create file")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(name));
    }
    // The failed write must not leave a file behind or create the folder on its way.
    EXPECT_FALSE(QFile::exists(name));
}

TEST_F(PlanFileTest, WrittenPlanReadsBackWithTheSameRowsBoxesAndTypes) {
    // Includes both ends of the byte range, so a value taken as signed would not come back as 255.
    const std::pair<int, int> types[] = {{0, 0}, {1, 4}, {2, 7}, {255, 255}};
    for (auto [radio, module] : types) {
        WritePlanFile(path(), TemplateLines, std::uint8_t(radio), std::uint8_t(module), sampleRows());
        const PlanFileData plan = ReadPlanFile(path());
        EXPECT_EQ(plan.Rows, sampleRows()) << radio;
        EXPECT_EQ(plan.RadioType, radio);
        EXPECT_EQ(plan.ModuleType, module);
        EXPECT_FALSE(plan.MoreThanMaxChannels);
    }
}

TEST_F(PlanFileTest, ReadGivesTheSettingsTextInItsFullFormWithDefaultsForWhatIsMissing) {
    // The template has the keys in the same order as the full form and lacks only the serial
    // number, so one inserted line gives the expected text.
    QStringList withSerial = TemplateLines;
    withSerial.insert(1, "Серийный номер=100000");
    QStringList defaultsButTwo = DefaultSettingsLines;
    // The defaults are indexed by position: 1 is the serial number and 18 the volume. A new line
    // in the list shifts these numbers.
    defaultsButTwo[1] = "Серийный номер=1A2B3C";
    defaultsButTwo[18] = "Громкость=16";

    struct Case {
        const char* name;
        QStringList file;
        QStringList settings;
    } cases[] = {
        {"a template's lines gain the serial number line", TemplateLines, withSerial},
        {"other keys, comments and lines before the section go",
         QStringList{"Громкость=3", "; note", "[x]", "a=1"} + TemplateLines +
             QStringList{"other=5", "; c", "[1]", "Номер=1"},
         withSerial},
        {"keys in any order, blanks around keys and values",
         {"[Общие установки]", "  Громкость  =  16 ", "Серийный номер=1A2B3C"},
         defaultsButTwo},
        {"no section line", TemplateLines.mid(1), DefaultSettingsLines},
        {"empty file", {}, DefaultSettingsLines},
    };
    for (const Case& c : cases) {
        const PlanFileData plan = ReadPlanFile(fileOf(c.file));
        EXPECT_EQ(plan.SettingsLines, c.settings) << c.name;
    }
}

TEST_F(PlanFileTest, ReadTakesTheTypesAsTheLowByteOfTheirNumber) {
    // Only the low byte is kept: 256 becomes 0, 257 becomes 1 and -1 becomes 255. Text that is no
    // number, an empty value, a missing key or a key outside the section gives 0 without an error.
    struct Case {
        QStringList lines;
        int radioType;
        int moduleType;
    } cases[] = {
        {{SectionLine, "Тип=2", "ТипВУ=7"}, 2, 7},
        {{SectionLine, "Тип=5", "ТипВУ=4"}, 5, 4},
        {{SectionLine, "Тип=256", "ТипВУ=257"}, 0, 1},
        {{SectionLine, "Тип=-1"}, 255, 0},
        {{SectionLine, "Тип=abc", "ТипВУ="}, 0, 0},
        {{SectionLine, "СК=1"}, 0, 0},
        {{"Тип=1", "ТипВУ=1"}, 0, 0},
    };
    for (const Case& c : cases) {
        const PlanFileData plan = ReadPlanFile(fileOf(c.lines));
        EXPECT_EQ(plan.RadioType, c.radioType) << c.lines.join('|').toStdString();
        EXPECT_EQ(plan.ModuleType, c.moduleType) << c.lines.join('|').toStdString();
    }
}

TEST_F(PlanFileTest, ReadCountsTheConsecutiveSectionsThatHoldAKey) {
    // Reading goes by section number from 1 and stops at the first one without a key, so later
    // sections are lost even if they are complete. The order in the file does not matter: [2]
    // before [1] still gives row 1 first. Any key makes a section count, known or not, and the
    // missing channel number then gets its default.
    struct Case {
        const char* name;
        QStringList lines;
        QStringList numbers; // column 0 of the rows read
    } cases[] = {
        {"a gap ends the table", {"[1]", "Номер=1", "[2]", "Номер=2", "[4]", "Номер=4"}, {"1", "2"}},
        {"a section without keys counts as missing",
         {"[1]", "Номер=1", "[2]", "Номер=2", "[3]", "; no key", "[4]", "Номер=4"},
         {"1", "2"}},
        {"no section 1", {"[2]", "Номер=2", "[3]", "Номер=3"}, {}},
        {"section names are the row numbers, not the channel numbers",
         {"[2]", "Номер=7", "[1]", "Номер=9"},
         {"9", "7"}},
        {"no key in a section but another key", {"[1]", "x=1"}, {"1"}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        const PlanFileData plan = ReadPlanFile(fileOf(c.lines));
        QStringList numbers;
        for (const ChannelRow& row : plan.Rows)
            numbers << row.Cells[0];
        EXPECT_EQ(numbers, c.numbers) << c.name;
        EXPECT_FALSE(plan.MoreThanMaxChannels) << c.name;
    }
}

TEST_F(PlanFileTest, ReadGivesEachMissingChannelKeyItsDefault) {
    // Gives only the receive frequency, with blanks around it, so the other cells must come from
    // defaults. These are not the template's values: maximum power falls back to 1, not 4. Missing
    // box keys leave the boxes unchecked.
    const PlanFileData plan = ReadPlanFile(fileOf({"[1]", "Rx= 150000 "}));
    ASSERT_EQ(plan.Rows.size(), 1u);
    EXPECT_EQ(plan.Rows[0], makeRow({"1", "150000", "144000", "Нет", "Нет", "Нет", "Нет", "Нет", "Нет", "1",
                                     "1", "1", "", "25", "", "Норм", "Нет", ""},
                                    false, false, false));
}

TEST_F(PlanFileTest, OnlyTheExactNoLeavesABoxUnchecked) {
    // Blanks are removed first, then the comparison respects letter case, so "Нет", "0" and even
    // an empty value check the box. A missing key does not, because it falls back to "нет".
    struct Case {
        const char* line; // nullptr: the key is missing
        bool checked;
    } cases[] = {
        {"Сканировать=нет", false}, {"Сканировать=Нет", true},      {"Сканировать=да", true},
        {"Сканировать=", true},     {"Сканировать=  нет  ", false}, {"Сканировать=0", true},
        {nullptr, false},
    };
    for (const Case& c : cases) {
        QStringList lines{"[1]", "Номер=1"};
        // Номер is already in the section, so it counts as a row even when the box line is left
        // out.
        if (c.line) lines << c.line;
        const PlanFileData plan = ReadPlanFile(fileOf(lines));
        ASSERT_EQ(plan.Rows.size(), 1u);
        EXPECT_EQ(plan.Rows[0].Scan, c.checked) << (c.line ? c.line : "missing");
    }
    // The other two boxes follow the same rule: "Нет" with a capital letter checks, "нет" does
    // not.
    const PlanFileData plan = ReadPlanFile(fileOf({"[1]", "Id_Тон=Нет", "Активен=нет"}));
    EXPECT_TRUE(plan.Rows[0].IdTone);
    EXPECT_FALSE(plan.Rows[0].Active);
}

TEST_F(PlanFileTest, ReadStopsAtTheTableLimitAndSaysSo) {
    // Exactly 99 sections fill the table without the flag. With 100 or 150 the rows stop at 99 and
    // the flag alone tells the caller that the file held more.
    for (int sections : {MaxChannels, MaxChannels + 1, 150}) {
        QStringList lines;
        for (int r = 1; r <= sections; ++r)
            lines << QString("[%1]").arg(r) << QString("Номер=%1").arg(r);
        const PlanFileData plan = ReadPlanFile(fileOf(lines));
        ASSERT_EQ(plan.Rows.size(), std::size_t(MaxChannels)) << sections;
        EXPECT_EQ(plan.Rows.back().Cells[0], "99");
        // The flag separates a full table from a cut one, since both give 99 rows.
        EXPECT_EQ(plan.MoreThanMaxChannels, sections > MaxChannels) << sections;
    }
}

TEST_F(PlanFileTest, OpenTestRefusesAFileThatIsMissing) {
    const QString name = path("absent.ini");
    try {
        TestPlanFileOpen(name);
        FAIL() << "no error";
    } catch (const platform::EInOutError& e) {
        EXPECT_TRUE(e.message().startsWith("Cannot open file")) << e.message().toStdString();
    }
    // Guards against opening in a mode that creates missing files, which would make the test of a
    // wrong name succeed and leave an empty file.
    EXPECT_FALSE(QFile::exists(name)) << "the test must not create the file";
    // A file that exists passes by not throwing, so there is no result to compare.
    TestPlanFileOpen(fileOf(TemplateLines));
}

// Written byte by byte: Windows-1251 text with CR LF, keys in other letter case, no type keys.
TEST_F(PlanFileTest, HandMadeWindows1251FileLoadsWithItsCyrillicIntact) {
    // Each line of the file as it reads, then its bytes.
    const char* const lines[] = {
        // [ОБЩИЕ УСТАНОВКИ]
        "\x5B\xCE\xC1\xD9\xC8\xC5\x20\xD3\xD1\xD2\xC0\xCD\xCE\xC2\xCA\xC8\x5D",
        // Серийный номер=00A1FF
        "\xD1\xE5\xF0\xE8\xE9\xED\xFB\xE9\x20\xED\xEE\xEC\xE5\xF0\x3D\x30\x30\x41\x31\x46\x46",
        // Id_номер=12AB
        "\x49\x64\x5F\xED\xEE\xEC\xE5\xF0\x3D\x31\x32\x41\x42",
        // яркость диодов = 3
        "\xFF\xF0\xEA\xEE\xF1\xF2\xFC\x20\xE4\xE8\xEE\xE4\xEE\xE2\x20\x3D\x20\x33",
        // Ф_СКАН=+
        "\xD4\x5F\xD1\xCA\xC0\xCD\x3D\x2B",
        "",
        "[1]",
        // Номер=7
        "\xCD\xEE\xEC\xE5\xF0\x3D\x37",
        // Rx=РЕТР_ПП
        "\x52\x78\x3D\xD0\xC5\xD2\xD0\x5F\xCF\xCF",
        // Tx=146006,25
        "\x54\x78\x3D\x31\x34\x36\x30\x30\x36\x2C\x32\x35",
        // Тон_Rx=5
        "\xD2\xEE\xED\x5F\x52\x78\x3D\x35",
        // Сканировать=да
        "\xD1\xEA\xE0\xED\xE8\xF0\xEE\xE2\xE0\xF2\xFC\x3D\xE4\xE0",
        // Id_Тон=нет
        "\x49\x64\x5F\xD2\xEE\xED\x3D\xED\xE5\xF2",
        // Tx_Off=Норм
        "\x54\x78\x5F\x4F\x66\x66\x3D\xCD\xEE\xF0\xEC",
        // Активен=Нет
        "\xC0\xEA\xF2\xE8\xE2\xE5\xED\x3D\xCD\xE5\xF2",
    };
    {
        // Writes the bytes directly instead of using the text helper, so an encoding mistake
        // shared by saving and loading cannot cancel out. The block closes the file before it is
        // read.
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (const char* line : lines)
            file.write(QByteArray(line) + "\r\n");
    }
    const PlanFileData plan = ReadPlanFile(path());
    // Starts from the defaults and replaces the four keys that the file has, by their position in
    // the list. The result uses the standard spelling of each key, though the file has some in
    // other letter case.
    QStringList settings = DefaultSettingsLines;
    settings[1] = "Серийный номер=00A1FF";
    settings[2] = "Id_номер=12AB";
    settings[17] = "Яркость диодов=3";
    settings[23] = "Ф_Скан=+";
    EXPECT_EQ(plan.SettingsLines, settings);
    // The file has no type keys, so the type falls back to 0.
    EXPECT_EQ(plan.RadioType, 0);
    ASSERT_EQ(plan.Rows.size(), 1u);
    // The last flag is true although the file says "Нет" for it: with a capital letter this is not
    // the exact "нет". The Id tone box has the exact word and stays unchecked.
    EXPECT_EQ(plan.Rows[0], makeRow({"7", "РЕТР_ПП", "146006,25", "Нет", "Нет", "Нет", "Нет", "5", "Нет", "1",
                                     "1", "1", "", "25", "", "Норм", "Нет", ""},
                                    true, false, true));
}

} // namespace
