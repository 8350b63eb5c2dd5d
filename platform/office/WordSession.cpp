/*
 * Carries out Word-style calls on LibreOffice Writer documents through UNO. Calls on typed text,
 * selected cells, table formatting and column widths change the state held here for each document;
 * the flush methods later write it to the office in batches. Methods that work on the document
 * itself flush first, so they meet its text and tables as the earlier calls left them. The UNO
 * work runs inside officeCall, whose first failure closes the session for good. Rows, columns and
 * table numbers arrive 1-based, while the vectors and the sets of changed rows are 0-based.
 */
#include "WordSession.h"

#include "platform/Exception.h"

#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/configuration/theDefaultProvider.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/linguistic2/LinguProperties.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/style/ParagraphAdjust.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/table/XTableColumns.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/text/HoriOrientation.hpp>
#include <com/sun/star/text/TableColumnSeparator.hpp>
#include <com/sun/star/text/XParagraphCursor.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextTablesSupplier.hpp>
#include <com/sun/star/text/XTextViewCursor.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/util/XChangesBatch.hpp>

#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace platform::word {

using namespace css;
using office::toUno;
using uno::Any;
using uno::Reference;
using uno::Sequence;
using uno::UNO_QUERY_THROW;

namespace {

// Points to the office's unit, 1/100 mm.
sal_Int32 hundredthsMm(float points) {
    // Rounds to the nearest unit instead of cutting off: 12 points are 423.33 units and give 423,
    // 72 points give exactly 2540.
    return static_cast<sal_Int32>(std::lround(points * 2540.0 / 72.0));
}
float points(sal_Int32 hundredths) {
    return static_cast<float>(hundredths * 72.0 / 2540.0);
}

// Takes Word's alignment numbers. 0 is left and shares the default with numbers that have no case
// here, so 4 gives left too; BLOCK is the office's name for justified.
sal_Int16 paragraphAdjust(int alignment) {
    switch (alignment) {
    case 1:
        return sal_Int16(style::ParagraphAdjust_CENTER);
    case 2:
        return sal_Int16(style::ParagraphAdjust_RIGHT);
    case 3:
        return sal_Int16(style::ParagraphAdjust_BLOCK);
    default:
        return sal_Int16(style::ParagraphAdjust_LEFT);
    }
}

// A CR LF line end is one paragraph break, as a lone CR is; a lone LF stays a line break.
rtl::OUString typedText(const QString& text) {
    QString t = text;
    // Left as it is, "a\r\nb" would give a paragraph break followed by a line break; as "a\rb" it
    // gives the one break.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    return toUno(t);
}

// Sets the formatting on an object with character and paragraph properties, in one call.
void applyFormat(uno::XInterface* target, const Format& f) {
    // The two lists run in parallel: values[i] belongs to names[i]. A field without a value adds
    // nothing, so the target keeps what it has there.
    std::vector<rtl::OUString> names;
    std::vector<Any> values;
    // Names in alphabetical order, as the multi-property call wants them.
    if (f.size) {
        names.push_back("CharHeight");
        values.push_back(Any(*f.size));
    }
    if (f.bold) {
        names.push_back("CharWeight");
        values.push_back(Any(*f.bold ? awt::FontWeight::BOLD : awt::FontWeight::NORMAL));
    }
    if (f.alignment) {
        names.push_back("ParaAdjust");
        values.push_back(Any(paragraphAdjust(*f.alignment)));
    }
    if (names.empty()) return;
    // UNO_QUERY leaves the reference null when the interface is absent, which selects the slower
    // way below. The new Reference takes its own hold on the raw pointer, so the caller needs to
    // keep the target alive only until this call returns.
    Reference<beans::XMultiPropertySet> many(Reference<uno::XInterface>(target), uno::UNO_QUERY);
    if (many.is()) {
        many->setPropertyValues(Sequence<rtl::OUString>(names.data(), sal_Int32(names.size())),
                                Sequence<Any>(values.data(), sal_Int32(values.size())));
        return;
    }
    // Cell ranges take them one by one.
    Reference<beans::XPropertySet> props(Reference<uno::XInterface>(target), UNO_QUERY_THROW);
    for (size_t i = 0; i < names.size(); ++i)
        props->setPropertyValue(names[i], values[i]);
}

// Moves a cursor by a character count, in steps the office takes.
bool goRight(const Reference<text::XTextCursor>& cursor, int count, bool expand) {
    // The office counts in 16 bits, so 40000 goes as 32767 and then 7233. False means the text
    // ended early; the cursor then stays where the last step left it. A count of zero or less
    // moves nothing and succeeds.
    while (count > 0) {
        sal_Int16 step = sal_Int16(std::min(count, 32767));
        if (!cursor->goRight(step, expand)) return false;
        count -= step;
    }
    return true;
}

Exception noSuchMember() {
    return Exception(QStringLiteral("The requested member of the collection does not exist."));
}

// A cursor over a range of the document's text given by character positions; collapsed when it has no end.
Reference<text::XTextCursor> rangeCursor(const Reference<text::XTextDocument>& doc, const Target& range) {
    Reference<text::XTextCursor> cursor = doc->getText()->createTextCursor();
    cursor->gotoStart(false);
    // A start behind the end of the text is an error, but an end behind it is not: the result of
    // the second move is ignored and the range stops where the text does. Start 5 with end 9 moves
    // 5 characters, then extends over 4.
    if (!goRight(cursor, range.start, false)) throw noSuchMember();
    if (range.end && *range.end > range.start) goRight(cursor, *range.end - range.start, true);
    return cursor;
}

Reference<beans::XPropertySet> pageStyle(const Reference<text::XTextDocument>& doc) {
    // The style is the one in force where the text begins. A change to it shows on every page that
    // uses this style, not just on the first.
    Reference<beans::XPropertySet> start(doc->getText()->getStart(), UNO_QUERY_THROW);
    rtl::OUString name;
    start->getPropertyValue("PageStyleName") >>= name;
    Reference<style::XStyleFamiliesSupplier> families(doc, UNO_QUERY_THROW);
    Reference<container::XNameAccess> pages(families->getStyleFamilies()->getByName("PageStyles"),
                                            UNO_QUERY_THROW);
    return Reference<beans::XPropertySet>(pages->getByName(name), UNO_QUERY_THROW);
}

Exception givenUp() {
    return Exception(QStringLiteral("The connection to LibreOffice was given up after an error"));
}

} // namespace

