/*
 * Pins down how IniFile parses, searches and rewrites a settings file, using a temporary folder
 * made anew for each test. Tests put lines on disk, act through an IniFile, then compare the
 * object's answers with the file's lines. A second IniFile on the same path often reads the
 * result, which tells what reached the disk from what the first object merely remembers. The later
 * tests cover the moments when memory and disk differ: outside changes, failed writes and held
 * writes.
 */
#include "platform/Exception.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::IniFile;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Initialised from dir, so it must stay declared after it.
    QString path = dir.filePath("plan.ini");

    void writeFile(const QStringList& lines) { platform::SaveLinesToFile(lines, path); }
    QStringList fileLines() const { return platform::LoadLinesFromFile(path); }
    // Raw bytes, for checks of encoding and line ends that reading by lines would hide.
    QByteArray fileBytes() const {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
};

} // namespace

TEST_F(IniFileTest, IntegerReadGivesTheDefaultForTextThatIsNoWholeNumber) {
    // The default of -5 differs from every valid value here, so a refusal cannot pass for a
    // number. "$1A " is accepted with its trailing blank, which StrToInt itself refuses, because
    // the value is trimmed first. "x1A" goes the other way: StrToInt takes it, this read does not.
    // 2147483648 is one more than an int holds.
    struct Case {
        const char* line;
        int value;
    } const cases[] = {
        {"k= $1A ", 26},  {"k=0x1a", 26},     {"k=0X1A", 26}, {"k=x1A", -5}, {"k=-1", -1},
        {"k=300", 300},   {"k=abc", -5},      {"k=", -5},     {"k=12,5", -5}, {"k=\"7\"", 7},
        {"k=2147483648", -5}, {"other=1", -5},
    };
    for (const Case& c : cases) {
        writeFile({"[s]", c.line});
        EXPECT_EQ(IniFile(path).ReadInteger("s", "k", -5), c.value) << c.line;
    }
    // A missing file is no error for reading; the default comes back.
    EXPECT_EQ(IniFile(dir.filePath("missing.ini")).ReadInteger("s", "k", 200), 200);
}

TEST_F(IniFileTest, NamesMatchInAnyLetterCaseAndValuesLoseBlanksAndQuotes) {
    writeFile({
        "Громкость=1",                 // before any section: not read
        "[Общие Установки]",
        "; Громкость=2",
        "без знака равенства",
        "  ЯРКОСТЬ диодов  =  3  ",
        "Пик_кнопок=\" + \"",
        "ФВ=\"10",
        "Код_DCS='-'",
        "Ф_V='+\"",
        "Громкость=8",
        "Громкость=9",                 // a second line of a key is not read
        "[Другая]",
        "МинГромкость=4",
    });
    IniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("общие установки", "яркость Диодов", 0), 3);
    EXPECT_EQ(ini.ReadString("ОБЩИЕ УСТАНОВКИ", "Яркость диодов", "x"), "3");
    // A matching pair of quotes is removed but the blanks inside it stay. An unpaired quote, or
    // two different ones as in the lines for ФВ and Ф_V, remain part of the value.
    EXPECT_EQ(ini.ReadString("Общие установки", "Пик_кнопок", "x"), " + ");
    EXPECT_EQ(ini.ReadString("Общие установки", "ФВ", "x"), "\"10");
    EXPECT_EQ(ini.ReadString("Общие установки", "код_dcs", "x"), "-");
    EXPECT_EQ(ini.ReadString("Общие установки", "Ф_V", "x"), "'+\"");
    // The first line of the key within the section wins: 8, not the 9 below it, the 2 in the
    // comment or the 1 above the section.
    EXPECT_EQ(ini.ReadInteger("Общие установки", "громкость", 0), 8);
    EXPECT_EQ(ini.ReadInteger("Общие установки", "МинГромкость", 10), 10); // in another section
    EXPECT_EQ(ini.ReadString("Общие установки", "без знака равенства", "def"), "def");
    // Names come back spelled and ordered as in the file, a repeated key once, and the line
    // without an equals sign not at all.
    EXPECT_EQ(ini.ReadSection("общие установки"),
              (QStringList{"ЯРКОСТЬ диодов", "Пик_кнопок", "ФВ", "Код_DCS", "Ф_V", "Громкость"}));
    EXPECT_EQ(ini.ReadSections(), (QStringList{"Общие Установки", "Другая"}));
    EXPECT_TRUE(ini.ValueExists("ДРУГАЯ", "мингромкость"));
    EXPECT_FALSE(ini.ValueExists("Общие установки", "МинГромкость"));
}

