/*
 * Tests saving, loading and creating text files against real files, in a temporary directory that
 * each test makes for itself. File contents are checked as raw bytes through two small helpers
 * rather than through the functions under test, so an encoding error in saving cannot be hidden by
 * the same error in loading. Failing actions run inside a catcher that turns the raised error into
 * its text, which is then compared with the expected wording.
 */
#include "platform/Exception.h"
#include "platform/TextFile.h"
#include "support/ReadOnlyFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace platform;

namespace {

QByteArray readBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// ASSERT_TRUE needs a function returning void, and on failure it leaves this helper, not the
// calling test. The destructor of the QFile flushes and closes it, so the bytes can be read back
// once the helper returns.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Catches just EInOutError, so an exception of another type fails the test. An action that raises
// nothing gives a text that no case expects.
QString errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EInOutError& e) {
        return e.message();
    }
    return "no error";
}

} // namespace

TEST(TextFile, LinesRoundTripThroughWindows1251WithCrLf) {
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.txt");
    const QStringList lines{"[Общие установки]", "Тип=0", "", "Ёё №"};
    SaveLinesToFile(lines, path);
    EXPECT_EQ(readBytes(path), QByteArray("[\xce\xe1\xf9\xe8\xe5 \xf3\xf1\xf2\xe0\xed\xee\xe2\xea\xe8]\r\n"
                                          "\xd2\xe8\xef=0\r\n\r\n\xa8\xb8 \xb9\r\n"));
    EXPECT_EQ(LoadLinesFromFile(path), lines);
    // An empty list replaces the old content with nothing at all, not with a lone line break.
    SaveLinesToFile({}, path);
    EXPECT_EQ(readBytes(path), QByteArray());
    // The emoji takes two UTF-16 units in the QString yet gives one question mark, while 0x1A
    // passes through unchanged.
    EXPECT_EQ(ToWin1251(QString::fromUtf8("a中\x1a\xf0\x9f\x98\x80б")), QByteArray("a?\x1a?\xe1"));
}

TEST(TextFile, LoadSplitsAtCrLfLfAndCr) {
    QTemporaryDir dir;
    const QString path = dir.filePath("lines.txt");
    struct Case {
        QByteArray bytes;
        QStringList lines;
    } const cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb\n\n", {"a", "", "b", ""}},
        {"\r\n", {""}},
        {"", {}},
    };
    // A break ends a line rather than separating two: "a\nb" and "a\r\nb\r\n" both load as two
    // lines, and the second "\n" after "b" adds one empty line, not two.
    for (const Case& c : cases) {
        writeBytes(path, c.bytes);
        EXPECT_EQ(LoadLinesFromFile(path), c.lines) << c.bytes.toStdString();
    }
}

TEST(TextFile, FailuresRaiseTheFileErrorWithTheReasonInEnglish) {
    QTemporaryDir dir;
    const QString missing = dir.filePath("missing.ini");
    const QString inMissingDir = dir.filePath("no/plan.ini");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
    const QString folder = dir.filePath("folder.ini");
    struct Case {
        std::function<void()> action;
        QString text;
    } const cases[] = {
        {[&] { LoadLinesFromFile(missing); }, "Cannot open file \"" + missing + "\". No such file or directory"},
        {[&] { SaveLinesToFile({"x"}, inMissingDir); },
         "Cannot create file \"" + inMissingDir + "\". No such file or directory"},
        {[&] { CreateEmptyFile(folder); }, "Cannot create file \"" + folder + "\". Is a directory"},
        {[&] { TestOpenReadWrite(missing); }, "Cannot open file \"" + missing + "\". No such file or directory"},
        {[&] { TestOpenReadWrite(folder); }, "Cannot open file \"" + folder + "\". Is a directory"},
    };
    for (const Case& c : cases) EXPECT_EQ(errorOf(c.action), c.text);
    // The failed open test must not have created the file as a side effect.
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_EQ(fileErrorText("open", "/x/plan.ini", EACCES), "Cannot open file \"/x/plan.ini\". Permission denied");
}

TEST(TextFile, CreateEmptyTruncatesAndTheOpenTestLeavesTheFileAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.filePath("plan.ini");
    writeBytes(path, "[1]\r\n");
    TestOpenReadWrite(path);
    EXPECT_EQ(readBytes(path), QByteArray("[1]\r\n"));
    CreateEmptyFile(path);
    EXPECT_EQ(readBytes(path), QByteArray());
    CreateEmptyFile(dir.filePath("new.ini"));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("new.ini")));
}

TEST(TextFile, AReadOnlyFileFailsTheOpenTest) {
    QTemporaryDir dir;
    const QString path = dir.filePath("plan.ini");
    writeBytes(path, "[1]\r\n");
    support::ReadOnlyFile readOnly(path);
    if (!readOnly.locked()) GTEST_SKIP() << "this file system cannot lock the file against root";
    const QString error = errorOf([&] { TestOpenReadWrite(path); });
    // As root only the immutable flag holds, which the system reports as not permitted.
    EXPECT_TRUE(error == "Cannot open file \"" + path + "\". Permission denied" ||
                error == "Cannot open file \"" + path + "\". Operation not permitted")
        << error.toStdString();
}
