#include "Spreadsheet.h"

#include "platform/Dialogs.h"
#include "platform/Exception.h"
#include "platform/Rtl.h"
#include "platform/SystemTexts.h"
#include "platform/office/OfficeProcess.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable2.hpp>
#include <com/sun/star/io/IOException.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/lang/IndexOutOfBoundsException.hpp>
#include <com/sun/star/sheet/FormulaResult.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
#include <com/sun/star/sheet/XSheetCellCursor.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/sheet/XUsedAreaCursor.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>

#include <QFileInfo>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace platform {

using namespace css;
using office::fromUno;
using office::toUno;
using uno::Any;
using uno::Reference;
using uno::Sequence;
using uno::UNO_QUERY;
using uno::UNO_QUERY_THROW;

namespace spreadsheet {

namespace {

// Closing a workbook or ending the office must not hang a program that is letting go of it.
constexpr int EndTimeoutMs = 5000;

Reference<sheet::XSpreadsheet> openingSheet(const Reference<sheet::XSpreadsheetDocument>& book) {
    Reference<frame::XModel> model(book, UNO_QUERY_THROW);
    Reference<sheet::XSpreadsheetView> view(model->getCurrentController(), UNO_QUERY);
    if (view.is()) return view->getActiveSheet();
    Reference<container::XIndexAccess> sheets(book->getSheets(), UNO_QUERY_THROW);
    return Reference<sheet::XSpreadsheet>(sheets->getByIndex(0), UNO_QUERY_THROW);
}

Exception noCell(int row, int col) {
    return Exception(QString("There is no cell at row %1, column %2 of the worksheet").arg(row).arg(col));
}

// Rows top to bottom (1-based) of a column; `row` names the cell asked for when they lie outside the sheet.
Reference<table::XCellRange> columnRange(const Reference<sheet::XSpreadsheet>& sheet, int col, int top,
                                         int bottom, int row) {
    try {
        return sheet->getCellRangeByPosition(col - 1, top - 1, col - 1, bottom - 1);
    } catch (const lang::IndexOutOfBoundsException&) {
        throw noCell(row, col);
    }
}

} // namespace

// One application: its office, its open workbooks (the last one opened is the active one) and what it has
// read of the active worksheet. The office is ours alone, so what was read stays true until we write.
class Session {
public:
    explicit Session(std::shared_ptr<office::OfficeProcess> office) : office_(std::move(office)) {}

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    ~Session() {
        if (quit_) return;
        try {
            closeAll();
            office_->terminate();
        } catch (...) {
            // Letting go never fails; a stuck office is killed with its group by terminate().
        }
    }

    void open(const QString& fileName) {
        checkRunning();
        QFileInfo file(fileName);
        if (!file.isFile()) throw Exception(QString("The workbook \"%1\" was not found").arg(fileName));
        const rtl::OUString url = toUno(office::fileUrl(file.absoluteFilePath()));
        Reference<sheet::XSpreadsheetDocument> book;
        Reference<sheet::XSpreadsheet> sheet;
        bool notABook = false;
        office_->call([&] {
            // Not hidden: the office is headless, and only a workbook with a view that counts as shown keeps
            // its active worksheet when it is saved. A report file is data: its macros never run.
            Sequence<beans::PropertyValue> args(1);
            args[0].Name = "MacroExecutionMode";
            args[0].Value <<= document::MacroExecMode::NEVER_EXECUTE;
            Reference<lang::XComponent> loaded;
            try {
                loaded = office_->desktop()->loadComponentFromURL(url, "_blank", 0, args);
            } catch (const io::IOException&) {
            } catch (const lang::IllegalArgumentException&) {
            }
            book.set(loaded, UNO_QUERY);
            if (book.is()) {
                // Nobody else works in our office, so the worksheet it opens on stays the active one.
                sheet = openingSheet(book);
            } else if (loaded.is()) {
                notABook = true;
                Reference<util::XCloseable> closeable(loaded, UNO_QUERY);
                if (closeable.is()) closeable->close(true);
            }
        });
        if (!book.is()) {
            throw Exception(
                QString(notABook ? "\"%1\" is not a workbook" : "The workbook \"%1\" could not be opened")
                    .arg(fileName));
        }
        books_.push_back({book, sheet, file.fileName()});
        forget();
    }

    QString value(int row, int col) {
        checkCell(row, col);
        Column& column = readColumn(row, col);
        const std::size_t index = std::size_t(row - 1);
        if (column.errors.count(index)) {
            throw EConvertError(
                QStringLiteral("Could not convert variant of type (Error) into type (String)"));
        }
        return index < column.texts.size() ? column.texts[index] : QString();
    }

    void setValue(int row, int col, const QString& text) {
        checkCell(row, col);
        const Reference<sheet::XSpreadsheet>& sheet = activeSheet();
        office_->call([&] {
            Reference<sheet::XCellRangeData> cell(columnRange(sheet, col, row, row, row), UNO_QUERY_THROW);
            const Any item(toUno(text));
            Sequence<Sequence<Any>> data(1);
            data[0] = Sequence<Any>(&item, 1);
            cell->setDataArray(data);
        });
        // Formulas may follow the new text: read afresh from now on.
        forget();
    }

