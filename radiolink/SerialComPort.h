// The real port: a serial device (COM1 and COM2 are named by $COM1 and $COM2) over QSerialPort.
#pragma once

#include "radiolink/ComPort.h"

#include <QSerialPort>
#include <QString>

namespace radiolink {

// The device of COM<number>: $COM<number>, by default /dev/ttyS<number - 1>.
QString ComDevice(int comNumber);

class SerialComPort final : public ComPort {
public:
    SerialComPort();
    ~SerialComPort() override;

    void configure(const LineSettings& settings) override;
    void open(int comNumber) override;
    void close() override;
    bool isOpen() const override;
    void sendByte(std::uint8_t byte) override;
    bool byteWaiting() override;
    std::uint8_t takeByte() override;
    void discardReceive() override;
    void discardTransmit() override;
    void setRts(bool on) override;
    void pauseForByte(unsigned ms) override;

private:
    // A failure of the device closes the port and raises its error.
    void check(const char* what);
    // Modem lines do not exist on every device (a pseudo-terminal has none): their absence is no fault.
    void tolerateUnsupported();
    QString name() const;

    QSerialPort port_;
    int comNumber_ = 0;
    QString device_;
};

} // namespace radiolink
