// Workbooks made and read back by an office of the test's own, beside the one the program under test starts,
// and the fixture of the spreadsheet tests.
#pragma once

#include "platform/office/OfficeProcess.h"
#include "support/QtPrint.h"
#include "support/UiRecorder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace support {

// A worksheet as rows of cell texts, row 1 first; "" is an empty cell. Cells take their texts as typed in,
// so "1.5" is a number and "=1/0" a formula; they read back in the same form.
using SheetRows = std::vector<QStringList>;

class SpreadsheetFiles {
public:
    SpreadsheetFiles();

    // Stores the worksheets as a workbook in the format the name ends in (.xls, .xlsx or .ods), with the
    // worksheet `active` (0-based) as the active one.
    void make(const QString& path, const std::vector<SheetRows>& sheets, int active = 0);
    void make(const QString& path, const SheetRows& sheet) { make(path, std::vector<SheetRows>{sheet}); }
    // The worksheet (0-based) the workbook opens on.
    int activeSheet(const QString& path);
    // The used area of a worksheet, from cell (1, 1).
    SheetRows read(const QString& path, int sheet = 0);

private:
    std::shared_ptr<platform::office::OfficeProcess> office_;
};

// The first column's cells 1 to n, the rest empty.
SheetRows Column(const QStringList& texts);
// The sheet with a cell set, grown as needed (1-based row and column).
SheetRows WithCell(SheetRows sheet, int row, int col, const QString& text);

QByteArray FileBytes(const QString& path);
// "xls", "xlsx" or "ods" from the file's content; "" for anything else.
QString FileFormat(const QString& path);

// The question the application asks on quitting with a changed workbook, as the recorder logs it.
QString SaveQuestion(const QString& workbookName);

// Recorded dialogs, default launch options, a folder for the workbooks and every office ended afterwards.
struct SpreadsheetFixture : ::testing::Test {
    void SetUp() override;
    void TearDown() override;

    // Offices the code under test keeps running; the test's own is not counted.
    int programOfficesAlive() const;

    QTemporaryDir dir;
    SpreadsheetFiles files;
};

} // namespace support
