/*
 * Stands in for a serial port, so that link code runs against a script instead of a device. The
 * factory of a FakeLine makes port objects that all work on that one line, record their calls in
 * its log and take their bytes from its script. Polling drives the script: no byte shows up unless
 * the link asks for it.
 */
#include "FakePort.h"

#include "platform/Exception.h"

#include <memory>

namespace support {

class FakePort final : public radiolink::ComPort {
public:
    FakePort(FakeLine& line, int id) : line_(line), id_(id) {}
    ~FakePort() override {
        if (open_) close();
    }

    void configure(const radiolink::LineSettings& settings) override {
        if (current()) line_.settings = settings;
        line_.log << "configure";
    }
    void open(int comNumber) override {
        if (open_) close();
        open_ = true;
        setOwn(true, true);
        line_.log << QStringLiteral("open:%1").arg(comNumber);
    }
    void close() override {
        open_ = false;
        if (current()) line_.open = false;
        line_.log << "close";
    }
    bool isOpen() const override { return open_; }
    void sendByte(std::uint8_t byte) override {
        requireOpen();
        line_.sent.push_back(byte);
        line_.log << QStringLiteral("send:%1").arg(byte);
        if (line_.onSend) line_.onSend(byte);
    }
    // After arrive(b, 2) two polls find nothing and count the 2 down to 0, and the third moves the
    // byte to the input and reports it. While a byte waits in the input, the countdown of the next
    // one stands still.
    bool byteWaiting() override {
        requireOpen();
        ++line_.polls;
        if (!line_.input.empty()) return true;
        auto& script = line_.script_;
        if (!script.empty() && script.front().emptyPolls == 0) {
            line_.input.push_back(script.front().byte);
            script.pop_front();
            return true;
        }
        if (!script.empty()) --script.front().emptyPolls;
        ++line_.emptyPolls;
        return false;
    }
    std::uint8_t takeByte() override {
        requireOpen();
        if (line_.input.empty()) throw platform::Exception("FakePort: take without a waiting byte");
        std::uint8_t byte = line_.input.front();
        line_.input.pop_front();
        return byte;
    }
    void discardReceive() override {
        requireOpen();
        line_.input.clear();
        line_.log << "discard:rx";
    }
    void discardTransmit() override {
        requireOpen();
        line_.log << "discard:tx";
    }
    void setRts(bool on) override {
        requireOpen();
        setOwn(dtr_, on);
        line_.log << (on ? "rts:on" : "rts:off");
    }

private:
    // A port replaced by a newer one still logs its close, but must not overwrite the state that
    // now describes its successor.
    bool current() const { return id_ == line_.portsMade; }
    void setOwn(bool dtr, bool rts) {
        dtr_ = dtr;
        if (!current()) return;
        line_.open = open_;
        line_.dtr = dtr;
        line_.rts = rts;
    }
    void requireOpen() const {
        if (!open_) throw platform::Exception("FakePort: not open");
    }

    FakeLine& line_;
    int id_;
    bool open_ = false;
    bool dtr_ = false;
};

void FakeLine::arrive(std::uint8_t byte, int emptyPolls) { script_.push_back({byte, emptyPolls}); }

radiolink::PortFactory FakeLine::factory() {
    // The lambda keeps a pointer to this line and each port a reference to it, so the line must
    // outlive both.
    return [this] {
        ++portsMade;
        open = rts = dtr = false;
        return std::unique_ptr<radiolink::ComPort>(std::make_unique<FakePort>(*this, portsMade));
    };
}

} // namespace support