Session::Session(std::shared_ptr<office::OfficeProcess> office) : office_(std::move(office)) {}

// The observer hears of the call before the check, so calls refused after a failure are reported
// as well.
void Session::received(const QString& call) {
    notifyWordCall(call);
    if (failed_) throw givenUp();
}

// Whatever is thrown out of the call counts as a failure, including exceptions raised by the work
// itself, such as rangeCursor's for a start behind the text. The caller gets the original
// exception; later calls get givenUp, because failed_ is never reset. Checks that should leave the
// session usable must therefore raise outside the work, as checkTable does for rows and columns.
void Session::officeCall(const std::function<void()>& work) {
    if (failed_) throw givenUp();
    try {
        office_->call(work);
    } catch (...) {
        failed_ = true;
        // Nobody can reach the instance any more: it must not run on, hidden, with its document.
        office_->end();
        throw;
    }
}

// Adding to documents_ may move its elements, so a DocumentState reference taken earlier must not
// be used after this call.
void Session::addDocument() {
    flush();
    officeCall([&] {
        Sequence<beans::PropertyValue> args(1);
        args[0].Name = "Hidden";
        args[0].Value <<= true;
        DocumentState doc;
        doc.document.set(
            office_->desktop()->loadComponentFromURL("private:factory/swriter", "_blank", 0, args),
            UNO_QUERY_THROW);
        doc.cursor = doc.document->getText()->createTextCursor();
        documents_.push_back(std::move(doc));
    });
    // Reached only when loading succeeded, so after a failure active_ keeps its old value. The
    // first document gets index 0.
    active_ = int(documents_.size()) - 1;
}

