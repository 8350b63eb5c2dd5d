// Channel table, its pick lists and its check boxes.
#include "UnitMain.h"

#include <QCheckBox>

using namespace chanprog;

QCheckBox* TFormMain::checkBox(int col, int row) const {
    return qobject_cast<QCheckBox*>(StringGrid1->Objects(col, row));
}

ChannelRows TFormMain::tableRows() const {
    ChannelRows rows;
    for (int r = 1; r < StringGrid1->RowCount(); ++r) {
        ChannelRow row;
        for (int c = 0; c < ColumnCount; ++c) row.Cells[c] = StringGrid1->Cells(c, r);
        auto checked = [&](int c) {
            QCheckBox* box = checkBox(c, r);
            return box && box->isChecked();
        };
        row.Scan = checked(ScanColumn);
        row.IdTone = checked(IdToneColumn);
        row.Active = checked(ActiveColumn);
        rows.push_back(row);
    }
    return rows;
}

void TFormMain::setupChannelTable() {}
void TFormMain::StringGrid1SelectCell(int, int, bool&) {}
void TFormMain::StringGrid1KeyDown(int&, Qt::KeyboardModifiers) {}
void TFormMain::ComboBox1Change() {}
void TFormMain::ComboBox1Exit() {}
void TFormMain::ComboBox2Change() {}
void TFormMain::ComboBox2Exit() {}
void TFormMain::ComboBox3Change() {}
void TFormMain::ComboBox3Exit() {}
void TFormMain::ComboBox4Change() {}
void TFormMain::ComboBox4Exit() {}
void TFormMain::ComboBox5Change() {}
void TFormMain::ComboBox5Exit() {}
void TFormMain::ComboBox6Change() {}
void TFormMain::ComboBox6Exit() {}
void TFormMain::ComboBox7Change() {}
void TFormMain::ComboBox7Exit() {}
void TFormMain::ComboBox8Change() {}
void TFormMain::ComboBox8Exit() {}
void TFormMain::AddCheckBoxes() {}
void TFormMain::AddCheckBoxes_1() {}
void TFormMain::AddCheckBoxes_2() {}
void TFormMain::clean_previus_buffer() {}
void TFormMain::clean_previus_buffer_1() {}
void TFormMain::clean_previus_buffer_2() {}
void TFormMain::set_checkbox_alignment() {}
void TFormMain::set_checkbox_alignment_1() {}
void TFormMain::set_checkbox_alignment_2() {}
