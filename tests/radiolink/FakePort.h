// A scripted serial line for link tests: bytes that show up after a counted number of empty polls.
#pragma once

#include "radiolink/ComPort.h"

#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace support {

// The line that every port object of one factory talks on. A test scripts the radio's side here and
// reads back what the link did.
class FakeLine {
public:
    // Queues a byte from the radio: it shows up after emptyPolls polls that find nothing, counted from
    // the moment the byte before it showed up (or from now, when nothing is queued).
    void arrive(std::uint8_t byte, int emptyPolls = 0);
    // Called for every byte sent; the radio's side of an exchange.
    std::function<void(std::uint8_t)> onSend;

    radiolink::PortFactory factory();

    // What the link did, in order: "configure", "open:N", "close", "send:B", "rts:on", "rts:off",
    // "discard:rx", "discard:tx" (B in decimal); a test may add its own entries.
    QStringList log;
    std::vector<std::uint8_t> sent;
    int portsMade = 0;
    int polls = 0;
    int emptyPolls = 0;
    // The state of the port object made last.
    bool open = false;
    bool rts = false;
    bool dtr = false;
    radiolink::LineSettings settings{};

    // Bytes that have shown up and are not taken yet.
    std::deque<std::uint8_t> input;

private:
    friend class FakePort;
    struct Arrival {
        std::uint8_t byte;
        int emptyPolls;
    };
    std::deque<Arrival> script_;
};

} // namespace support