int Session::activeDocument() const {
    if (active_ < 0)
        throw Exception(QStringLiteral("This command is not available because no document is open."));
    return active_;
}

Reference<text::XTextDocument> Session::document(int index) const {
    return documents_.at(index).document;
}

// The reference points into documents_ and is good until a document is added. An index out of
// range raises std::out_of_range.
Session::DocumentState& Session::state(const Target& target) {
    return documents_.at(target.document);
}

// Only the values given are changed: setting bold after size 14 leaves the 14 in place. Nothing
// goes to the office here, except that table may have to read a table not yet held.
void Session::setFont(const Target& selection, std::optional<float> size, std::optional<bool> bold) {
    DocumentState& doc = state(selection);
    if (doc.selection.inCell) {
        Format& f = cellFormat(table(doc, doc.selection.table), doc.selection.row, doc.selection.col);
        if (size) f.size = size;
        if (bold) f.bold = bold;
        // The selection's row is 1-based, the set 0-based: row 3 is noted as 2. Without this entry
        // flushTable would not look at the row's formats.
        table(doc, doc.selection.table).formatRows.insert(doc.selection.row - 1);
        return;
    }
    // An insertion point: the formatting holds for what is typed next.
    if (size) doc.typing.size = size;
    if (bold) doc.typing.bold = bold;
}

void Session::setAlignment(const Target& target, int alignment) {
    DocumentState& doc = state(target);
    switch (target.kind) {
    case Target::Selection:
        if (doc.selection.inCell) {
            cellFormat(table(doc, doc.selection.table), doc.selection.row, doc.selection.col).alignment =
                alignment;
            table(doc, doc.selection.table).formatRows.insert(doc.selection.row - 1);
        } else {
            // The paragraph at the insertion point at once, and the paragraphs typed after it.
            doc.typing.alignment = alignment;
            // Queued among the typed runs, not applied here, so that it reaches the cursor after
            // the text typed before it and before the text typed next.
            doc.pending.push_back({QString(), Format{std::nullopt, std::nullopt, alignment}, true});
        }
        return;
    case Target::Table:
        // Kept apart from the cell formats. flushTable writes it before them, so an alignment held
        // for a single cell prevails there over the table's.
        table(doc, target.table).alignment = alignment;
        return;
    case Target::Cell: {
        TableState& t = table(doc, target.table);
        cellFormat(t, target.row, target.col).alignment = alignment;
        t.formatRows.insert(target.row - 1);
        return;
    }
    case Target::Text:
        // The target's positions count characters of the document, and typed text still waiting
        // would shift them.
        flush(doc);
        officeCall([&] {
            applyFormat(rangeCursor(doc.document, target).get(),
                        Format{std::nullopt, std::nullopt, alignment});
        });
        return;
    default:
        throw Exception(QStringLiteral("This object has no paragraphs"));
    }
}

// In a cell, the first text after selectCell replaces the content and collapses the selection, so
// later text is added to it: over a cell holding "x", typing "A" and then "B" leaves "AB". In the
// body text, a run is queued for flushText.
void Session::typeText(const Target& selection, const QString& text) {
    DocumentState& doc = state(selection);
    if (doc.selection.inCell) {
        TableState& t = table(doc, doc.selection.table);
        QString& cell = cellText(t, doc.selection.row, doc.selection.col);
        cell = doc.selection.collapsed ? cell + text : text;
        doc.selection.collapsed = true;
        markText(t, doc.selection.row - 1);
        return;
    }
    // Text in unchanged formatting joins the last run, which saves office calls. An alignment-only
    // entry must not take text, since flushText inserts none for it. A new run copies doc.typing,
    // so a later font change does not reach back to it.
    if (!doc.pending.empty() && !doc.pending.back().alignOnly && doc.pending.back().format == doc.typing) {
        doc.pending.back().text += text;
    } else {
        doc.pending.push_back({text, doc.typing, false});
    }
}

