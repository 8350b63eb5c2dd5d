// The serial port as the link sees it: open, close, one byte out, one byte in, the queues and RTS.
#pragma once

#include "platform/Sleep.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace radiolink {

enum class Parity { None, Odd, Even };

// What CreatePort sets on a port object before it is opened.
struct LineSettings {
    bool autoOpen = true;
    int inSize = 4096;  // receive queue, bytes
    int outSize = 4096; // transmit queue, bytes
    bool logHex = true;
    int dataBits = 8;
    Parity parity = Parity::None;
    int stopBits = 1;
    int baud = 19200;

    bool operator==(const LineSettings&) const = default;
};

// The settings of both programs' line: 1200 8N1, small queues, the port opened only on request.
constexpr LineSettings RadioLine{false, 100, 100, false, 8, Parity::None, 1, 1200};

// One port object. Every operation but open, close and isOpen requires an open port; errors are raised
// as platform::Exception with a text for the user.
class ComPort {
public:
    virtual ~ComPort() = default;

    virtual void configure(const LineSettings& settings) = 0;
    // Opens COM<number> with DTR and RTS on and starts receiving. Closes first when open.
    virtual void open(int comNumber) = 0;
    // Releases the device; a closed port stays closed.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // Hands one byte to the transmit side; waits for nothing.
    virtual void sendByte(std::uint8_t byte) = 0;
    // Whether a received byte is waiting; never waits itself.
    virtual bool byteWaiting() = 0;
    // Takes the oldest received byte; only after byteWaiting() said yes.
    virtual std::uint8_t takeByte() = 0;
    virtual void discardReceive() = 0;
    virtual void discardTransmit() = 0;
    virtual void setRts(bool on) = 0;
    // The pause after an empty poll. A port may end it early when a byte comes in: the next poll then finds
    // the byte at once, and a radio that stays silent still waits the whole pause.
    virtual void pauseForByte(unsigned ms) { platform::Sleep(ms); }
};

using PortFactory = std::function<std::unique_ptr<ComPort>()>;

// Makes the real port over the serial device.
PortFactory serialPortFactory();

} // namespace radiolink
