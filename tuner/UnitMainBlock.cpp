// Block write and read, the last-write file and the number series.
#include "UnitMain.h"

#include "platform/Dialogs.h"
#include "platform/Sleep.h"
#include "tuner/OprosFile.h"
#include "tuner/ParamBlock.h"
#include "tuner/ParamExchange.h"

#include <algorithm>

namespace {

// The block write of the whole block; true when all 35 answers came.
bool writeBlock(TForm1& form) {
    const std::vector<std::uint8_t> bytes = tuner::BlockWrite(form.ParamBlock);
    return tuner::SendAcknowledged(form.LinkPort, bytes) == bytes.size();
}

} // namespace

void TForm1::BitBtn1Click() {
    // A field that is no number ends the handler here, before anything is sent: the button stays on for
    // the next try.
    ReadParamsFromForm();
    BitBtn1->setEnabled(false);
    // A missing answer leaves the button disabled until the next connect, and the file as it was.
    if (!writeBlock(*this)) return;
    BitBtn1->setEnabled(true);
    FilePath = tuner::OprosFilePath();
    tuner::WriteOprosFile(FilePath, ParamBlock);
}

void TForm1::BitBtn2Click() {
    BitBtn2->setEnabled(false);
    // A stale byte, such as the answer to a front-panel command, would otherwise be taken as data.
    LinkPort.DiscardQueues();
    LinkPort.SendByte(tuner::ReadAllCommand);
    // The block is taken only from a read that completes, station type included: the window shows the
    // block, and the report writes it as the radio's calibration.
    tuner::ParamValues values{};
    if (!LinkPort.ReceiveBytes(values, tuner::ReadAllPollLimit)) {
        BitBtn2->setText("Нет чтения");
        return;
    }
    platform::Sleep(200);
    if (tuner::SendAcknowledged(LinkPort, tuner::StationTypeQuery) < tuner::StationTypeQuery.size()) return;
    if (!LinkPort.WaitReply()) return;
    std::ranges::copy(values, ParamBlock.begin());
    const int stationType = LinkPort.LastReply;
    ComboBox1->setCurrentIndex(stationType < ComboBox1->count() ? stationType : -1);
    ShowParams();
    enableRead();
}

void TForm1::enableRead() {
    BitBtn2->setText("Чтение");
    BitBtn2->setEnabled(true);
}

void TForm1::BitBtn15Click() {
    if (SelectedCol < 1) return;
    for (int row = 1; row <= tuner::GridParamRows; ++row) StringGrid1->SetCells(SelectedCol, row, Edit7->text());
    // As in "Запись": a text that is no number ends it with the button on.
    ReadParamsFromForm();
    BitBtn15->setEnabled(false);
    if (!writeBlock(*this)) return;
    BitBtn15->setEnabled(true);
    Timer1.SetEnabled(true);
}

void TForm1::BitBtn21Click() {
    FilePath = tuner::OprosFilePath();
    // As the block read: a file that fails part way changes nothing.
    tuner::ParamValues values{};
    tuner::ReadOprosFile(FilePath, values);
    std::ranges::copy(values, ParamBlock.begin());
    ShowParams();
}

void TForm1::BitBtn23Click() {
    const QString series = Edit20->text();
    if (series.size() != tuner::NumberSeriesLength) {
        platform::ShowMessage("Вы ввели не все цифры");
        return;
    }
    // A group that does not convert ends it here with the block as it was.
    std::ranges::copy(tuner::ReadNumberSeries(series), ParamBlock.begin());
    ShowParams();
}