// The direction is not used: after collapsing, typeText adds at the end of the cell's text
// whichever way was asked for.
void Session::collapse(const Target& selection, int) {
    // The insertion point is always collapsed; a selected cell keeps its place in the cell.
    DocumentState& doc = state(selection);
    if (doc.selection.inCell) doc.selection.collapsed = true;
}

void Session::setText(const Target& range, const QString& text) {
    DocumentState& doc = state(range);
    if (range.kind == Target::Cell) {
        TableState& t = table(doc, range.table);
        cellText(t, range.row, range.col) = text;
        markText(t, range.row - 1);
        return;
    }
    if (range.kind != Target::Text) throw Exception(QStringLiteral("This range cannot take text"));
    // Needed for two reasons: the range's positions count text that may still be waiting, and
    // clearing the tables below would lose cell changes not yet written.
    flush(doc);
    officeCall([&] { rangeCursor(doc.document, range)->setString(typedText(text)); });
    doc.tables.clear(); // texts may have moved tables
}

void Session::setOrientation(const Target& document, int orientation) {
    DocumentState& doc = state(document);
    flush(doc);
    officeCall([&] {
        auto page = pageStyle(doc.document);
        bool landscape = orientation == wdOrientLandscape;
        bool now = false;
        page->getPropertyValue("IsLandscape") >>= now;
        // Without this return, asking twice for landscape would swap the sides a second time and
        // give the page its upright shape back.
        if (now == landscape) return;
        sal_Int32 width = 0, height = 0;
        page->getPropertyValue("Width") >>= width;
        page->getPropertyValue("Height") >>= height;
        // The flag and the size are separate properties, so the sides are exchanged by hand from
        // the values read before: 21000 x 29700 becomes 29700 x 21000.
        page->setPropertyValue("IsLandscape", Any(landscape));
        page->setPropertyValue("Width", Any(height));
        page->setPropertyValue("Height", Any(width));
    });
}

// The property is the UNO name of a page style property in ASCII and the value is in points: 72
// sets 2540, one inch.
void Session::setMargin(const Target& document, const char* property, float value) {
    DocumentState& doc = state(document);
    flush(doc);
    officeCall([&] {
        pageStyle(doc.document)
            ->setPropertyValue(rtl::OUString::createFromAscii(property), Any(hundredthsMm(value)));
    });
}

void Session::setSpellingAsYouType(bool check) {
    flush();
    officeCall([&] {
        linguistic2::LinguProperties::create(office_->context())->setIsSpellAuto(check);
        // Views already open keep their own setting.
        for (DocumentState& doc : documents_) {
            Reference<frame::XModel> model(doc.document, UNO_QUERY_THROW);
            // A document without a controller, or with one that has no such properties, gives a
            // null reference and is passed over; a throwing query would end the whole session.
            Reference<beans::XPropertySet> view(model->getCurrentController(), uno::UNO_QUERY);
            if (view.is()) view->setPropertyValue("IsConstantSpellcheck", Any(check));
        }
    });
}

