// Repeater marking panel.
#include "UnitMain.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Rtl.h"

#include <QCheckBox>
#include <algorithm>

using namespace chanprog;

namespace {

const QString NotCheckedText = "Прежде чем производить настройку рентраслятора проверьте введеные данные !!!";
const QString NoNumberText = "Вы не указали номер канала !!!";
const QString NoSuchChannelText = "Такого номера канала нет в таблице !!!";

} // namespace

// A number too long for the field's conversion reaches the error box right at the handler, not through the button.
void TFormMain::setupRepeater() {
    platform::connectHandler(BitBtn2, &QPushButton::clicked, this, &TFormMain::BitBtn2Click);
    platform::connectHandler(BitBtn3, &QPushButton::clicked, this, &TFormMain::BitBtn3Click);
}

void TFormMain::N11Click() {
    if (DataChecked == 0) {
        platform::ShowMessage(NotCheckedText);
        return;
    }
    Panel3->show();
}

void TFormMain::BitBtn3Click() { Panel3->hide(); }

// The displaced frequency is kept per row and marked side, so that a row always gets back its own text
// and marking a marked side again does not save the marker itself.
void TFormMain::BitBtn2Click() {
    DataChecked = 0;
    if (Edit4->text().isEmpty()) {
        platform::ShowMessage(NoNumberText);
        return;
    }
    const auto number = static_cast<std::uint8_t>(platform::StrToInt(Edit4->text()));

    // The records of the last check or radio read: entry j stands for row j + 1.
    int row = 0;
    const int count = std::min<int>(Image.GeneralSettings[ChannelCount], MaxChannels);
    for (int j = 0; j < count && row == 0; ++j)
        if (Image.ChannelRecords[j][ChannelNumber] == number) row = j + 1;
    if (row == 0 || row >= StringGrid1->RowCount()) {
        platform::ShowMessage(NoSuchChannelText);
        return;
    }

    const bool receive = RadioButton1->isChecked();
    const int freeCol = receive ? RxFreqColumn : TxFreqColumn;
    const int markCol = receive ? TxFreqColumn : RxFreqColumn;
    const QStringView freeMarker = receive ? RxRepeaterMarker : TxRepeaterMarker;
    const QStringView marker = receive ? TxRepeaterMarker : RxRepeaterMarker;

    if (StringGrid1->Cells(freeCol, row) == freeMarker) {
        const auto saved = SavedRepeaterFreq.find({row, freeCol});
        StringGrid1->SetCells(freeCol, row, saved == SavedRepeaterFreq.end() ? QString() : saved->second);
        if (saved != SavedRepeaterFreq.end()) SavedRepeaterFreq.erase(saved);
    }
    const QString displaced = StringGrid1->Cells(markCol, row);
    if (displaced != marker) SavedRepeaterFreq[{row, markCol}] = displaced;
    StringGrid1->SetCells(markCol, row, marker.toString());

    // A row of a table hidden by a band choice has no box until the next table.
    if (QCheckBox* scan = checkBox(ScanColumn, row)) scan->setChecked(false);
}
