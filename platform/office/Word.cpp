/*
 * Turns automation calls on lightweight handles into calls on one shared session. A handle pairs
 * the session pointer with a Target; moving from object to object copies the Target and narrows
 * it, while methods that change something first report the call through received() and then pass
 * the Target to the session. Connect has to come before the application's accessors. Handles
 * already given out share ownership of the session, so they keep it alive after Disconnect.
 */
#include "Word.h"

#include "WordSession.h"
#include "platform/Exception.h"

namespace platform {

namespace word {

namespace {

std::function<void(const QString&)>& observer() {
    static std::function<void(const QString&)> callback;
    return callback;
}

QString boolText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// Takes the Target by value: the handle it came from keeps its own kind, while document, table and
// position carry over to the new one.
Target with(Target t, Target::Kind kind) {
    t.kind = kind;
    return t;
}

} // namespace

void notifyWordCall(const QString& call) {
    // Calling an empty std::function throws, so this test lets the layer run with no observer;
    // setting an empty one turns reporting off.
    if (observer()) observer()(call);
}

// A default-constructed handle holds no session; going through here makes it throw an Exception
// instead of dereferencing null.
Session& Object::session() const {
    if (!session_) throw Exception(QStringLiteral("The component is not connected to a server"));
    return *session_;
}

void Font::SetBold(int bold) {
    session().received(QString("Font.Bold=%1").arg(bold));
    // Any nonzero value counts as bold, so 1 and -1 both pass true; the size goes as nullopt
    // because this call names none.
    session().setFont(target_, std::nullopt, bold != 0);
}

void Font::SetSize(float points) {
    session().received(QString("Font.Size=%1").arg(points));
    session().setFont(target_, points, std::nullopt);
}

void ParagraphFormat::SetAlignment(int alignment) {
    session().received(QString("ParagraphFormat.Alignment=%1").arg(alignment));
    session().setAlignment(target_, alignment);
}

void Paragraphs::SetAlignment(int alignment) {
    session().received(QString("Paragraphs.Alignment=%1").arg(alignment));
    session().setAlignment(target_, alignment);
}

Paragraphs Range::Paragraphs() const {
    return word::Paragraphs(session_, target_);
}

void Range::SetText(const QString& text) {
    if (target_.kind == Target::Cell) {
        // The text goes in last: a "%1" inside it would otherwise be taken for a place marker by a
        // following arg().
        session().received(QString("Cell(%1,%2).Range.Text=%3").arg(target_.row).arg(target_.col).arg(text));
    } else {
        session().received("Range.Text=" + text);
    }
    session().setText(target_, text);
}

Font Selection::Font() const {
    return word::Font(session_, target_);
}

ParagraphFormat Selection::ParagraphFormat() const {
    return word::ParagraphFormat(session_, target_);
}

void Selection::TypeText(const QString& text) {
    session().received("Selection.TypeText=" + text);
    session().typeText(target_, text);
}

void Selection::Collapse(int direction) {
    session().received(QString("Selection.Collapse=%1").arg(direction));
    session().collapse(target_, direction);
}

void Options::SetCheckSpellingAsYouType(bool check) {
    session().received("Options.CheckSpellingAsYouType=" + boolText(check));
    session().setSpellingAsYouType(check);
}

void Options::SetCheckGrammarAsYouType(bool check) {
    session().received("Options.CheckGrammarAsYouType=" + boolText(check));
    session().setGrammarAsYouType(check);
}

void PageSetup::SetOrientation(int orientation) {
    session().received(QString("PageSetup.Orientation=%1").arg(orientation));
    session().setOrientation(target_, orientation);
}

void PageSetup::SetLeftMargin(float points) {
    session().received(QString("PageSetup.LeftMargin=%1").arg(points));
    // The session tells the four margins apart by this name alone.
    session().setMargin(target_, "LeftMargin", points);
}

void PageSetup::SetRightMargin(float points) {
    session().received(QString("PageSetup.RightMargin=%1").arg(points));
    session().setMargin(target_, "RightMargin", points);
}

void PageSetup::SetTopMargin(float points) {
    session().received(QString("PageSetup.TopMargin=%1").arg(points));
    session().setMargin(target_, "TopMargin", points);
}

void PageSetup::SetBottomMargin(float points) {
    session().received(QString("PageSetup.BottomMargin=%1").arg(points));
    session().setMargin(target_, "BottomMargin", points);
}

void Column::SetWidth(float points) {
    session().received(QString("Columns.Item(%1).Width=%2").arg(target_.col).arg(points));
    session().setColumnWidth(target_, points);
}

Column Columns::Item(int index) const {
    Target t = with(target_, Target::Column);
    // The table number comes along from the Table handle, so checkTable() sees both table and
    // column before a Column is given out.
    t.col = index;
    session().checkTable(t);
    return word::Column(session_, t);
}

void Cell::Select() {
    session().received(QString("Cell(%1,%2).Select").arg(target_.row).arg(target_.col));
    session().selectCell(target_);
}

Range Cell::Range() const {
    return word::Range(session_, target_);
}

Range Table::Range() const {
    return word::Range(session_, target_);
}

Columns Table::Columns() const {
    return word::Columns(session_, target_);
}

Cell Table::Cell(int row, int col) const {
    // Tables.Item(1) followed by Cell(2, 3) gives kind Cell with table 1, row 2 and column 3 in
    // the same document.
    Target t = with(target_, Target::Cell);
    t.row = row;
    t.col = col;
    session().checkTable(t);
    return word::Cell(session_, t);
}

void Tables::Add(const word::Range& range, int rows, int cols) {
    session().received(QString("Tables.Add(%1,%2)").arg(rows).arg(cols));
    // Only the range's Target is passed on, to this object's own session, so the range must belong
    // to that session too.
    session().addTable(range.target(), rows, cols);
}

Table Tables::Item(int index) const {
    Target t = with(target_, Target::Table);
    t.table = index;
    session().checkTable(t);
    return word::Table(session_, t);
}

PageSetup Document::PageSetup() const {
    return word::PageSetup(session_, target_);
}

Range Document::Range(std::optional<int> start, std::optional<int> end) const {
    Target t = with(target_, Target::Text);
    // Range() becomes start 0 with no end, which stays distinct from Range(0, 0), where the end is
    // set to 0.
    t.start = start.value_or(0);
    t.end = end;
    return word::Range(session_, t);
}

Tables Document::Tables() const {
    return word::Tables(session_, target_);
}

void Document::storeCopy(const QString& path) const {
    session().storeCopy(target_, path);
}

void Documents::Add() {
    session().received("Documents.Add");
    session().addDocument();
}

} // namespace word

void setWordCallObserver(std::function<void(const QString& call)> callback) {
    word::observer() = std::move(callback);
}

word::Object WordApplication::application() const {
    if (!session_) throw Exception(QStringLiteral("The server is not connected"));
    return word::Object(session_, word::Target{});
}

void WordApplication::Connect() {
    word::notifyWordCall("Connect");
    if (session_ && !session_->failed()) return;
    // Dropped before the new start: if start() throws, the component is left unconnected instead
    // of holding the failed session.
    session_.reset();
    session_ = std::make_shared<word::Session>(office::OfficeProcess::start());
}

void WordApplication::Disconnect() {
    if (!session_) return;
    // Moving the pointer out first leaves the component disconnected even if a call below throws;
    // the local one keeps the session alive for them.
    std::shared_ptr<word::Session> session = std::move(session_);
    session->received("Disconnect");
    session->flush();
}

bool WordApplication::Connected() const {
    return session_ && !session_->failed();
}

word::Documents WordApplication::Documents() const {
    // Called only for its check, which throws when there is no session; the returned Object is
    // dropped.
    application();
    return word::Documents(session_, word::Target{});
}

word::Document WordApplication::ActiveDocument() const {
    application();
    word::Target t;
    t.kind = word::Target::Document;
    // The number is read now, so the handle stays with this document even if another becomes
    // active later.
    t.document = session_->activeDocument();
    return word::Document(session_, t);
}

word::Selection WordApplication::Selection() const {
    application();
    word::Target t;
    t.kind = word::Target::Selection;
    t.document = session_->activeDocument();
    return word::Selection(session_, t);
}

word::Options WordApplication::Options() const {
    application();
    return word::Options(session_, word::Target{});
}

void WordApplication::SetVisible(bool visible) {
    application();
    session_->received("Visible=" + (visible ? QStringLiteral("True") : QStringLiteral("False")));
    session_->setVisible(visible);
}

} // namespace platform