void Session::setGrammarAsYouType(bool check) {
    flush();
    // The watchdog's time for this call.
    const auto limit = std::chrono::milliseconds(office::launchOptions().callTimeoutMs);
    // Carries the outcome out of the call. Raising inside the work would make officeCall end the
    // office, though it still answers.
    bool held = false;
    officeCall([&] {
        Reference<lang::XMultiServiceFactory> provider(
            configuration::theDefaultProvider::get(office_->context()), UNO_QUERY_THROW);
        beans::NamedValue path("nodepath",
                               Any(rtl::OUString("/org.openoffice.Office.Linguistic/GrammarChecking")));
        Sequence<Any> args(1);
        args[0] <<= path;
        Reference<beans::XPropertySet> node(provider->createInstanceWithArguments(
                                                "com.sun.star.configuration.ConfigurationUpdateAccess", args),
                                            UNO_QUERY_THROW);
        // The office keeps its own copy of the linguistic options; after the spelling was set there, its next
        // use on the main thread writes the whole copy back, and one under way while we commit puts the old
        // value over ours. Whatever else writes the option may do the same: write until the value reads back
        // as asked. The last write starts in the first half of the time, so that it ends before the watchdog
        // ends the office.
        Reference<util::XChangesBatch> batch(node, UNO_QUERY_THROW);
        const auto pause = std::chrono::milliseconds(20);
        const auto lastStart = std::chrono::steady_clock::now() + limit / 2;
        for (;;) {
            node->setPropertyValue("IsAutoCheck", Any(check));
            batch->commitChanges();
            // Starts as the opposite of what is asked for, so a value that cannot be read counts
            // as not kept and leads to another try.
            bool now = !check;
            node->getPropertyValue("IsAutoCheck") >>= now;
            if (now == check) {
                held = true;
                return;
            }
            // Gives up when the next try would start too late. With a limit of 10000 ms, no new
            // write starts after about 5000 ms, and the other half is left for the last one to
            // finish.
            if (std::chrono::steady_clock::now() + pause > lastStart) return;
            std::this_thread::sleep_for(pause);
        }
    });
    // The office still takes calls: the instance stays, its documents as the calls before left them.
    if (!held)
        throw Exception(check ? QStringLiteral("Grammar checking as you type could not be switched on")
                              : QStringLiteral("Grammar checking as you type could not be switched off"));
}

void Session::addTable(const Target& range, int rows, int cols) {
    DocumentState& doc = state(range);
    if (range.kind != Target::Text)
        throw Exception(QStringLiteral("A table needs a range of the document's text"));
    if (rows < 1 || cols < 1) throw Exception(QStringLiteral("The number must be between 1 and 63."));
    // Flushing has to come before clearing, because the held tables may carry changes not yet
    // written. They are read afresh by table when next needed.
    flush(doc);
    doc.tables.clear(); // table numbers may change
    officeCall([&] {
        auto text = doc.document->getText();
        Reference<text::XTextCursor> cursor = rangeCursor(doc.document, range);
        if (cursor->isCollapsed()) {
            // From the paragraph's start the table goes in ahead of the whole paragraph and does
            // not split it.
            Reference<text::XParagraphCursor>(cursor, UNO_QUERY_THROW)->gotoStartOfParagraph(false);
        } else {
            cursor->setString(rtl::OUString());
        }
        // The cells take the character formatting in force where the table goes.
        Reference<beans::XPropertySet> here(cursor, UNO_QUERY_THROW);
        // Read before the table goes in, at the cursor's final place. A property without a value
        // leaves the variable alone, so 12 points and normal weight are the fallback.
        float height = 12;
        float weight = awt::FontWeight::NORMAL;
        here->getPropertyValue("CharHeight") >>= height;
        here->getPropertyValue("CharWeight") >>= weight;

        Reference<lang::XMultiServiceFactory> factory(doc.document, UNO_QUERY_THROW);
        Reference<text::XTextTable> table(factory->createInstance("com.sun.star.text.TextTable"),
                                          UNO_QUERY_THROW);
        // The size must be set before the table is inserted; the office refuses initialize
        // afterwards.
        table->initialize(rows, cols);
        // No heading rows of the office's own: a repeated heading is the caller's business.
        Reference<beans::XPropertySet>(table, UNO_QUERY_THROW)
            ->setPropertyValue("HeaderRowCount", Any(sal_Int32(0)));
        text->insertTextContent(Reference<text::XTextRange>(cursor.get()),
                                Reference<text::XTextContent>(table, UNO_QUERY_THROW), false);

        Reference<table::XCellRange> cells(table, UNO_QUERY_THROW);
        // The order is left, top, right, bottom, 0-based and inclusive: 3 rows and 2 columns give
        // (0, 0, 1, 2).
        Reference<beans::XPropertySet> all(cells->getCellRangeByPosition(0, 0, cols - 1, rows - 1),
                                           UNO_QUERY_THROW);
        all->setPropertyValue("CharHeight", Any(height));
        all->setPropertyValue("CharWeight", Any(weight));
    });
}

