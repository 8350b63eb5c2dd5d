// The spreadsheet application over a real headless office: workbooks made by the test, opened, read,
// written, saved on quit in their own format or left as they were.
#include "SpreadsheetFiles.h"

#include "platform/Exception.h"
#include "platform/office/OfficeProcess.h"
#include "platform/office/Spreadsheet.h"
#include "support/UiRecorder.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using platform::CreateOleObject;
using platform::SpreadsheetApplication;
using support::Column;
using support::FileBytes;
using support::FileFormat;
using support::SaveQuestion;
using support::SheetRows;
using support::UiRecorder;
using support::WithCell;

struct Spreadsheet : support::SpreadsheetFixture {
    QString path(const QString& name) const { return dir.filePath(name); }

    // The text of the error a call raises; "" when it raises none.
    static QString errorOf(const std::function<void()>& call) {
        // Only platform exceptions are turned into text; another type leaves the helper and fails
        // the test.
        try {
            call();
        } catch (const platform::Exception& e) {
            return e.message();
        }
        return {};
    }
};

// One sheet with a text, a number, an empty row in the middle, a formula and a second column in
// row 1 only, so that each kind of cell passes through every format.
const SheetRows Sample = {{"Заголовок", "B1"}, {"1.5"}, {}, {"=1+1"}, {"Конец теста"}};

TEST_F(Spreadsheet, EachFormatIsReadWrittenAndSavedInItsOwnFormat) {
    for (const QString format : {"xls", "xlsx", "ods"}) {
        SCOPED_TRACE(format.toStdString());
        // Each pass compares the complete list of events, so those of the format before must be
        // gone.
        UiRecorder::instance().clear();
        const QString file = path("report." + format);
        files.make(file, Sample);

        SpreadsheetApplication app = CreateOleObject("Excel.Application");
        app.WorkBooks().Open(file);
        EXPECT_EQ(app.UsedRowCount(), 5);
        // Values are read as the program shows them: the number typed as 1.5 comes back with a
        // decimal comma and the formula as its result, 2. Rows 6 and 7 lie below the used area and
        // read as empty, not as an error.
        const QStringList expected{"Заголовок", "1,5", "", "2", "Конец теста", "", ""};
        for (int row = 1; row <= int(expected.size()); ++row)
            EXPECT_EQ(app.cells(row, 1).Value(), expected[row - 1]) << row;
        EXPECT_EQ(app.cells(1, 2).Value(), "B1");

        // Writing to row 7 skips row 6, so the used row count must go from 5 to 7, the empty row
        // included.
        app.cells(7, 1).SetValue("K007");
        app.cells(2, 2).SetValue("Запись");
        EXPECT_EQ(app.cells(7, 1).Value(), "K007");
        EXPECT_EQ(app.UsedRowCount(), 7);
        app.Quit();

        EXPECT_EQ(UiRecorder::instance().events, QStringList{SaveQuestion("report." + format)});
        EXPECT_EQ(programOfficesAlive(), 0);
        EXPECT_EQ(FileFormat(file), format);
        // Read back in typed form, the sheet still has "1.5" and "=1+1": saving kept the number
        // and the formula, not the texts the program saw.
        EXPECT_EQ(files.read(file), WithCell(WithCell(Sample, 7, 1, "K007"), 2, 2, "Запись"));
        // LibreOffice puts a lock file beside a document it has open; one left behind would mean
        // the workbook was not closed properly. The name starts with a dot, so hidden files must
        // be listed.
        EXPECT_TRUE(QDir(dir.path()).entryList({".~lock*"}, QDir::Hidden | QDir::Files).isEmpty());
    }
}

// Of two open workbooks the last one opened is the active one, and its active worksheet is the one it was
// stored with. Quit asks about each changed workbook in turn: "no" leaves the file as it was, "yes" saves the
// workbook and keeps its active worksheet.
TEST_F(Spreadsheet, QuitAsksAboutEachChangedWorkbook) {
    const QString first = path("first.xls");
    const QString second = path("second.xls");
    files.make(first, Column({"один"}));
    const std::vector<SheetRows> sheets{Column({"лист 1"}), Column({"лист 2"})};
    // Stored with its second worksheet active (index 1), so a program that always took the first
    // one would read "лист 1" below.
    files.make(second, sheets, 1);
    const QByteArray firstBytes = FileBytes(first);

    SpreadsheetApplication app = CreateOleObject("Excel.Application");
    app.WorkBooks().Open(first);
    // Cells are addressed without naming a workbook, so this write has to come before the second
    // workbook is opened and becomes the active one.
    app.cells(2, 1).SetValue("K1");
    app.WorkBooks().Open(second);
    EXPECT_EQ(app.cells(1, 1).Value(), "лист 2");
    app.cells(2, 1).SetValue("K2");
    // The answers are used in the order of the questions: no for first.xls, yes for second.xls.
    UiRecorder::instance().confirmAnswers = {false, true};
    app.Quit();

    EXPECT_EQ(UiRecorder::instance().events,
              (QStringList{SaveQuestion("first.xls"), SaveQuestion("second.xls")}));
    EXPECT_EQ(programOfficesAlive(), 0);
    EXPECT_EQ(FileBytes(first), firstBytes);
    EXPECT_EQ(files.read(second, 0), sheets[0]);
    EXPECT_EQ(files.read(second, 1), WithCell(sheets[1], 2, 1, "K2"));
    EXPECT_EQ(files.activeSheet(second), 1);
}

