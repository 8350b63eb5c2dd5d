/*
 * Checks how a parameter block is written to and read from a text file with one decimal number per
 * line, and what odd text or a failing file does to it. The tests put raw bytes into a temporary
 * directory, run the reader or writer on that path, and compare bytes, block values or the caught
 * error text. Blocks are filled with a marker value before a read, so a slot left alone differs
 * from one set to zero.
 */
#include "tuner/OprosFile.h"

#include "support/ReadOnlyFile.h"

#include "platform/Exception.h"
#include "platform/WindowsDir.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <numeric>
#include <vector>
#include <gtest/gtest.h>

using namespace tuner;

namespace {

QByteArray readBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Only EInOutError is turned into text; an exception of another type escapes and fails the test.
QString ioError(const std::function<void()>& action) {
    try {
        action();
    } catch (const platform::EInOutError& e) {
        return e.message();
    }
    return "no error";
}

// Multiples of 8 stay distinct up to k = 31 (248); k = 32 gives 256, which wraps to 0. The last
// slot is set to 255 to cover the top of the range.
ParamValues distinctBlock() {
    ParamValues block{};
    for (int k = 0; k < ParamCount; ++k) block[k] = std::uint8_t(k * 8);
    block[12] = 0;
    block[33] = 255;
    return block;
}

} // namespace

TEST(OprosFile, LivesInTheWindowsDirectory) {
    EXPECT_EQ(OprosFilePath(), platform::WindowsDirectory() + "/Opros.txt");
}

TEST(OprosFile, WritesOneDecimalLinePerValueAndReadsThemBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Opros.txt");
    // The old content is longer than the new, so a writer that did not truncate would leave a tail
    // of x.
    writeBytes(path, QByteArray(500, 'x'));
    const ParamValues block = distinctBlock();
    WriteOprosFile(path, block);
    QByteArray expected;
    for (std::uint8_t v : block) expected += QByteArray::number(v) + "\r\n";
    EXPECT_EQ(readBytes(path), expected);
    EXPECT_TRUE(expected.startsWith("0\r\n8\r\n16\r\n"));
    EXPECT_TRUE(expected.endsWith("\r\n255\r\n"));

    ParamValues back{};
    back.fill(1);
    ReadOprosFile(path, back);
    EXPECT_EQ(back, block);
}

TEST(OprosFile, ReadingSkipsBlanksAndLineRestsTakesTheValueRuleAndZerosAfterTheEnd) {
    struct Case {
        const char* name;
        QByteArray text;
        std::vector<int> first; // the leading values; the rest must be 0
    };
    QByteArray thirty;
    for (int k = 1; k <= 30; ++k) thirty += QByteArray::number(k) + "\r\n";
    std::vector<int> oneToThirty(30);
    std::iota(oneToThirty.begin(), oneToThirty.end(), 1);
    // In the last row the run is 31 zeros and the 1, which makes 1; the 2 falls into the skipped
    // rest of the line. The control-character literal is split because \x1a would otherwise take
    // the 9 as another hex digit.
    const Case cases[] = {
        {"30 lines", thirty, oneToThirty},
        {"empty", "", {}},
        {"blanks, tabs, empty lines", " \t 5\r\n\r\n\r\n  6\n7", {5, 6, 7}},
        {"the rest of a line is skipped", "1 2 3\r\n4 junk\r\n5", {1, 4, 5}},
        {"low 8 bits, sign and hex", "300\r\n-1\r\n$1F\r\n0x10\r\n256", {44, 255, 31, 16, 0}},
        {"control characters are blanks", "\x01\x1a" "9\x1f\r\n", {9}},
        {"a run stops after 32 characters", QByteArray(31, '0') + "12\r\n3", {1, 3}},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("Opros.txt");
    for (const Case& c : cases) {
        writeBytes(path, c.text);
        ParamValues block{};
        block.fill(77);
        ReadOprosFile(path, block);
        for (int k = 0; k < ParamCount; ++k)
            EXPECT_EQ(block[k], k < int(c.first.size()) ? c.first[k] : 0) << c.name << ", value " << k + 1;
    }
}

TEST(OprosFile, ErrorsCarryTheRuntimeTextsAndLeaveEarlierValuesReplaced) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Opros.txt");
    ParamValues block{};
    block.fill(77);
    EXPECT_EQ(ioError([&] { ReadOprosFile(path, block); }), "File not found");
    EXPECT_EQ(block[0], 77);

    // The third line ends in the letter O, so two values are stored before the failure and the
    // third slot keeps 77.
    writeBytes(path, "10\r\n20\r\n3O\r\n40\r\n");
    EXPECT_EQ(ioError([&] { ReadOprosFile(path, block); }), "Invalid numeric input");
    EXPECT_EQ(block[0], 10);
    EXPECT_EQ(block[1], 20);
    EXPECT_EQ(block[2], 77);

    EXPECT_EQ(ioError([&] { WriteOprosFile(dir.filePath("missing/Opros.txt"), block); }), "Invalid filename");
    EXPECT_EQ(ioError([&] { ReadOprosFile(dir.path(), block); }), "File access denied");

    writeBytes(path, "1\r\n");
    support::ReadOnlyFile readOnly(path);
    if (!readOnly.locked()) GTEST_SKIP() << "the file system cannot lock the file";
    EXPECT_EQ(ioError([&] { WriteOprosFile(path, distinctBlock()); }), "File access denied");
    // The refused write must not have truncated the file.
    EXPECT_EQ(readBytes(path), "1\r\n");
}