// Reads a table from the office on first use and serves it from doc.tables afterwards. The held
// copy takes up later changes until flushTable writes them. Map entries do not move when others
// are added, so the reference stays good until doc.tables is cleared. If reading fails, no entry
// is made.
Session::TableState& Session::table(DocumentState& doc, int index) {
    auto found = doc.tables.find(index);
    if (found != doc.tables.end()) return found->second;
    TableState t;
    officeCall([&] {
        Reference<text::XTextTablesSupplier> supplier(doc.document, UNO_QUERY_THROW);
        Reference<container::XIndexAccess> tables(supplier->getTextTables(), UNO_QUERY_THROW);
        if (index < 1 || index > tables->getCount()) throw noSuchMember();
        t.table.set(tables->getByIndex(index - 1), UNO_QUERY_THROW);
        t.rows = t.table->getRows()->getCount();
        t.cols = t.table->getColumns()->getCount();
        // Row by row in one vector: in a table of 3 rows and 2 columns, row 2, column 1 is element
        // 2.
        t.texts.assign(size_t(t.rows * t.cols), QString());
        t.formats.assign(size_t(t.rows * t.cols), Format{});
        Sequence<Sequence<Any>> data =
            Reference<sheet::XCellRangeData>(t.table, UNO_QUERY_THROW)->getDataArray();
        for (int r = 0; r < std::min(t.rows, int(data.getLength())); ++r) {
            for (int c = 0; c < std::min(t.cols, int(data[r].getLength())); ++c) {
                rtl::OUString s;
                if (data[r][c] >>= s) t.texts[size_t(r * t.cols + c)] = office::fromUno(s);
            }
        }
        Reference<beans::XPropertySet> props(t.table, UNO_QUERY_THROW);
        sal_Int32 width = 0;
        sal_Int16 sum = 10000;
        Sequence<text::TableColumnSeparator> separators;
        props->getPropertyValue("Width") >>= width;
        props->getPropertyValue("TableColumnRelativeSum") >>= sum;
        props->getPropertyValue("TableColumnSeparators") >>= separators;
        int previous = 0;
        for (int c = 0; c < t.cols; ++c) {
            // Separators give the right edges of the columns on a scale from 0 to sum, and the
            // last column ends at sum itself. With width 17000, sum 10000 and one separator at
            // 4000, the columns are 6800 and 10200 units wide, about 192.8 and 289.1 points.
            int next = c < separators.getLength() ? separators[c].Position : sum;
            t.widths.push_back(points(sal_Int32(double(width) * (next - previous) / sum)));
            previous = next;
        }
    });
    return doc.tables.emplace(index, std::move(t)).first->second;
}

// Row and column errors are raised outside officeCall and leave the session usable. The limits
// come from the held table, which is read first if need be.
void Session::checkTable(const Target& target) {
    DocumentState& doc = state(target);
    TableState& t = table(doc, target.table);
    if (target.kind == Target::Cell &&
        (target.row < 1 || target.row > t.rows || target.col < 1 || target.col > t.cols))
        throw noSuchMember();
    if (target.kind == Target::Column && (target.col < 1 || target.col > t.cols)) throw noSuchMember();
}

