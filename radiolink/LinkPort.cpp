/*
 * Builds counted waits out of single port operations: data goes out byte by byte through SendByte,
 * and each wait for data ends up in pollByte, which counts the empty polls. Sending, polling and
 * discarding pass through openPort, so a missing or closed port raises an exception before the
 * port object is touched. CreatePort settles the port object and OpenPort the device; the two
 * subclasses differ in what they do when a reply does not come.
 */
#include "LinkPort.h"

#include "platform/Dialogs.h"
#include "platform/Exception.h"

namespace radiolink {

LinkPort::LinkPort(Lifetime lifetime, PortFactory factory) : lifetime_(lifetime), factory_(std::move(factory)) {}

LinkPort::~LinkPort() = default;

void LinkPort::CreatePort() {
    if (lifetime_ == Lifetime::PerTransfer || !port_) port_ = factory_();
    port_->configure(RadioLine);
}

void LinkPort::OpenPort(int comNumber) {
    if (!port_) CreatePort();
    if (port_->isOpen()) port_->close();
    // Stored before the open, so that after a failed open the exception from openPort still names
    // the port that was asked for.
    comNumber_ = comNumber;
    port_->open(comNumber);
}

ComPort& LinkPort::openPort() {
    if (!port_ || !port_->isOpen()) {
        throw platform::Exception(comNumber_ ? QStringLiteral("COM%1 is not open").arg(comNumber_)
                                             : QStringLiteral("The serial port is not open"));
    }
    return *port_;
}

void LinkPort::SendByte(std::uint8_t byte) { openPort().sendByte(byte); }

bool LinkPort::pollByte(std::uint8_t& byte, int emptyPollsAllowed) {
    for (int counter = emptyPollsAllowed;;) {
        ComPort& port = openPort();
        if (port.byteWaiting()) {
            byte = port.takeByte();
            return true;
        }
        port.pauseForByte(1);
        // With emptyPollsAllowed 200 the counter is 0 after the 200th empty poll and -1 after the
        // 201st, which fails; a limit of 0 fails on the first.
        if (--counter < 0) return false;
    }
}

bool LinkPort::ReceiveBytes(std::span<std::uint8_t> places, int pollLimit) {
    return ReceiveBytes(places.size(), [&](std::size_t i, std::uint8_t b) { places[i] = b; }, pollLimit);
}

bool LinkPort::ReceiveBytes(std::size_t count, const std::function<void(std::size_t, std::uint8_t)>& store,
                            int pollLimit) {
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t byte = 0;
        if (!pollByte(byte, pollLimit)) return false;
        store(i, byte);
    }
    return true;
}

void LinkPort::DiscardQueues() {
    ComPort& port = openPort();
    port.discardReceive();
    port.discardTransmit();
}

void LinkPort::ClosePort() {
    if (port_ && port_->isOpen()) port_->close();
}

bool LinkPort::Open() const { return port_ && port_->isOpen(); }

ProgrammerLink::ProgrammerLink(PortFactory factory) : LinkPort(Lifetime::PerTransfer, std::move(factory)) {}

bool ProgrammerLink::WaitReply() {
    std::uint8_t ignored = 0;
    if (pollByte(ignored, ReplyPollLimit)) return true;
    // RTS goes off first, because openPort would throw once the port is closed.
    openPort().setRts(false);
    if (onReplyLost) onReplyLost();
    ClosePort();
    return false;
}

const QString TunerLink::ReplyLostText = QStringLiteral("Связь со станцией прервалась. Предыдущая команда не выполнена.");

TunerLink::TunerLink(PortFactory factory) : LinkPort(Lifetime::Kept, std::move(factory)) {}

bool TunerLink::WaitReply() {
    // Cleared before polling, so that an exception from the port leaves no earlier success
    // standing.
    ReplyReceived = false;
    std::uint8_t reply = 0;
    // The counter runs from 250 and fails at zero, one poll sooner than the other waits.
    if (pollByte(reply, ReplyPollCount - 1)) {
        LastReply = reply;
        ReplyReceived = true;
    } else {
        platform::ShowMessage(ReplyLostText);
    }
    return ReplyReceived;
}

} // namespace radiolink
