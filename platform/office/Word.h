// Word automation as the protocol window uses it: the four components and the objects reached through them,
// carried out on a text document of an office instance of our own. Calls arrive in the caller's order; the
// layer gathers cheap ones (typed text, table cells, column widths) and carries them out together, so the
// document always comes out as the calls say.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

constexpr int wdAlignParagraphLeft = 0;
constexpr int wdAlignParagraphCenter = 1;
constexpr int wdCollapseEnd = 0;
constexpr int wdCollapseStart = 1;
constexpr int wdOrientPortrait = 0;
constexpr int wdOrientLandscape = 1;

enum TConnectKind { ckRunningOrNew, ckNewInstance };

// Called with a short text for each call the layer receives, before it is carried out (tests and benchmarks).
void setWordCallObserver(std::function<void(const QString& call)> observer);

namespace word {

class Session;

// What an object stands for inside its session; the handles below are cheap values around it.
struct Target {
    enum Kind { Application, Document, Selection, Text, Table, Cell, Column } kind = Application;
    int document = 0;
    int table = 0; // 1-based, as Tables.Item counts
    int row = 0;
    int col = 0;
    int start = 0;
    std::optional<int> end;
};

class Object {
public:
    Object() = default;
    Object(std::shared_ptr<Session> session, Target target) : session_(std::move(session)), target_(target) {}
    bool connected() const { return session_ != nullptr; }
    const Target& target() const { return target_; }

protected:
    Session& session() const;
    std::shared_ptr<Session> session_;
    Target target_;
};

class Font : public Object {
public:
    using Object::Object;
    void SetBold(int bold);
    void SetSize(float points);
};

class ParagraphFormat : public Object {
public:
    using Object::Object;
    void SetAlignment(int alignment);
};

class Paragraphs : public Object {
public:
    using Object::Object;
    void SetAlignment(int alignment);
};

class Range : public Object {
public:
    using Object::Object;
    word::Paragraphs Paragraphs() const;
    void SetText(const QString& text);
};

class Selection : public Object {
public:
    using Object::Object;
    word::Font Font() const;
    word::ParagraphFormat ParagraphFormat() const;
    void TypeText(const QString& text);
    void Collapse(int direction);
};

class Options : public Object {
public:
    using Object::Object;
    void SetCheckSpellingAsYouType(bool check);
    void SetCheckGrammarAsYouType(bool check);
};

class PageSetup : public Object {
public:
    using Object::Object;
    void SetOrientation(int orientation);
    void SetLeftMargin(float points);
    void SetRightMargin(float points);
    void SetTopMargin(float points);
    void SetBottomMargin(float points);
};

class Column : public Object {
public:
    using Object::Object;
    void SetWidth(float points);
};

class Columns : public Object {
public:
    using Object::Object;
    word::Column Item(int index) const;
};

class Cell : public Object {
public:
    using Object::Object;
    void Select();
    word::Range Range() const;
};

class Table : public Object {
public:
    using Object::Object;
    word::Range Range() const;
    word::Columns Columns() const;
    word::Cell Cell(int row, int col) const;
};

class Tables : public Object {
public:
    using Object::Object;
    // A collapsed range: the table goes in front of the paragraph that holds it; else it replaces the range.
    void Add(const word::Range& range, int rows, int cols);
    word::Table Item(int index) const;
};

class Document : public Object {
public:
    using Object::Object;
    word::PageSetup PageSetup() const;
    // Character positions from the start of the document; a paragraph mark counts as one character.
    word::Range Range(std::optional<int> start = std::nullopt, std::optional<int> end = std::nullopt) const;
    word::Tables Tables() const;

    // Test hook: stores a copy of the document, as PDF when the name ends in ".pdf", else as ODF text; the
    // document itself stays new and unsaved.
    void storeCopy(const QString& path) const;
    // Test hook: the session, for tests that read the office's state.
    std::shared_ptr<Session> sessionForTest() const { return session_; }
};

class Documents : public Object {
public:
    using Object::Object;
    // A new document, both parameters omitted.
    void Add();
};

} // namespace word

// Each Connect starts an office instance of its own; Disconnect lets go of it and leaves it running with its
// documents. After a failed call the instance is let go and its office ended, so the next Connect starts a
// new one.
class WordApplication {
public:
    const bool AutoConnect = false;
    const TConnectKind ConnectKind = ckNewInstance;
    const bool AutoQuit = false;

    void Connect();
    void Disconnect();
    bool Connected() const;

    word::Documents Documents() const;
    word::Document ActiveDocument() const;
    word::Selection Selection() const;
    word::Options Options() const;
    void SetVisible(bool visible);

    // Test hook: the instance while connected.
    std::shared_ptr<word::Session> sessionForTest() const { return session_; }

private:
    word::Object application() const;
    std::shared_ptr<word::Session> session_;
};

// The components that attach to an object by ConnectTo and pass calls on to it.
class WordDocument : public word::Document {
public:
    const bool AutoConnect = false;
    const TConnectKind ConnectKind = ckRunningOrNew;
    void ConnectTo(const word::Document& document) { word::Document::operator=(document); }
};

class WordFont : public word::Font {
public:
    const bool AutoConnect = false;
    const TConnectKind ConnectKind = ckRunningOrNew;
    void ConnectTo(const word::Font& font) { word::Font::operator=(font); }
};

class WordParagraphFormat : public word::ParagraphFormat {
public:
    const bool AutoConnect = false;
    const TConnectKind ConnectKind = ckRunningOrNew;
    void ConnectTo(const word::ParagraphFormat& format) { word::ParagraphFormat::operator=(format); }
};

} // namespace platform