// The column must have been checked before, as at() guards only the vector as a whole: with 2
// columns, row 1, column 3 would be element 2, the first cell of row 2.
QString& Session::cellText(TableState& t, int row, int col) {
    return t.texts.at(size_t((row - 1) * t.cols + col - 1));
}

Format& Session::cellFormat(TableState& t, int row, int col) {
    return t.formats.at(size_t((row - 1) * t.cols + col - 1));
}

// Takes a 0-based row and keeps one unbroken span, with -1 for none. Marking rows 4 and 1 gives 1
// to 4, and the rows between are written again from the texts held.
void Session::markText(TableState& t, int row) {
    t.firstDirty = t.firstDirty < 0 ? row : std::min(t.firstDirty, row);
    t.lastDirty = std::max(t.lastDirty, row);
}

void Session::selectCell(const Target& cell) {
    DocumentState& doc = state(cell);
    flushText(doc); // typed text goes where the insertion point was
    // The last value leaves the selection uncollapsed, so the next typed text replaces the cell's
    // content. Selecting itself does nothing in the office.
    doc.selection = {true, cell.table, cell.row, cell.col, false};
}

// The other columns keep their widths, so the table grows or shrinks: setting the second of two
// 100-point columns to 150 makes it 250 points wide.
void Session::setColumnWidth(const Target& column, float value) {
    TableState& t = table(state(column), column.table);
    t.widths.at(size_t(column.col - 1)) = value;
    t.widthsDirty = true;
}

void Session::setVisible(bool visible) {
    // Gathered changes are written even when there is no window to show, as in a headless office.
    flush();
    if (office_->headless() || active_ < 0) return;
    officeCall([&] {
        for (DocumentState& doc : documents_) {
            Reference<frame::XModel> model(doc.document, UNO_QUERY_THROW);
            auto controller = model->getCurrentController();
            // The window opens on the top of the document, not where the text went in last.
            Reference<text::XTextViewCursorSupplier> view(controller, uno::UNO_QUERY);
            if (visible && view.is()) view->getViewCursor()->gotoStart(false);
            auto window = controller->getFrame()->getContainerWindow();
            window->setVisible(visible);
            Reference<awt::XTopWindow> top(window, uno::UNO_QUERY);
            if (visible && top.is()) top->toFront();
        }
    });
}

// Storing to a URL writes a copy and leaves the document's own location as it was. A relative path
// is resolved against this process's current directory.
void Session::storeCopy(const Target& document, const QString& path) {
    DocumentState& doc = state(document);
    flush(doc);
    officeCall([&] {
        QString suffix = QFileInfo(path).suffix().toLower();
        Sequence<beans::PropertyValue> args(1);
        args[0].Name = "FilterName";
        // The suffix was put in lower case, so "Report.PDF" is exported as PDF. Any other suffix,
        // or none, gives the office's own text format.
        args[0].Value <<= rtl::OUString::createFromAscii(suffix == "pdf" ? "writer_pdf_Export" : "writer8");
        Reference<frame::XStorable>(doc.document, UNO_QUERY_THROW)
            ->storeToURL(toUno(office::fileUrl(QFileInfo(path).absoluteFilePath())), args);
    });
}

void Session::flush() {
    for (DocumentState& doc : documents_)
        flush(doc);
}

void Session::flush(DocumentState& doc) {
    flushText(doc);
    for (auto& [index, t] : doc.tables)
        flushTable(t);
}

void Session::flushText(DocumentState& doc) {
    if (!doc.pending.empty()) {
        std::vector<Pending> pending;
        // The queue is emptied before the call, so a failure cannot cause the same text to be
        // inserted twice.
        pending.swap(doc.pending);
        officeCall([&] {
            for (const Pending& p : pending) {
                if (!p.alignOnly) {
                    // The cursor takes in the new text; format it, then step behind it.
                    doc.cursor->setString(typedText(p.text));
                }
                // For an alignment-only entry the cursor is still collapsed, and the format
                // reaches the paragraph it stands in.
                applyFormat(doc.cursor.get(), p.format);
                doc.cursor->collapseToEnd();
            }
        });
    }
}

