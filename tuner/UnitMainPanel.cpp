// Front-panel commands, the readings, and the refresh timer.
#include "UnitMain.h"

#include "Readings.h"
#include "platform/Sleep.h"
#include "radiolink/ByteToHex.h"

namespace {
constexpr std::uint8_t DacCommand = 140;
constexpr std::uint8_t DateCommand = 125;
// Each data byte of a reading may keep the line empty for this many polls.
constexpr int DataPollLimit = 200;
constexpr std::size_t SerialAt = 0;
constexpr std::size_t DateAt = 4;
constexpr std::size_t DacAt = 8;

// Gives a control back the enabled state it had, however the scope ends.
class EnabledKept {
public:
    EnabledKept(QWidget* widget, const QWidget* window) : widget_(widget), on_(widget->isEnabledTo(window)) {}
    ~EnabledKept() { widget_->setEnabled(on_); }
    EnabledKept(const EnabledKept&) = delete;
    EnabledKept& operator=(const EnabledKept&) = delete;

private:
    QWidget* widget_;
    bool on_;
};

} // namespace

void TForm1::armRefresh() {
    TimerPhase = 2;
    Timer1.SetEnabled(true);
}

// The next cycle's first tick is due a full interval after its command, whatever tick this one had reached.
void TForm1::stopRefresh() {
    Timer1.SetEnabled(false);
    Timer1.SetInterval(RefreshFirstTickMs);
    TimerPhase = 0;
}

void TForm1::frontPanelCommand(std::uint8_t byte) {
    LinkPort.SendByte(byte);
    platform::Sleep(200);
    armRefresh();
}

void TForm1::BitBtn3Click() { frontPanelCommand(90); }
void TForm1::BitBtn4Click() { frontPanelCommand(95); }
void TForm1::BitBtn6Click() { frontPanelCommand(50); }
void TForm1::BitBtn19Click() { frontPanelCommand(100); }
void TForm1::BitBtn14Click() { frontPanelCommand(105); }
void TForm1::BitBtn16Click() { frontPanelCommand(110); }
void TForm1::BitBtn17Click() { frontPanelCommand(115); }
void TForm1::BitBtn18Click() { frontPanelCommand(120); }
void TForm1::BitBtn20Click() { frontPanelCommand(180); }

// Phase 2 waits one more tick, at 700 ms; phase 3 refreshes the message window and stops the timer.
void TForm1::Timer1Timer() {
    if (TimerPhase == 2) {
        Timer1.SetEnabled(true);
        Timer1.SetInterval(RefreshSecondTickMs);
        TimerPhase = 3;
    } else if (TimerPhase == 3) {
        Timer1.SetEnabled(false);
        Timer1.SetInterval(RefreshFirstTickMs);
        // Greyed while the codes are read, then as they were, also when the reading fails on a line
        // that went away: the console must not lose its front panel to a link error.
        const EnabledKept group(GroupBox1, this);
        const EnabledKept steps(Panel3, this);
        GroupBox1->setEnabled(false);
        Panel3->setEnabled(false);
        ShowDacValues();
    }
}

void TForm1::CheckBox1Click() {
    ShowDacValues();
    Timer1.SetEnabled(true);
}

void TForm1::ShowDacValues() {
    MemoClear();
    if (!CheckBox1->isChecked()) return;
    LinkPort.SendByte(DacCommand);
    platform::Sleep(100);
    const std::span<std::uint8_t, 8> codes(LinkBuffer.data() + DacAt, 8);
    if (!LinkPort.ReceiveBytes(codes, DataPollLimit)) {
        MemoClear();
        MemoAdd("Нет соединения со станцией...");
        BitBtn9->setEnabled(true);
        BitBtn10->setEnabled(false);
        return;
    }
    MemoAddColumns(tuner::DacLines(codes));
}

void TForm1::BitBtn5Click() {
    if (!sendWithReplies({170, 50, 60})) return;
    const std::uint8_t refl = LinkPort.LastReply;
    platform::Sleep(300);
    if (!sendWithReplies({170, 50, 70})) return;
    const std::uint8_t forw = LinkPort.LastReply;
    MemoClear();
    MemoAdd(tuner::ReflForwLine(refl, forw));
    armRefresh();
}

void TForm1::Button1Click() {
    LinkPort.SendByte(DateCommand);
    const std::span<std::uint8_t, 4> date(LinkBuffer.data() + DateAt, 4);
    if (!LinkPort.ReceiveBytes(date, DataPollLimit)) {
        MemoClear();
        MemoAdd("Нет соединения с радиостанцией...");
        return;
    }
    Button1->setText(tuner::DateCaption(date));
}

void TForm1::BitBtn13Click() {
    BitBtn13->setEnabled(false);
    for (std::uint8_t n = 1; n <= 3; ++n) {
        if (!sendWithReplies({80, 0})) return;
        LinkPort.SendByte(n);
        platform::Sleep(10);
        if (!LinkPort.WaitReply()) return;
        LinkBuffer[SerialAt + n - 1] = LinkPort.LastReply;
    }
    BitBtn13->setEnabled(true);
    QString serial;
    for (std::size_t i = 0; i < 3; ++i) serial += radiolink::ByteToHex(LinkBuffer[SerialAt + i]);
    Edit8->setText(serial);
}

// The serial number is not written from here: the button stays disabled.
void TForm1::BitBtn12Click() {}