    int usedRowCount() {
        checkBook();
        if (!usedRows_) {
            const Reference<sheet::XSpreadsheet>& sheet = activeSheet();
            office_->call([&] {
                Reference<sheet::XUsedAreaCursor> cursor(sheet->createCursor(), UNO_QUERY_THROW);
                cursor->gotoEndOfUsedArea(false);
                usedRows_ = Reference<sheet::XCellRangeAddressable>(cursor, UNO_QUERY_THROW)
                                ->getRangeAddress()
                                .EndRow +
                            1;
            });
        }
        return *usedRows_;
    }

    void quit() {
        checkRunning();
        for (Book& book : books_) {
            bool modified = false;
            office_->call([&] {
                modified = Reference<util::XModifiable>(book.document, UNO_QUERY_THROW)->isModified();
            });
            if (!modified) continue;
            if (dialogs().confirm(
                    QStringLiteral("LibreOffice Calc"),
                    SystemText("Do you want to save the changes you made to \"%1\"?").arg(book.name))) {
                // The format the workbook came in: an .xls stays an .xls.
                office_->call(
                    [&] { Reference<frame::XStorable2>(book.document, UNO_QUERY_THROW)->storeSelf({}); });
            }
        }
        closeAll();
        office_->terminate();
        quit_ = true;
    }

private:
    struct Book {
        Reference<sheet::XSpreadsheetDocument> document;
        Reference<sheet::XSpreadsheet> sheet; // the active one
        QString name;
    };
    // A column of the active worksheet down to the end of its used area.
    struct Column {
        std::vector<QString> texts;
        std::set<std::size_t> errors; // rows (0-based) whose formula gives an error value
    };

    void checkRunning() const {
        if (quit_) throw Exception(QStringLiteral("LibreOffice Calc has quit"));
    }

    void checkBook() const {
        checkRunning();
        if (books_.empty()) throw Exception(QStringLiteral("No workbook is open"));
    }

    void checkCell(int row, int col) const {
        checkBook();
        if (row < 1 || col < 1) throw noCell(row, col);
    }

    const Reference<sheet::XSpreadsheet>& activeSheet() const { return books_.back().sheet; }

    // The column of the cell at row, col.
    Column& readColumn(int row, int col) {
        auto found = columns_.find(col);
        if (found != columns_.end()) return found->second;
        const int rows = usedRowCount();
        const Reference<sheet::XSpreadsheet>& sheet = activeSheet();
        Column column;
        office_->call([&] {
            Reference<table::XCellRange> range = columnRange(sheet, col, 1, rows, row);
            // The whole column in one call.
            const Sequence<Sequence<Any>> data =
                Reference<sheet::XCellRangeData>(range, UNO_QUERY_THROW)->getDataArray();
            for (const Sequence<Any>& line : data) {
                const Any& item = line[0];
                double number = 0;
                rtl::OUString text;
                if (item >>= text)
                    column.texts.push_back(fromUno(text));
                else if (item >>= number)
                    column.texts.push_back(FloatToStr(number));
                else
                    column.texts.push_back(QString());
            }
            Reference<sheet::XSheetCellRanges> errors =
                Reference<sheet::XCellRangesQuery>(range, UNO_QUERY_THROW)
                    ->queryFormulaCells(sheet::FormulaResult::ERROR);
            for (const table::CellRangeAddress& a : errors->getRangeAddresses()) {
                for (sal_Int32 r = a.StartRow; r <= a.EndRow; ++r)
                    column.errors.insert(std::size_t(r));
            }
        });
        return columns_.emplace(col, std::move(column)).first->second;
    }

    void forget() {
        columns_.clear();
        usedRows_.reset();
    }

    // Lets go of every workbook without saving it.
    void closeAll() {
        for (Book& book : books_) {
            try {
                office_->call(
                    [&] { Reference<util::XCloseable>(book.document, UNO_QUERY_THROW)->close(true); },
                    EndTimeoutMs);
            } catch (const Exception&) {
                // A lost office has closed it already; terminate() ends what is left.
            }
        }
        books_.clear();
        forget();
    }

    std::shared_ptr<office::OfficeProcess> office_;
    std::vector<Book> books_;
    std::map<int, Column> columns_;
    std::optional<int> usedRows_;
    bool quit_ = false;
};

} // namespace spreadsheet

QString SpreadsheetCell::Value() const {
    return session_->value(row_, col_);
}

void SpreadsheetCell::SetValue(const QString& text) {
    session_->setValue(row_, col_, text);
}

void SpreadsheetWorkbooks::Open(const QString& fileName) {
    session_->open(fileName);
}

spreadsheet::Session& SpreadsheetApplication::session() const {
    if (!session_) throw Exception(QStringLiteral("Variant is not an automation object"));
    return *session_;
}

SpreadsheetWorkbooks SpreadsheetApplication::WorkBooks() const {
    session();
    return SpreadsheetWorkbooks(session_);
}

SpreadsheetCell SpreadsheetApplication::cells(int row, int col) const {
    session();
    return SpreadsheetCell(session_, row, col);
}

int SpreadsheetApplication::UsedRowCount() const {
    return session().usedRowCount();
}

void SpreadsheetApplication::Quit() {
    session().quit();
}

SpreadsheetApplication CreateOleObject(const QString& className) {
    if (className != QLatin1String("Excel.Application"))
        throw Exception(QStringLiteral("Invalid class string"));
    return SpreadsheetApplication(std::make_shared<spreadsheet::Session>(office::OfficeProcess::start(true)));
}

} // namespace platform