TEST_F(Spreadsheet, FailuresAreClearErrors) {
    const QString file = path("errors.xls");
    // The division by zero puts an error value in row 2, which has no text to return.
    files.make(file, Column({"текст", "=1/0"}));
    QFile notABook(path("notes.xls"));
    ASSERT_TRUE(notABook.open(QIODevice::WriteOnly));
    // A text document under a workbook's name.
    notABook.write("{\\rtf1\\ansi Hello\\par}");
    // Closing writes the buffered text to disk before the office opens the file.
    notABook.close();

    EXPECT_EQ(errorOf([] { CreateOleObject("Word.Application"); }), "Invalid class string");
    // A default application refers to no office, so even opening a workbook that exists must fail.
    SpreadsheetApplication none;
    EXPECT_EQ(errorOf([&] { none.WorkBooks().Open(file); }), "Variant is not an automation object");

    SpreadsheetApplication app = CreateOleObject("Excel.Application");
    EXPECT_EQ(errorOf([&] { app.cells(1, 1).Value(); }), "No workbook is open");
    EXPECT_EQ(errorOf([&] { app.WorkBooks().Open(path("missing.xls")); }),
              "The workbook \"" + path("missing.xls") + "\" was not found");
    EXPECT_EQ(errorOf([&] { app.WorkBooks().Open(path("notes.xls")); }),
              "\"" + path("notes.xls") + "\" is not a workbook");
    // Neither failed open left a workbook behind, so the application is in the same state as
    // before them.
    EXPECT_EQ(errorOf([&] { app.UsedRowCount(); }), "No workbook is open");

    app.WorkBooks().Open(file);
    EXPECT_EQ(app.cells(1, 1).Value(), "текст");
    // Here the type of the exception counts as well as its message, so the call is not made
    // through errorOf, which returns the message alone.
    try {
        app.cells(2, 1).Value();
        ADD_FAILURE() << "an error value read as text";
    } catch (const platform::EConvertError& e) {
        EXPECT_EQ(e.message(), "Could not convert variant of type (Error) into type (String)");
    }
    // Rows and columns start at 1, so row 0 is just outside the worksheet; column 100000 lies
    // beyond its right edge.
    EXPECT_EQ(errorOf([&] { app.cells(0, 1).Value(); }),
              "There is no cell at row 0, column 1 of the worksheet");
    EXPECT_EQ(errorOf([&] { app.cells(1, 100000).SetValue("K"); }),
              "There is no cell at row 1, column 100000 of the worksheet");

    // The refused write has not marked the workbook as changed, so quitting asks nothing.
    app.Quit();
    EXPECT_TRUE(UiRecorder::instance().events.isEmpty());
    // Each lambda has its own type; wrapping them in std::function lets one loop go through them
    // all. Opening a workbook and quitting again must fail like the rest and not start a new
    // office.
    for (const auto& call : std::initializer_list<std::function<void()>>{
             [&] { app.cells(1, 1).Value(); }, [&] { app.cells(3, 1).SetValue("K"); },
             [&] { app.UsedRowCount(); }, [&] { app.WorkBooks().Open(file); }, [&] { app.Quit(); }}) {
        EXPECT_EQ(errorOf(call), "LibreOffice Calc has quit");
    }
    EXPECT_EQ(programOfficesAlive(), 0);
}

// Letting go of the last reference ends the office without a question and without saving.
TEST_F(Spreadsheet, ReleasingTheLastReferenceEndsTheApplication) {
    const QString file = path("kept.xls");
    files.make(file, Column({"Конец теста"}));
    const QByteArray bytes = FileBytes(file);

    SpreadsheetApplication app = CreateOleObject("Excel.Application");
    app.WorkBooks().Open(file);
    app.cells(2, 1).SetValue("K");
    // The copy shares the running office. Clearing the first variable must therefore change
    // nothing, and the unsaved cell is still there to be read.
    SpreadsheetApplication copy = app;
    app = SpreadsheetApplication();
    EXPECT_EQ(programOfficesAlive(), 1);
    EXPECT_EQ(copy.cells(2, 1).Value(), "K");
    // This was the last reference. The office has to be gone by the time the assignment returns,
    // because the count follows at once.
    copy = SpreadsheetApplication();

    EXPECT_EQ(programOfficesAlive(), 0);
    EXPECT_TRUE(UiRecorder::instance().events.isEmpty());
    // The changed cell was dropped with the office: the file is the one stored before, byte for
    // byte.
    EXPECT_EQ(FileBytes(file), bytes);
    EXPECT_TRUE(QDir(dir.path()).entryList({".~lock*"}, QDir::Hidden | QDir::Files).isEmpty());
}

} // namespace
