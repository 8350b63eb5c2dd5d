// The spreadsheet application as the test report drives it: made by its class name, it opens workbooks,
// reads and writes cells of the active worksheet as text and quits; carried out on Calc in an office
// instance of our own that nobody sees.
#pragma once

#include <QString>
#include <memory>

namespace platform {

namespace spreadsheet {
class Session;
}

class SpreadsheetCell {
public:
    SpreadsheetCell(std::shared_ptr<spreadsheet::Session> session, int row, int col)
        : session_(std::move(session)), row_(row), col_(col) {}
    // The content as text: an empty cell gives "", a number its shortest text with the decimal comma; an
    // error value has no text form (EConvertError).
    QString Value() const;
    // The cell receives the text as it is.
    void SetValue(const QString& text);

private:
    std::shared_ptr<spreadsheet::Session> session_;
    int row_;
    int col_;
};

class SpreadsheetWorkbooks {
public:
    explicit SpreadsheetWorkbooks(std::shared_ptr<spreadsheet::Session> session)
        : session_(std::move(session)) {}
    // Opens an .xls, .xlsx or .ods file; it becomes the active workbook.
    void Open(const QString& fileName);

private:
    std::shared_ptr<spreadsheet::Session> session_;
};

// A reference to an application; copies share it. When the last reference to an application that has not
// quit goes, the application ends without saving anything. An empty reference refuses every call.
class SpreadsheetApplication {
public:
    SpreadsheetApplication() = default;
    explicit SpreadsheetApplication(std::shared_ptr<spreadsheet::Session> session)
        : session_(std::move(session)) {}

    bool IsEmpty() const { return session_ == nullptr; }

    SpreadsheetWorkbooks WorkBooks() const;
    // 1-based row and column of the active worksheet of the active workbook.
    SpreadsheetCell cells(int row, int col) const;
    // Rows from the first to the last one the active worksheet uses; 1 for an empty worksheet.
    int UsedRowCount() const;
    // Asks for each changed workbook whether to save it, saves it in the format it came in when told so,
    // and ends the application; every later call fails.
    void Quit();

private:
    spreadsheet::Session& session() const;
    std::shared_ptr<spreadsheet::Session> session_;
};

// Creation by class name: "Excel.Application" gives a new, invisible application of its own.
SpreadsheetApplication CreateOleObject(const QString& className);

} // namespace platform