TEST_F(IniFileTest, ASectionCountsOnlyWhileItHoldsAKey) {
    writeFile({"[1]", "Номер=1", "[2]", "; nothing", "[3]", "Номер=3", "Rx=144000"});
    IniFile ini(path);
    EXPECT_TRUE(ini.SectionExists("1"));
    // Section 2 has a header and a comment but no key, so it counts as absent, like section 4,
    // which has no header either.
    EXPECT_FALSE(ini.SectionExists("2"));
    EXPECT_FALSE(ini.SectionExists("4"));
    ini.DeleteKey("3", "номер");
    // Rx is still there, so the section stands until that key goes too.
    EXPECT_TRUE(ini.SectionExists("3"));
    ini.DeleteKey("3", "RX");
    EXPECT_FALSE(ini.SectionExists("3"));
    EXPECT_FALSE(IniFile(path).SectionExists("3"));
    // Deleting the last key leaves the header line in the file; EraseSection below takes the
    // header away as well.
    EXPECT_EQ(fileLines(), (QStringList{"[1]", "Номер=1", "[2]", "; nothing", "[3]"}));
    ini.EraseSection("1");
    EXPECT_EQ(fileLines(), (QStringList{"[2]", "; nothing", "[3]"}));
}

TEST_F(IniFileTest, WritesReplaceInPlaceAddAfterTheLastKeyOrAddASectionAtTheEnd) {
    const QStringList original{"; plan", "[Общие установки]", "Тип=0", "Громкость=8", "; end of settings",
                               "", "[1]", "Номер=1"};
    // The first case replaces the line where it stands, taking the caller's spelling of the key
    // but leaving the header's. The second adds its key after Громкость=8, in front of the closing
    // comment. The third finds no section 2 and appends one.
    struct Case {
        const char* section;
        const char* key;
        const char* value;
        QStringList expected;
    } const cases[] = {
        {"общие установки", "ТИП", "1",
         {"; plan", "[Общие установки]", "ТИП=1", "Громкость=8", "; end of settings", "", "[1]", "Номер=1"}},
        {"Общие установки", "ТипВУ", "3",
         {"; plan", "[Общие установки]", "Тип=0", "Громкость=8", "ТипВУ=3", "; end of settings", "", "[1]",
          "Номер=1"}},
        {"2", "Номер", "5",
         {"; plan", "[Общие установки]", "Тип=0", "Громкость=8", "; end of settings", "", "[1]", "Номер=1",
          "[2]", "Номер=5"}},
    };
    for (const Case& c : cases) {
        // Restores the same starting file, so that no case builds on the one before.
        writeFile(original);
        IniFile ini(path);
        ini.WriteString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QString::fromUtf8(c.value));
        EXPECT_EQ(fileLines(), c.expected) << c.key;
        EXPECT_EQ(ini.ReadString(c.section, c.key, "?"), c.value);
        EXPECT_EQ(IniFile(path).ReadString(c.section, c.key, "?"), c.value);
    }
}

TEST_F(IniFileTest, WritesGoToDiskAtOnceInWindows1251WithCrLf) {
    // The file does not exist yet; the first write creates it.
    IniFile ini(path);
    ini.WriteInteger("Общие установки", "Тип", 2);
    ini.WriteString("1", "Rx", "РЕТР_ПП");
    EXPECT_EQ(fileBytes(), QByteArray("[\xce\xe1\xf9\xe8\xe5 \xf3\xf1\xf2\xe0\xed\xee\xe2\xea\xe8]\r\n"
                                      "\xd2\xe8\xef=2\r\n[1]\r\nRx=\xd0\xc5\xd2\xd0_\xcf\xcf\r\n"));
    EXPECT_EQ(IniFile(path).ReadString("1", "rx", ""), "РЕТР_ПП");
}