// Writes what changed in a fixed order: widths, table alignment, texts, cell formats. Each mark is
// cleared right after its step, and a table without changes costs no office call.
void Session::flushTable(TableState& t) {
    bool texts = t.firstDirty >= 0;
    if (!t.widthsDirty && !t.alignment && !texts && t.formatRows.empty()) return;
    officeCall([&] {
        Reference<beans::XPropertySet> props(t.table, UNO_QUERY_THROW);
        Reference<table::XCellRange> cells(t.table, UNO_QUERY_THROW);
        if (t.widthsDirty) {
            // Column widths add up to the table's width; the table then starts at the left margin.
            double total = 0;
            for (float w : t.widths)
                total += w;
            sal_Int16 sum = 10000;
            props->getPropertyValue("TableColumnRelativeSum") >>= sum;
            // A table in full orientation takes its width from the margins, so the orientation has
            // to change before Width can take effect.
            props->setPropertyValue("HoriOrient", Any(text::HoriOrientation::LEFT_AND_WIDTH));
            props->setPropertyValue("Width", Any(hundredthsMm(float(total))));
            Sequence<text::TableColumnSeparator> separators(t.cols - 1);
            double position = 0;
            for (int c = 0; c + 1 < t.cols; ++c) {
                // The sum is kept unrounded, so rounding errors do not add up across columns.
                // Widths of 100, 150 and 250 with sum 10000 give separators at 2000 and 5000; the
                // last column needs none.
                position += t.widths[size_t(c)];
                separators[c].Position = sal_Int16(std::lround(position / total * sum));
                separators[c].IsVisible = true;
            }
            props->setPropertyValue("TableColumnSeparators", Any(separators));
            t.widthsDirty = false;
        }
        if (t.alignment) {
            applyFormat(cells->getCellRangeByPosition(0, 0, t.cols - 1, t.rows - 1).get(),
                        Format{std::nullopt, std::nullopt, t.alignment});
            t.alignment.reset();
        }
        if (texts) {
            // setDataArray wants exactly the shape of its range. For rows 1 to 3 that is three
            // rows, with table row 1 at index 0, each over the full number of columns.
            Sequence<Sequence<Any>> data(t.lastDirty - t.firstDirty + 1);
            for (int r = t.firstDirty; r <= t.lastDirty; ++r) {
                Sequence<Any> row(t.cols);
                for (int c = 0; c < t.cols; ++c)
                    row[c] <<= toUno(t.texts[size_t(r * t.cols + c)]);
                data[r - t.firstDirty] = row;
            }
            Reference<sheet::XCellRangeData> range(
                cells->getCellRangeByPosition(0, t.firstDirty, t.cols - 1, t.lastDirty), UNO_QUERY_THROW);
            range->setDataArray(data);
            t.firstDirty = t.lastDirty = -1;
        }
        // Cell formatting after the texts, in runs of neighbouring cells that share it.
        for (int r : t.formatRows) {
            // No step in the loop head: c jumps to the end of each run. With formats bold, bold,
            // none, size 14, it formats cells 0 to 1, passes over cell 2 and formats cell 3.
            for (int c = 0; c < t.cols;) {
                const Format& f = t.formats[size_t(r * t.cols + c)];
                int end = c + 1;
                while (end < t.cols && t.formats[size_t(r * t.cols + end)] == f)
                    ++end;
                // An empty format means no call set anything there, so the cell keeps what the
                // office has. The formats stay held after writing, and a row noted again gets all
                // of them once more.
                if (!f.empty()) applyFormat(cells->getCellRangeByPosition(c, r, end - 1, r).get(), f);
                c = end;
            }
        }
        t.formatRows.clear();
    });
}

} // namespace platform::word
