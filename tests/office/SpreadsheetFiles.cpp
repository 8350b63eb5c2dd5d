/*
 * Builds workbook files from rows of cell texts and turns stored workbooks back into such rows,
 * using an office separate from the one the program starts. Writing and reading both go through
 * formula arrays, so texts that were put in compare equal to those that come out, and the helpers
 * for columns and cells build the expected rows in the same normal form. Each operation loads or
 * creates a document, does its work inside one call on the office and closes the document again.
 * The fixture clears the shared recorder and launch options before a test and ends all started
 * offices after it.
 */
#include "SpreadsheetFiles.h"

#include "platform/SystemTexts.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeFormula.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/sheet/XUsedAreaCursor.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace support {

using namespace css;
using platform::office::fromUno;
using platform::office::toUno;
using uno::Any;
using uno::Reference;
using uno::Sequence;
using uno::UNO_QUERY_THROW;

namespace {

// The path is made absolute first because a file URL has no current folder to be relative to.
rtl::OUString urlOf(const QString& path) {
    return toUno(platform::office::fileUrl(QFileInfo(path).absoluteFilePath()));
}

// For reading cells, where the worksheet is picked by index and no active one is needed.
Sequence<beans::PropertyValue> hidden() {
    Sequence<beans::PropertyValue> args(1);
    args[0].Name = "Hidden";
    args[0].Value <<= true;
    return args;
}

// Only a document with a view that counts as shown stores its active worksheet; the office is headless.
Sequence<beans::PropertyValue> shown() {
    // With no properties given, Hidden keeps its default of false.
    return {};
}

Reference<sheet::XSpreadsheet> sheetAt(const Reference<sheet::XSpreadsheetDocument>& book, int index) {
    Reference<container::XIndexAccess> sheets(book->getSheets(), UNO_QUERY_THROW);
    return Reference<sheet::XSpreadsheet>(sheets->getByIndex(index), UNO_QUERY_THROW);
}

// The range and the array must have the same rectangular size, so short rows are filled up with
// empty cells. Rows of 2, 1, 0, 1 and 1 texts become the range A1:B5.
void fill(const Reference<sheet::XSpreadsheet>& sheet, const SheetRows& rows) {
    int cols = 0;
    for (const QStringList& row : rows)
        cols = std::max(cols, int(row.size()));
    // Without a single cell the range would end at column or row -1; the worksheet simply stays
    // empty.
    if (rows.empty() || cols == 0) return;
    Sequence<Sequence<rtl::OUString>> data(int(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        Sequence<rtl::OUString> line(cols);
        for (int c = 0; c < int(rows[r].size()); ++c)
            line[c] = toUno(rows[r][c]);
        data[int(r)] = line;
    }
    // The positions are 0-based and come as left, top, right, bottom. As formulas the texts are
    // interpreted like typed input, where plain strings would turn "=1+1" into text.
    Reference<sheet::XCellRangeFormula>(sheet->getCellRangeByPosition(0, 0, cols - 1, int(rows.size()) - 1),
                                        UNO_QUERY_THROW)
        ->setFormulaArray(data);
}

// Any ending other than .xlsx and .ods, .xls among them, gets the Excel 97 filter.
const char* filterFor(const QString& path) {
    if (path.endsWith(".xlsx")) return "Calc MS Excel 2007 XML";
    if (path.endsWith(".ods")) return "calc8";
    return "MS Excel 97";
}

} // namespace

SpreadsheetFiles::SpreadsheetFiles() : office_(platform::office::OfficeProcess::start(true)) {}

void SpreadsheetFiles::make(const QString& path, const std::vector<SheetRows>& sheets, int active) {
    // The lambda works on the caller's variables by reference, and the readers below use their
    // results right after the call, so the call has to finish the work before it returns.
    office_->call([&] {
        Reference<sheet::XSpreadsheetDocument> book(
            office_->desktop()->loadComponentFromURL("private:factory/scalc", "_blank", 0, shown()),
            UNO_QUERY_THROW);
        // A new workbook already has its first worksheet, so only the others are inserted: for two
        // worksheets "Sheet2" goes to position 1.
        for (size_t i = 1; i < sheets.size(); ++i)
            book->getSheets()->insertNewByName(toUno(QString("Sheet%1").arg(i + 1)), sal_Int16(i));
        for (size_t i = 0; i < sheets.size(); ++i)
            fill(sheetAt(book, int(i)), sheets[i]);
        // The active worksheet belongs to the view and not to the document, so it is set through
        // the controller, before storing.
        Reference<sheet::XSpreadsheetView>(
            Reference<frame::XModel>(book, UNO_QUERY_THROW)->getCurrentController(), UNO_QUERY_THROW)
            ->setActiveSheet(sheetAt(book, active));
        Sequence<beans::PropertyValue> args(1);
        args[0].Name = "FilterName";
        // The filter decides the format that is written, not the ending of the URL; deriving it
        // from the path keeps the two in step.
        args[0].Value <<= rtl::OUString::createFromAscii(filterFor(path));
        Reference<frame::XStorable>(book, UNO_QUERY_THROW)->storeToURL(urlOf(path), args);
        Reference<util::XCloseable>(book, UNO_QUERY_THROW)->close(true);
    });
}

int SpreadsheetFiles::activeSheet(const QString& path) {
    // Stays -1 if no worksheet name matches.
    int index = -1;
    office_->call([&] {
        Reference<sheet::XSpreadsheetDocument> book(
            office_->desktop()->loadComponentFromURL(urlOf(path), "_blank", 0, shown()), UNO_QUERY_THROW);
        Reference<sheet::XSpreadsheet> active =
            Reference<sheet::XSpreadsheetView>(
                Reference<frame::XModel>(book, UNO_QUERY_THROW)->getCurrentController(), UNO_QUERY_THROW)
                ->getActiveSheet();
        const rtl::OUString name = Reference<container::XNamed>(active, UNO_QUERY_THROW)->getName();
        // A worksheet does not tell its own index, so it is found by name; names are unique within
        // a workbook and are listed in worksheet order.
        const Sequence<rtl::OUString> names = book->getSheets()->getElementNames();
        for (int i = 0; i < names.getLength(); ++i) {
            if (names[i] == name) index = i;
        }
        Reference<util::XCloseable>(book, UNO_QUERY_THROW)->close(true);
    });
    return index;
}

SheetRows SpreadsheetFiles::read(const QString& path, int sheet) {
    SheetRows rows;
    office_->call([&] {
        Reference<sheet::XSpreadsheetDocument> book(
            office_->desktop()->loadComponentFromURL(urlOf(path), "_blank", 0, hidden()), UNO_QUERY_THROW);
        Reference<sheet::XSpreadsheet> s = sheetAt(book, sheet);
        Reference<sheet::XUsedAreaCursor> cursor(s->createCursor(), UNO_QUERY_THROW);
        // Without expanding, the cursor shrinks to the last used cell, whose address gives the far
        // corner. Reading from (0, 0) keeps leading empty rows and columns, so row numbers match
        // the worksheet. An empty worksheet still ends at A1 and reads as one empty row.
        cursor->gotoEndOfUsedArea(false);
        table::CellRangeAddress end =
            Reference<sheet::XCellRangeAddressable>(cursor, UNO_QUERY_THROW)->getRangeAddress();
        Sequence<Sequence<rtl::OUString>> data =
            Reference<sheet::XCellRangeFormula>(s->getCellRangeByPosition(0, 0, end.EndColumn, end.EndRow),
                                                UNO_QUERY_THROW)
                ->getFormulaArray();
        for (const Sequence<rtl::OUString>& line : data) {
            QStringList row;
            for (const rtl::OUString& text : line)
                row << fromUno(text);
            // Trailing empty cells say nothing.
            while (!row.isEmpty() && row.last().isEmpty())
                row.removeLast();
            rows.push_back(row);
        }
        Reference<util::XCloseable>(book, UNO_QUERY_THROW)->close(true);
    });
    return rows;
}

SheetRows Column(const QStringList& texts) {
    SheetRows rows;
    // An empty text becomes a row without cells, as reading gives it; a row holding one "" would
    // not compare equal.
    for (const QString& text : texts)
        rows.push_back(text.isEmpty() ? QStringList{} : QStringList{text});
    return rows;
}

// The sheet is taken by value, so the caller's stays unchanged and calls can be nested. Row and
// column start at 1.
SheetRows WithCell(SheetRows sheet, int row, int col, const QString& text) {
    if (int(sheet.size()) < row) sheet.resize(size_t(row));
    // The reference is taken after the resize, which may move the rows. For column 2 of an empty
    // row the line first grows to two empty texts, then the second is replaced.
    QStringList& line = sheet[size_t(row - 1)];
    while (line.size() < col)
        line << QString();
    line[col - 1] = text;
    return sheet;
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

QString FileFormat(const QString& path) {
    const QByteArray bytes = FileBytes(path);
    if (bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) return "xls";
    if (!bytes.startsWith("PK\x03\x04")) return {};
    // Both newer formats are ZIP packages. An OpenDocument package starts with an uncompressed
    // entry named mimetype, so its name and content stand side by side in the raw bytes and
    // nothing has to be unpacked.
    if (bytes.contains("mimetypeapplication/vnd.oasis.opendocument.spreadsheet")) return "ods";
    if (bytes.contains("[Content_Types].xml")) return "xlsx";
    return {};
}

QString SaveQuestion(const QString& workbookName) {
    // The text goes through the same translation table as the program's messages, so the
    // comparison holds in the language shown. The name comes without its folder.
    return "confirm:" + platform::SystemText("Do you want to save the changes you made to \"%1\"?").arg(workbookName);
}

void SpreadsheetFixture::SetUp() {
    UiRecorder::instance().clear();
    // The fixture's members are constructed before this runs, so the test's own office is already
    // started; the reset counts for the offices started afterwards.
    platform::office::launchOptions() = {};
}

void SpreadsheetFixture::TearDown() {
    // This ends the test's own office as well, so the files object cannot be used after it, and a
    // count other than zero means an office survived.
    platform::office::terminateStartedOffices();
    EXPECT_EQ(platform::office::startedOfficesAlive(), 0);
}

int SpreadsheetFixture::programOfficesAlive() const {
    // One is taken off for the office of the files object, so the number is right only until
    // TearDown.
    return platform::office::startedOfficesAlive() - 1;
}

} // namespace support
