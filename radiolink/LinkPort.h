// The serial link of both programs: the port object, the line, single bytes out, counted waits in.
#pragma once

#include "radiolink/ComPort.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace radiolink {

// Every wait polls the port; an empty poll pauses 1 ms (platform::Sleep) and counts, a poll that finds
// a byte does not pause. Nothing is taken beyond what a wait counts: a surplus byte stays for the next.
class LinkPort {
public:
    // PerTransfer: every CreatePort makes a new port object. Kept: the first one stays for the run.
    enum class Lifetime { PerTransfer, Kept };

    explicit LinkPort(Lifetime lifetime, PortFactory factory = serialPortFactory());
    virtual ~LinkPort();
    LinkPort(const LinkPort&) = delete;
    LinkPort& operator=(const LinkPort&) = delete;

    // Makes the port object as the lifetime says and sets the line settings; an open port stays open.
    void CreatePort();
    // Closes the port if open, then opens COM1 or COM2.
    void OpenPort(int comNumber);
    void SendByte(std::uint8_t byte);
    // Takes places.size() bytes in arrival order. Each byte may keep the port empty for pollLimit
    // polls; the next empty poll is a time-out, after which the places from the missing byte on keep
    // what they held.
    [[nodiscard]] bool ReceiveBytes(std::span<std::uint8_t> places, int pollLimit);
    // The same, handing byte i to store(i, byte) as soon as it is taken.
    [[nodiscard]] bool ReceiveBytes(std::size_t count, const std::function<void(std::size_t, std::uint8_t)>& store,
                                    int pollLimit);
    // The receive queue, then the transmit queue.
    void DiscardQueues();
    // Closes the port if open; a closed port stays closed.
    void ClosePort();

    bool Open() const;
    int ComNumber() const { return comNumber_; }
    // The current port object, or nullptr before the first CreatePort.
    ComPort* port() const { return port_.get(); }

protected:
    // Polls for one byte; fails on empty poll number emptyPollsAllowed + 1, after its pause.
    bool pollByte(std::uint8_t& byte, int emptyPollsAllowed);
    ComPort& openPort();

private:
    Lifetime lifetime_;
    PortFactory factory_;
    std::unique_ptr<ComPort> port_;
    int comNumber_ = 0;
};

// The channel programmer's link: a new port for every transfer, and a reply wait that ends the
// transfer when the radio stays silent.
class ProgrammerLink : public LinkPort {
public:
    static constexpr int ReplyPollLimit = 200;

    explicit ProgrammerLink(PortFactory factory = serialPortFactory());

    // The transfer window's part of a lost answer; runs after RTS went off and before the port closes.
    std::function<void()> onReplyLost;

    // One answer byte, its value unused. On the 201st empty poll: RTS off, onReplyLost, port closed,
    // and false.
    [[nodiscard]] bool WaitReply();
};

// The tuning console's link: one port object for the whole run, and a reply wait that keeps the answer.
class TunerLink : public LinkPort {
public:
    static constexpr int ReplyPollCount = 250;
    // Shown once when a reply wait gives up.
    static const QString ReplyLostText;

    explicit TunerLink(PortFactory factory = serialPortFactory());

    bool ReplyReceived = false;
    std::uint8_t LastReply = 0;

    // One answer byte into LastReply. On the 250th empty poll the message box, LastReply kept, the port
    // left open. Gives ReplyReceived.
    bool WaitReply();
};

// Sends each byte alone, each followed by the link's reply wait; stops at the first answer that does not
// come. Gives the number of answers that came.
template <class Link> std::size_t SendAcknowledged(Link& link, std::span<const std::uint8_t> bytes) {
    std::size_t answered = 0;
    for (std::uint8_t byte : bytes) {
        link.SendByte(byte);
        if (!link.WaitReply()) break;
        ++answered;
    }
    return answered;
}

} // namespace radiolink
