// Connecting to the radio and disconnecting, and the controls a connection enables.
#include "UnitMain.h"

#include "platform/Application.h"
#include "platform/Sleep.h"

namespace {
constexpr std::uint8_t ConnectCommand = 250;
constexpr std::uint8_t DisconnectCommand = 200;
// The connect reply may keep the line empty for this many polls; the next empty one gives up.
constexpr int ConnectPollLimit = 350;
} // namespace

void TForm1::BitBtn9Click() {
    // A refresh still due would otherwise run inside the error box of a port that fails to open, and send
    // on that port.
    stopRefresh();
    LinkPort.CreatePort();
    LinkPort.OpenPort(PortNumber);
    LinkPort.SendByte(ConnectCommand);
    std::uint8_t reply = 0;
    if (!LinkPort.ReceiveBytes(std::span(&reply, 1), ConnectPollLimit)) {
        MemoClear();
        MemoAdd("Нет соединения со станцией...");
        return;
    }
    BitBtn9->setEnabled(false);
    BitBtn10->setEnabled(true);
    MemoClear();
    MemoAdd("Связь установлена");
    MemoAdd("Не забудьте выбрать Параметр");
    MemoAdd("Диапазон всех вводимых значений: 0...255");
    EnableControls();
    TimerPhase = 3;
}

void TForm1::BitBtn10Click() {
    // No refresh of a console without a connection: a tick would send 140 on the closed port.
    stopRefresh();
    DisableControls();
    // A port that closed itself when its device vanished gets nothing; a device that vanishes on this
    // last byte shows its error, and the disconnect still ends with "Подключиться" back.
    platform::Application::guard([this] {
        if (LinkPort.Open()) LinkPort.SendByte(DisconnectCommand);
    });
    platform::Sleep(100);
    Button1->setText("Дата Процессора");
    MemoClear();
    MemoAdd("Связь со станцией разорвана...");
    MemoAdd("Если хотите продолжить работу со станцией незабудьте Подключиться");
    LinkPort.ClosePort();
    BitBtn9->setEnabled(true);
    BitBtn10->setEnabled(false);
    BitBtn2->setEnabled(false);
    BitBtn2->setText("Чтение");
}

void TForm1::EnableControls() {
    for (QWidget* w : std::initializer_list<QWidget*>{Panel1, Panel3, Panel4, Panel5, GroupBox1, BitBtn1})
        w->setEnabled(true);
    enableRead();
    // A failed reading or row rewrite leaves its own button off; a new connection gives it back.
    BitBtn13->setEnabled(true);
    BitBtn15->setEnabled(true);
}

void TForm1::DisableControls() {
    for (QWidget* w : std::initializer_list<QWidget*>{Panel1, Panel3, Panel4, Panel5, GroupBox1, BitBtn1, BitBtn2})
        w->setEnabled(false);
}
