// One connected office instance as the Word objects see it: its documents, each with its insertion point, the
// formatting in force there, and the calls gathered but not yet carried out.
#pragma once

#include "platform/office/OfficeProcess.h"
#include "platform/office/Word.h"

#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextTable.hpp>

#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace platform::word {

struct Format {
    std::optional<float> size;
    std::optional<bool> bold;
    std::optional<int> alignment; // Word's paragraph alignment

    bool empty() const { return !size && !bold && !alignment; }
    bool operator==(const Format&) const = default;
};

// Passes a received call to the observer that setWordCallObserver installed.
void notifyWordCall(const QString& call);

class Session {
public:
    explicit Session(std::shared_ptr<office::OfficeProcess> office);

    office::OfficeProcess& office() { return *office_; }
    bool failed() const { return failed_; }

    // Every call the layer receives: reported to the observer; refused once the instance has been let go.
    void received(const QString& call);

    void addDocument();
    int activeDocument() const;
    css::uno::Reference<css::text::XTextDocument> document(int index) const;

    void setFont(const Target& selection, std::optional<float> size, std::optional<bool> bold);
    void setAlignment(const Target& target, int alignment);
    void typeText(const Target& selection, const QString& text);
    void collapse(const Target& selection, int direction);
    void setText(const Target& range, const QString& text);

    void setOrientation(const Target& document, int orientation);
    void setMargin(const Target& document, const char* property, float value);
    void setSpellingAsYouType(bool check);
    // Raises platform::Exception when the office does not keep the value within the call time-out.
    void setGrammarAsYouType(bool check);

    void addTable(const Target& range, int rows, int cols);
    void checkTable(const Target& target);
    void selectCell(const Target& cell);
    void setColumnWidth(const Target& column, float value);

    void setVisible(bool visible);
    void storeCopy(const Target& document, const QString& path);
    // Carries out everything gathered so far.
    void flush();

private:
    struct TableState {
        css::uno::Reference<css::text::XTextTable> table;
        int rows = 0;
        int cols = 0;
        std::vector<QString> texts;  // rows x cols, as the calls left them
        std::vector<Format> formats; // per cell, what the calls set
        int firstDirty = -1;         // rows with new texts, 0-based
        int lastDirty = -1;
        std::set<int> formatRows;
        std::vector<float> widths; // points
        bool widthsDirty = false;
        std::optional<int> alignment; // for all its paragraphs
    };
    struct Pending {
        QString text;
        Format format;
        bool alignOnly = false; // set the alignment of the paragraph at the insertion point
    };
    struct SelectionState {
        bool inCell = false;
        int table = 0;
        int row = 0;
        int col = 0;
        bool collapsed = true;
    };
    struct DocumentState {
        css::uno::Reference<css::text::XTextDocument> document;
        css::uno::Reference<css::text::XTextCursor> cursor;
        Format typing;
        std::vector<Pending> pending;
        SelectionState selection;
        std::map<int, TableState> tables;
    };

    DocumentState& state(const Target& target);
    TableState& table(DocumentState& doc, int index);
    QString& cellText(TableState& t, int row, int col);
    Format& cellFormat(TableState& t, int row, int col);
    void markText(TableState& t, int row);
    void flush(DocumentState& doc);
    void flushText(DocumentState& doc);
    void flushTable(TableState& t);
    // One or more office calls; a failure lets the instance go and ends its office.
    void officeCall(const std::function<void()>& work);

    std::shared_ptr<office::OfficeProcess> office_;
    std::vector<DocumentState> documents_;
    int active_ = -1;
    bool failed_ = false;
};

} // namespace platform::word