TEST_F(IniFileTest, ReadsTheFileOnceUntilUpdateFile) {
    writeFile({"[s]", "k=1"});
    IniFile ini(path);
    // Changes the file behind the object's back, which keeps answering 1 until told to read again.
    writeFile({"[s]", "k=2"});
    EXPECT_EQ(ini.ReadInteger("s", "k", 0), 1);
    ini.UpdateFile();
    EXPECT_EQ(ini.ReadInteger("s", "k", 0), 2);
    EXPECT_EQ(ini.FileName(), path);
}

TEST_F(IniFileTest, AFileThatCannotBeWrittenOrReadRaisesTheFileErrorAndIsKept) {
    // Making the object succeeds even though the folder is missing; the error comes with the
    // write.
    IniFile nowhere(dir.filePath("no/such/dir/plan.ini"));
    try {
        nowhere.WriteString("s", "k", "v");
        ADD_FAILURE() << "no error";
    } catch (const platform::EInOutError& e) {
        EXPECT_EQ(e.message(), "Cannot create file \"" + nowhere.FileName() + "\". No such file or directory");
    }
    // The failed write must not linger in memory as if it had been stored.
    EXPECT_FALSE(nowhere.ValueExists("s", "k"));

    // A directory stands for a file that exists but cannot be read: reads give defaults, writes fail.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
    IniFile folder(dir.filePath("folder.ini"));
    EXPECT_EQ(folder.ReadString("s", "k", "def"), "def");
    EXPECT_THROW(folder.WriteString("s", "k", "v"), platform::EInOutError);
    EXPECT_TRUE(QFileInfo(folder.FileName()).isDir());
}

TEST_F(IniFileTest, AWriteKeepsTextSavedIntoTheFileAfterTheObjectWasMade) {
    struct Case {
        QStringList saved;
        QStringList expected;
    } const cases[] = {
        {{"[Общие установки]", "Громкость=8"}, {"[Общие установки]", "Громкость=8", "Тип=1"}},
        {{"Громкость=8"}, {"Громкость=8", "[Общие установки]", "Тип=1"}},
    };
    for (const Case& c : cases) {
        // The object starts from an empty file, so the lines saved next are unknown to it when it
        // writes.
        platform::CreateEmptyFile(path);
        IniFile ini(path);
        writeFile(c.saved);
        ini.WriteInteger("Общие установки", "Тип", 1);
        EXPECT_EQ(fileLines(), c.expected);
        // After the write the object also knows the saved lines. The two-line case finds 8 in its
        // section; in the other the line stands before any section, so the default 0 comes back.
        EXPECT_EQ(ini.ReadInteger("общие установки", "громкость", 0), c.saved.size() == 2 ? 8 : 0);
    }
}

TEST_F(IniFileTest, HeldWritesReachTheDiskAtFlushWithTheSameRules) {
    writeFile({"[s]", "a=1", "; end"});
    IniFile ini(path);
    ini.HoldWrites();
    ini.WriteString("s", "a", "2");
    ini.WriteString("s", "b", "3");
    ini.WriteString("t", "c", "4");
    EXPECT_EQ(fileLines(), (QStringList{"[s]", "a=1", "; end"}));
    // Held writes are visible to reads of the same object although the file is still unchanged.
    EXPECT_EQ(ini.ReadString("t", "c", ""), "4");
    ini.Flush();
    EXPECT_EQ(fileLines(), (QStringList{"[s]", "a=2", "b=3", "; end", "[t]", "c=4"}));
    // After the flush a write goes to disk at once again.
    ini.WriteString("s", "a", "5");
    EXPECT_EQ(IniFile(path).ReadString("s", "a", ""), "5");

    IniFile nowhere(dir.filePath("no/such/dir/plan.ini"));
    nowhere.HoldWrites();
    // Raises nothing while held, although the folder is missing; the error appears at Flush, so
    // callers must expect it there.
    nowhere.WriteString("s", "k", "v");
    EXPECT_THROW(nowhere.Flush(), platform::EInOutError);
}
