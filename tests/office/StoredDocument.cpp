/*
 * Opens a stored text document hidden in the session's office and takes down what tests compare:
 * the paragraphs around the first table, the table's texts and measures, and the page layout. The
 * constructor gathers all of this in one go, so later changes to the document do not show in it.
 * Only the look of a table cell is fetched on demand, which is why the document stays open until
 * the destructor closes it. The functions at the end read the state of the running office instead:
 * its spelling and grammar settings and the documents it has open.
 */
#include "StoredDocument.h"

#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/configuration/theDefaultProvider.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/linguistic2/LinguProperties.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/style/ParagraphAdjust.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/table/XTableColumns.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/text/TableColumnSeparator.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include <QFileInfo>

namespace support {

using namespace css;
using platform::office::fromUno;
using platform::office::toUno;
using uno::Any;
using uno::Reference;
using uno::Sequence;
using uno::UNO_QUERY;
using uno::UNO_QUERY_THROW;

namespace {

// Reduces a paragraph to its alignment and one size and weight, provided all its text shares them.
TextLook lookOf(const Reference<uno::XInterface>& paragraph) {
    Reference<beans::XPropertySet> para(paragraph, UNO_QUERY_THROW);
    TextLook look;
    sal_Int16 adjust = 0;
    // Extraction leaves the variable as it was when the value has another type, hence the starting
    // values here and below.
    para->getPropertyValue("ParaAdjust") >>= adjust;
    look.centred = adjust == sal_Int16(style::ParagraphAdjust_CENTER);
    // The parts that hold text; an empty paragraph shows its own character formatting.
    bool first = true;
    auto parts = Reference<container::XEnumerationAccess>(paragraph, UNO_QUERY_THROW)->createEnumeration();
    while (parts->hasMoreElements()) {
        Reference<text::XTextRange> part(parts->nextElement(), UNO_QUERY_THROW);
        // Parts without text, such as a bookmark, may have formatting that nobody sees, so they
        // must neither set the look nor count as a difference.
        if (part->getString().isEmpty()) continue;
        Reference<beans::XPropertySet> props(part, UNO_QUERY_THROW);
        float size = 0;
        float weight = 0;
        props->getPropertyValue("CharHeight") >>= size;
        props->getPropertyValue("CharWeight") >>= weight;
        // Any weight above normal counts as bold.
        bool bold = weight > awt::FontWeight::NORMAL;
        // The first part with text sets the look. A later one that differs turns the size into -1,
        // the mark for mixed formatting, while bold stays that of the first part: 12 point regular
        // followed by 12 point bold gives size -1 and not bold.
        if (first) {
            look.size = size;
            look.bold = bold;
            first = false;
        } else if (size != look.size || bold != look.bold) {
            look.size = -1;
        }
    }
    // Still set only if no part had any text.
    if (first) {
        float weight = 0;
        para->getPropertyValue("CharHeight") >>= look.size;
        para->getPropertyValue("CharWeight") >>= weight;
        look.bold = weight > awt::FontWeight::NORMAL;
    }
    return look;
}

StoredParagraph paragraphOf(const Reference<uno::XInterface>& element) {
    return {fromUno(Reference<text::XTextRange>(element, UNO_QUERY_THROW)->getString()), lookOf(element)};
}

// Gives read access to one node of the office's configuration, chosen by its path; the values are
// then read as properties.
Reference<beans::XPropertySet> configNode(platform::word::Session& session, const char* path) {
    Reference<lang::XMultiServiceFactory> provider(
        configuration::theDefaultProvider::get(session.office().context()), UNO_QUERY_THROW);
    Sequence<Any> args(1);
    args[0] <<= beans::NamedValue("nodepath", Any(rtl::OUString::createFromAscii(path)));
    return Reference<beans::XPropertySet>(
        provider->createInstanceWithArguments("com.sun.star.configuration.ConfigurationAccess", args),
        UNO_QUERY_THROW);
}

} // namespace

StoredDocument::StoredDocument(platform::word::Session& session, const QString& path) {
    Sequence<beans::PropertyValue> args(1);
    args[0].Name = "Hidden";
    args[0].Value <<= true;
    QString url = platform::office::fileUrl(QFileInfo(path).absoluteFilePath());
    // Loaded into a new frame of the session's own office, so the document counts among that
    // office's open ones until it is closed.
    document_.set(session.office().desktop()->loadComponentFromURL(toUno(url), "_blank", 0, args),
                  UNO_QUERY_THROW);

    auto body =
        Reference<container::XEnumerationAccess>(document_->getText(), UNO_QUERY_THROW)->createEnumeration();
    while (body->hasMoreElements()) {
        Reference<uno::XInterface> element(body->nextElement(), UNO_QUERY_THROW);
        // A query that may fail tells tables from paragraphs: a paragraph gives an empty reference
        // here, where the throwing form would end the walk.
        Reference<text::XTextTable> table(element, UNO_QUERY);
        if (table.is()) {
            // Only the first table is kept for the details below; later ones are just counted.
            // Paragraphs between two tables therefore land in the list of those after the first.
            if (++tableCount == 1) table_ = table;
            continue;
        }
        (tableCount == 0 ? before : after).push_back(paragraphOf(element));
    }

    if (table_.is()) {
        rows = table_->getRows()->getCount();
        cols = table_->getColumns()->getCount();
        Sequence<Sequence<Any>> data =
            Reference<sheet::XCellRangeData>(table_, UNO_QUERY_THROW)->getDataArray();
        for (int r = 0; r < data.getLength(); ++r) {
            QStringList row;
            for (int c = 0; c < data[r].getLength(); ++c) {
                rtl::OUString text;
                // A cell value that is not a string does not extract, and the text stays empty.
                data[r][c] >>= text;
                row << fromUno(text);
            }
            cells.push_back(row);
        }
        Reference<beans::XPropertySet> props(table_, UNO_QUERY_THROW);
        sal_Int32 width = 0;
        // It is used as a divisor below, so it starts at 1 and not at 0.
        sal_Int16 sum = 1;
        Sequence<text::TableColumnSeparator> separators;
        props->getPropertyValue("Width") >>= width;
        props->getPropertyValue("TableColumnRelativeSum") >>= sum;
        props->getPropertyValue("TableColumnSeparators") >>= separators;
        props->getPropertyValue("HeaderRowCount") >>= headerRowCount;
        int previous = 0;
        for (int c = 0; c < cols; ++c) {
            // Separators hold running positions and stand only between columns, so the last column
            // ends at the full relative sum.
            int next = c < separators.getLength() ? separators[c].Position : sum;
            // The table width comes in hundredths of a millimetre and is turned into points, 2540
            // to the inch against 72. With width 16000, sum 10000 and one separator at 2500 the
            // columns are about 113.4 and 340.2 points wide.
            columnWidths.push_back(float(width * 72.0 / 2540.0 * (next - previous) / sum));
            previous = next;
        }
    }

    // The page layout is that of the style in force at the start of the text; a style that begins
    // further on is not looked at.
    Reference<beans::XPropertySet> start(document_->getText()->getStart(), UNO_QUERY_THROW);
    rtl::OUString styleName;
    start->getPropertyValue("PageStyleName") >>= styleName;
    Reference<style::XStyleFamiliesSupplier> families(document_, UNO_QUERY_THROW);
    Reference<container::XNameAccess> pages(families->getStyleFamilies()->getByName("PageStyles"),
                                            UNO_QUERY_THROW);
    Reference<beans::XPropertySet> page(pages->getByName(styleName), UNO_QUERY_THROW);
    page->getPropertyValue("IsLandscape") >>= landscape;
    // Page size and margins stay in the office's hundredths of a millimetre, unlike the column
    // widths above.
    page->getPropertyValue("Width") >>= pageWidth;
    page->getPropertyValue("Height") >>= pageHeight;
    page->getPropertyValue("LeftMargin") >>= leftMargin;
    page->getPropertyValue("RightMargin") >>= rightMargin;
    page->getPropertyValue("TopMargin") >>= topMargin;
    page->getPropertyValue("BottomMargin") >>= bottomMargin;
}

StoredDocument::~StoredDocument() {
    // Closing can be vetoed, or fail because the office has already gone. An exception leaving a
    // destructor would end the whole test program, so it stops here.
    try {
        Reference<util::XCloseable>(document_, UNO_QUERY_THROW)->close(true);
    } catch (const uno::Exception&) {
    }
}

// Row and column start at 1, while the office counts from 0 and takes the column first:
// cellLook(2, 3) asks for position (2, 1). Only the first paragraph of the cell is judged, and a
// document without a table makes the query throw.
TextLook StoredDocument::cellLook(int row, int col) const {
    Reference<table::XCellRange> range(table_, UNO_QUERY_THROW);
    Reference<container::XEnumerationAccess> text(range->getCellByPosition(col - 1, row - 1),
                                                  UNO_QUERY_THROW);
    auto paragraphs = text->createEnumeration();
    return lookOf(Reference<uno::XInterface>(paragraphs->nextElement(), UNO_QUERY_THROW));
}

bool SpellingAsYouType(platform::word::Session& session) {
    // This is the setting for the whole office; a document's view has its own, read by
    // SpellingInView.
    return linguistic2::LinguProperties::create(session.office().context())->getIsSpellAuto();
}

bool GrammarAsYouType(platform::word::Session& session) {
    // If the value cannot be extracted the answer stays true, so a failed read is not taken for a
    // check that is switched off.
    bool check = true;
    configNode(session, "/org.openoffice.Office.Linguistic/GrammarChecking")
        ->getPropertyValue("IsAutoCheck") >>= check;
    return check;
}

bool SpellingInView(platform::word::Session& session, int document) {
    Reference<frame::XModel> model(session.document(document), UNO_QUERY_THROW);
    bool check = true;
    // The property belongs to the view, so it is read from the document's current controller and
    // not from its model.
    Reference<beans::XPropertySet>(model->getCurrentController(), UNO_QUERY_THROW)
        ->getPropertyValue("IsConstantSpellcheck") >>= check;
    return check;
}

int OpenDocuments(platform::word::Session& session) {
    auto components = session.office().desktop()->getComponents()->createEnumeration();
    int count = 0;
    // The enumeration offers no count, so it is walked to its end, fetching each element just to
    // move on.
    for (; components->hasMoreElements(); components->nextElement())
        ++count;
    return count;
}

} // namespace support
