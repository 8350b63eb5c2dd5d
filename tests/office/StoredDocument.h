// A document that the office layer stored, loaded back into the same office and read as plain data.
#pragma once

#include "platform/office/WordSession.h"

#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextTable.hpp>

#include <QString>
#include <QStringList>
#include <vector>

namespace support {

// The look of a paragraph's text; a size of -1 when its parts differ.
struct TextLook {
    float size = 0;
    bool bold = false;
    bool centred = false;
    bool operator==(const TextLook&) const = default;
};

struct StoredParagraph {
    QString text;
    TextLook look;
};

class StoredDocument {
public:
    StoredDocument(platform::word::Session& session, const QString& path);
    ~StoredDocument();

    // Body paragraphs in front of the first table and behind it.
    std::vector<StoredParagraph> before;
    std::vector<StoredParagraph> after;
    int tableCount = 0;

    // The first table.
    int rows = 0;
    int cols = 0;
    std::vector<QStringList> cells;  // [row][col], 0-based
    std::vector<float> columnWidths; // points
    int headerRowCount = 0;
    // The look of the text in a cell (1-based, as the table's rows and columns are counted).
    TextLook cellLook(int row, int col) const;

    bool landscape = false;
    int pageWidth = 0; // 1/100 mm
    int pageHeight = 0;
    int leftMargin = 0;
    int rightMargin = 0;
    int topMargin = 0;
    int bottomMargin = 0;

private:
    css::uno::Reference<css::text::XTextDocument> document_;
    css::uno::Reference<css::text::XTextTable> table_;
};

// The office's own settings for checking as one types.
bool SpellingAsYouType(platform::word::Session& session);
bool GrammarAsYouType(platform::word::Session& session);
// The same in the view of a document the session built.
bool SpellingInView(platform::word::Session& session, int document);
// Documents the office holds open.
int OpenDocuments(platform::word::Session& session);

} // namespace support
