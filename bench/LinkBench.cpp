// How close the link comes to the line: a 99-channel write (1808 acknowledged bytes) through the
// channel programmer's link over a pseudo-terminal, against the simulated radio paced at 1200 baud.
// --unpaced shows our side's own cost per byte; --channels N writes N records instead of 99.
#include "Radio.h"

#include "platform/Exception.h"
#include "platform/Sleep.h"
#include "radiolink/LinkPort.h"

#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The pauses after empty polls, counted and timed on their way to the real sleep.
long pauses = 0;
double pausedSeconds = 0;

void countPause(unsigned ms) {
    const auto start = std::chrono::steady_clock::now();
    QThread::msleep(ms);
    pausedSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++pauses;
}

int usage() {
    std::fprintf(stderr, "usage: link_bench [--unpaced] [--channels N]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bool paced = true;
    int channels = 99;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--unpaced") == 0) {
            paced = false;
        } else if (std::strcmp(argv[i], "--channels") == 0 && i + 1 < argc) {
            channels = std::atoi(argv[++i]);
            if (channels < 0 || channels > 255) return usage();
        } else {
            return usage();
        }
    }

    std::vector<std::uint8_t> bytes(26 + 18 * channels);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 37);
    bytes[0] = radiosim::WriteCommand;
    bytes[3] = static_cast<std::uint8_t>(channels);

    radiosim::Radio radio({.paced = paced});
    platform::setSleepHandler(countPause);
    qputenv("COM1", radio.path().c_str());
    try {
        radiolink::ProgrammerLink link;
        link.CreatePort();
        link.OpenPort(1);
        const double cpuStart = threadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        for (std::uint8_t byte : bytes) {
            link.SendByte(byte);
            if (!link.WaitReply()) {
                std::fprintf(stderr, "link_bench: the radio did not answer\n");
                return 1;
            }
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double cpu = threadCpuSeconds() - cpuStart;
        link.DiscardQueues();
        link.ClosePort();

        const double n = static_cast<double>(bytes.size());
        const double limit = n * 2 * 10 / 1200;
        std::printf("%s, %zu acknowledged bytes (%d channels)\n", paced ? "paced at 1200 baud" : "unpaced",
                    bytes.size(), channels);
        std::printf("wall time        %9.3f s\n", wall);
        std::printf("line limit       %9.3f s   (%zu x 2 x 10 / 1200)\n", limit, bytes.size());
        std::printf("ratio            %9.3f     (goal at most 1.05 when paced)\n", wall / limit);
        std::printf("program CPU      %9.3f s   = %.2f %% of wall (goal under 5 %%)\n", cpu, 100 * cpu / wall);
        std::printf("per byte         %9.3f ms wall, %.1f us CPU\n", 1000 * wall / n, 1e6 * cpu / n);
        std::printf("pauses a byte    %9.2f     of %.3f ms on average\n", static_cast<double>(pauses) / n,
                    pauses ? 1000 * pausedSeconds / static_cast<double>(pauses) : 0.0);
        if (paced) std::printf("overhead a byte  %9.3f ms over the line\n", 1000 * (wall - limit) / n);
    } catch (const platform::Exception& e) {
        std::fprintf(stderr, "link_bench: %s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
