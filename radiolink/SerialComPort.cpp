/*
 * Drives a serial device through QSerialPort and turns its error state into exceptions.
 * QSerialPort keeps its last error until it is cleared, so sending, receiving, discarding and RTS
 * changes are followed by check, which lets time-outs pass and otherwise closes the port and
 * throws. Errors that must not count are cleared before check can see them. Waiting is done with
 * poll() on the device descriptor, since received bytes may sit in Qt's buffer or still in the
 * kernel.
 */
#include "SerialComPort.h"

#include "platform/Exception.h"

#include <QFileInfo>
#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace radiolink {

QString ComDevice(int comNumber) {
    const QString name = QStringLiteral("COM%1").arg(comNumber);
    // The environment wins over the default; with COM2 unset or empty, number 2 gives /dev/ttyS1.
    const QString device = qEnvironmentVariable(name.toLatin1().constData());
    if (!device.isEmpty()) return device;
    return QStringLiteral("/dev/ttyS%1").arg(comNumber - 1);
}

PortFactory serialPortFactory() {
    return [] { return std::unique_ptr<ComPort>(std::make_unique<SerialComPort>()); };
}

SerialComPort::SerialComPort() = default;

SerialComPort::~SerialComPort() { close(); }

// QSerialPort keeps these values while closed and applies them on opening, so configure may come
// before open. Of the settings, autoOpen, inSize, outSize and logHex are not used here.
void SerialComPort::configure(const LineSettings& settings) {
    // The kernel keeps what does not fit into Qt's buffer, so the receive queue is left unbounded: a
    // bounded one only delays bytes that have already arrived.
    port_.setDataBits(static_cast<QSerialPort::DataBits>(settings.dataBits));
    port_.setParity(settings.parity == Parity::Odd    ? QSerialPort::OddParity
                    : settings.parity == Parity::Even ? QSerialPort::EvenParity
                                                      : QSerialPort::NoParity);
    port_.setStopBits(settings.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    port_.setBaudRate(settings.baud);
    port_.setFlowControl(QSerialPort::NoFlowControl);
}

QString SerialComPort::name() const { return QStringLiteral("COM%1 (%2)").arg(comNumber_).arg(device_); }

void SerialComPort::open(int comNumber) {
    close();
    comNumber_ = comNumber;
    device_ = ComDevice(comNumber);
    const QString& device = device_;
    port_.setPortName(device);
    port_.clearError();
    if (port_.open(QIODevice::ReadWrite)) {
        port_.setDataTerminalReady(true);
        tolerateUnsupported();
        port_.setRequestToSend(true);
        tolerateUnsupported();
        // A port starts with empty queues: nothing sent before it was opened is received.
        port_.clear(QSerialPort::AllDirections);
        port_.clearError();
        return;
    }
    // Taken before clearError, which resets both the code and the text.
    const QSerialPort::SerialPortError error = port_.error();
    const QString detail = port_.errorString();
    port_.clearError();
    QString why;
    // Existence is tested first, then the access rights, so a PermissionError that is left over on
    // a device we may read and write means that it is held elsewhere.
    if (error == QSerialPort::DeviceNotFoundError || !QFileInfo::exists(device)) {
        why = QStringLiteral("no such device");
    } else if (::access(device.toLocal8Bit().constData(), R_OK | W_OK) != 0 && errno == EACCES) {
        why = QStringLiteral("no permission to use the device; add your user to the dialout group "
                             "(sudo adduser $USER dialout) and log in again");
    } else if (error == QSerialPort::PermissionError) {
        why = QStringLiteral("the device is busy: another program holds it");
    } else {
        why = detail;
    }
    throw platform::Exception(QStringLiteral("Cannot open %1: %2").arg(name(), why));
}

void SerialComPort::close() {
    if (port_.isOpen()) port_.close();
    port_.clearError();
}

bool SerialComPort::isOpen() const { return port_.isOpen(); }

void SerialComPort::check(const char* what) {
    const QSerialPort::SerialPortError error = port_.error();
    if (error == QSerialPort::NoError) return;
    if (error == QSerialPort::TimeoutError) {
        // An empty poll, not a failure.
        port_.clearError();
        return;
    }
    // A device that vanished (a hung-up line, an unplugged adapter) shows as a read or resource error.
    const QString detail = error == QSerialPort::ReadError || error == QSerialPort::ResourceError
                               ? QStringLiteral("the device is gone")
                               : port_.errorString();
    // close() clears the error, so detail is built before it; name() still works afterwards
    // because the number and the device are kept.
    close();
    throw platform::Exception(QStringLiteral("%1: %2 failed: %3").arg(name(), QLatin1String(what), detail));
}

void SerialComPort::tolerateUnsupported() {
    if (port_.error() == QSerialPort::UnsupportedOperationError) port_.clearError();
}

void SerialComPort::sendByte(std::uint8_t byte) {
    const char c = static_cast<char>(byte);
    port_.write(&c, 1);
    check("sending");
    // write() only fills Qt's buffer; flush() hands the byte to the device at once, without an
    // event loop.
    port_.flush();
    check("sending");
}

bool SerialComPort::byteWaiting() {
    if (port_.bytesAvailable() > 0) return true;
    // Most polls find nothing: ask the device directly and leave Qt's machinery to the polls that do.
    pollfd device{static_cast<int>(port_.handle()), POLLIN, 0};
    // Zero means that nothing is ready. A hang-up or a failed poll also passes this line, so that
    // the read below can report it through check.
    if (::poll(&device, 1, 0) == 0) return false;
    port_.waitForReadyRead(0);
    check("receiving");
    return port_.bytesAvailable() > 0;
}

void SerialComPort::pauseForByte(unsigned ms) {
    if (!port_.isOpen()) {
        platform::Sleep(ms);
        return;
    }
    pollfd device{static_cast<int>(port_.handle()), POLLIN, 0};
    // poll() returns as soon as a byte arrives; if it fails, for example when a signal interrupts
    // it, the full pause is slept instead.
    if (::poll(&device, 1, static_cast<int>(ms)) < 0) platform::Sleep(ms);
}

std::uint8_t SerialComPort::takeByte() {
    char c = 0;
    port_.getChar(&c);
    check("receiving");
    return static_cast<std::uint8_t>(c);
}

void SerialComPort::discardReceive() {
    port_.clear(QSerialPort::Input);
    check("discarding the receive queue");
}

void SerialComPort::discardTransmit() {
    port_.clear(QSerialPort::Output);
    check("discarding the transmit queue");
}

void SerialComPort::setRts(bool on) {
    port_.setRequestToSend(on);
    // Cleared before check, which would otherwise close the port on a device without modem lines.
    tolerateUnsupported();
    check("setting RTS");
}

} // namespace radiolink
