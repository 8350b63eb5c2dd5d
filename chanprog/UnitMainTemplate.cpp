// Plan template and the numeric key filters.
#include "UnitMain.h"

#include "chanprog/KeyFilter.h"
#include "chanprog/SettingsText.h"
#include "chanprog/Template.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"

using namespace chanprog;

namespace {

// A refused key: the default sound, the key dropped, then the message.
void refuseKey(QChar& Key, const QString& message) {
    platform::MessageBeep(0);
    // Key is a reference, so the null character reaches whoever passed the key in. It is cleared
    // before the message opens, not after the user closes it.
    Key = QChar();
    platform::ShowMessage(message);
}

void digitsOnly(QChar& Key) {
    if (!IsDecimalDigit(Key) && Key != Backspace) refuseKey(Key, "Вводите только цифры от 0 до 9");
}

void digitsAndComma(QChar& Key) {
    if (!IsDecimalDigit(Key) && Key != u',' && Key != Backspace) refuseKey(Key, "Вводите только цифры от 0 до 9 и запятую");
}

} // namespace

// The error box catches a conversion error right at the handler, so that it never unwinds through the button.
void TFormMain::setupTemplate() {
    platform::connectHandler(BitBtn1, &QPushButton::clicked, this, &TFormMain::BitBtn1Click);
}

void TFormMain::N2Click() {
    Panel1->show();
    Edit1->setFocus();
    Edit2->setText(QString::number(Band.BandLowKHz));
}

void TFormMain::BitBtn1Click() {
    // Cleared before the check, so even a refused template leaves the data marked as unchecked:
    // N11Click will not open the repeater panel and no protocol is built until DataChecked is set
    // again.
    DataChecked = 0;
    if (const auto refusal = CheckTemplate(Edit1->text(), Edit2->text(), Edit3->text(), Band)) {
        if (refusal->ErrorSound) platform::MessageBeep(16);
        platform::ShowMessage(refusal->Message);
        return;
    }
    Memo1->show();
    StringGrid1->show();
    const ChannelRows rows = TemplateRows(Edit1->text(), Edit2->text(), Edit3->text(), Band);
    // Row 0 holds the titles, hence the extra row: 16 channels give 17 grid rows, and grid row r
    // shows rows[r - 1].
    setNewTableRowCount(static_cast<int>(rows.size()) + 1);
    for (int c = 0; c < ColumnCount; ++c) StringGrid1->SetCells(c, 0, ColumnTitles[c].toString());
    for (int r = 1; r <= static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < ColumnCount; ++c) StringGrid1->SetCells(c, r, rows[r - 1].Cells[c]);
    Memo1->clear();
    Memo1->setPlainText(TemplateSettingsLines().join('\n'));
    // The boxes come after the new row count, because makeBoxes puts one in each row the grid has
    // now.
    AddCheckBoxes();
    AddCheckBoxes_1();
    AddCheckBoxes_2();
    // Must stay last: the three calls above take away the old table's boxes, and putAwayBoxes
    // finds them by the old value. After 17 rows, a table of 9 still clears rows 1 to 16 and then
    // fills rows 1 to 8.
    PrevRowCount = static_cast<std::uint8_t>(StringGrid1->RowCount());
}

void TFormMain::Edit1KeyPress(QChar& Key) { digitsOnly(Key); }
void TFormMain::Edit2KeyPress(QChar& Key) { digitsAndComma(Key); }
void TFormMain::Edit3KeyPress(QChar& Key) { digitsAndComma(Key); }
void TFormMain::Edit4KeyPress(QChar& Key) { digitsOnly(Key); }
