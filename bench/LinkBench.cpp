// How close the link comes to the line: a 99-channel write (1808 acknowledged bytes) through the
// channel programmer's link over a pseudo-terminal, against the simulated radio paced at 1200 baud.
// --unpaced shows our side's own cost per byte; --channels N writes N records instead of 99.
#include "BenchOptions.h"
#include "Radio.h"

#include "platform/Exception.h"
#include "radiolink/LinkPort.h"

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

namespace {

// The pauses after empty polls, counted and timed on their way to the real port.
long pauses = 0;
// Time measured around the real calls, not the sum of the requested ms, since a pause may end
// early.
double pausedSeconds = 0;

// Passes each call straight on to the port it owns; pauseForByte alone adds something, its count
// and its time. The totals stand outside the class because the port is built inside the link's
// factory and main keeps no handle to it.
class CountingPort final : public radiolink::ComPort {
public:
    explicit CountingPort(std::unique_ptr<radiolink::ComPort> real) : real_(std::move(real)) {}
    void configure(const radiolink::LineSettings& settings) override { real_->configure(settings); }
    void open(int comNumber) override { real_->open(comNumber); }
    void close() override { real_->close(); }
    bool isOpen() const override { return real_->isOpen(); }
    void sendByte(std::uint8_t byte) override { real_->sendByte(byte); }
    bool byteWaiting() override { return real_->byteWaiting(); }
    std::uint8_t takeByte() override { return real_->takeByte(); }
    void discardReceive() override { real_->discardReceive(); }
    void discardTransmit() override { real_->discardTransmit(); }
    void setRts(bool on) override { real_->setRts(on); }
    void pauseForByte(unsigned ms) override {
        const auto start = std::chrono::steady_clock::now();
        real_->pauseForByte(ms);
        pausedSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++pauses;
    }

private:
    std::unique_ptr<radiolink::ComPort> real_;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The upper limit is 255 because the count has to fit the single byte bytes[3].
    const std::optional<bench::Options> options = bench::parseOptions(argc, argv, "link_bench", 0, 255);
    if (!options) return 2;
    const bool paced = options->paced;
    const int channels = options->channels;

    // With 99 channels this is 26 + 1782 = 1808 bytes. With 0 channels 26 remain, so indexes 0 and
    // 3 below exist for every accepted count.
    std::vector<std::uint8_t> bytes(26 + 18 * channels);
    // The product wraps at 256: i = 7 gives 259, stored as 3. The command and the channel count
    // must be set after this loop, or it would overwrite them.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 37);
    bytes[0] = radiosim::WriteCommand;
    bytes[3] = static_cast<std::uint8_t>(channels);

    radiosim::Radio radio({.paced = paced});
    // Must be set before OpenPort(1), so that port 1 leads to the simulated radio.
    qputenv("COM1", radio.path().c_str());
    try {
        radiolink::ProgrammerLink link(
            [real = radiolink::serialPortFactory()] { return std::make_unique<CountingPort>(real()); });
        link.CreatePort();
        link.OpenPort(1);
        // Both clocks start once the port is open, so the setup is not charged to the transfer.
        const double cpuStart = bench::threadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        // Strictly one byte at a time: the next goes out only after the reply to the last, so each
        // byte costs two byte times on the line.
        for (std::uint8_t byte : bytes) {
            link.SendByte(byte);
            if (!link.WaitReply()) {
                std::fprintf(stderr, "link_bench: the radio did not answer\n");
                return 1;
            }
        }
        // Taken before the queues are discarded and the port is closed, which keeps the shutdown
        // out of the figure.
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double cpu = bench::threadCpuSeconds() - cpuStart;
        link.DiscardQueues();
        link.ClosePort();

        const double n = static_cast<double>(bytes.size());
        // Ten bit times a byte, there and back: 1808 x 20 / 1200 = 30.133 s.
        const double limit = n * 2 * 10 / 1200;
        std::printf("%s, %zu acknowledged bytes (%d channels)\n", paced ? "paced at 1200 baud" : "unpaced",
                    bytes.size(), channels);
        std::printf("wall time        %9.3f s\n", wall);
        std::printf("line limit       %9.3f s   (%zu x 2 x 10 / 1200)\n", limit, bytes.size());
        std::printf("ratio            %9.3f     (goal at most 1.05 when paced)\n", wall / limit);
        std::printf("program CPU      %9.3f s   = %.2f %% of wall (goal under 5 %%)\n", cpu, 100 * cpu / wall);
        std::printf("per byte         %9.3f ms wall, %.1f us CPU\n", 1000 * wall / n, 1e6 * cpu / n);
        std::printf("pauses a byte    %9.2f     of %.3f ms on average (a pause ends when a byte comes in)\n", static_cast<double>(pauses) / n,
                    pauses ? 1000 * pausedSeconds / static_cast<double>(pauses) : 0.0);
        // Without pacing the radio does not hold to the line limit, so the difference would mean
        // nothing.
        if (paced) std::printf("overhead a byte  %9.3f ms over the line\n", 1000 * (wall - limit) / n);
    } catch (const platform::Exception& e) {
        std::fprintf(stderr, "link_bench: %s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
