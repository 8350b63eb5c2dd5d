// A simulated radio on the master side of a pseudo-terminal, for tests, benchmarks and trying the
// programs without a radio. It speaks the channel programmer's write (0x14) and read (0x1E).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace radiosim {

// The radio's memory is kept as its read reply carries it.
namespace memory {
constexpr std::size_t SerialNumber = 0; // 3 bytes
constexpr std::size_t LedBrightness = 3;
constexpr std::size_t Volume = 4;
constexpr std::size_t ChannelCount = 5;
constexpr std::size_t KeyBeep = 6;
constexpr std::size_t SpecialChannelIndex = 7;
constexpr std::size_t IdCode = 8;     // 2 bytes, high byte first
constexpr std::size_t ToneCodes = 10; // 10 bytes
constexpr std::size_t FvCode = 20;
constexpr std::size_t MinVolume = 21;
constexpr std::size_t DcsMode = 22;
constexpr std::size_t FeatureFlags = 23;
constexpr std::size_t ModuleType = 24;
constexpr std::size_t RadioType = 25; // 3 bytes: a write sends it three times
constexpr std::size_t Records = 28;
constexpr std::size_t RecordSize = 18;
constexpr std::size_t HeaderSize = Records;
} // namespace memory

constexpr std::uint8_t WriteCommand = 0x14;
constexpr std::uint8_t ReadCommand = 0x1E;
// One byte at 1200 baud with start and stop bit.
constexpr std::chrono::nanoseconds ByteTime{10'000'000'000 / 1200};

// Faults on request. "Byte k" is the k-th byte the radio sends (1-based, counted since the start or
// the last clearLog()); in the write, byte k is the answer to the k-th byte received.
struct Faults {
    static constexpr std::size_t Never = std::numeric_limits<std::size_t>::max();
    // Sends bytes 1 to k, then nothing more (it still receives and records).
    std::size_t stopAfter = Never;
    // Byte k goes out twice.
    std::size_t answerTwice = Never;
    // Every data reply (the read's) ends after this many bytes; the radio goes on answering.
    std::size_t shortReply = Never;
    // Waits `pause` before sending byte k.
    std::size_t pauseBefore = Never;
    std::chrono::milliseconds pause{0};
    // Closes the line instead of sending byte k + 1, 50 ms after byte k, so that the program has
    // taken byte k by then.
    std::size_t closeAfter = Never;
};

class Radio {
public:
    // The radio's end of the line, for command handlers (they run on the radio's thread).
    class Line {
    public:
        // The next byte from the program. Unwinds the command when the program closes its port, stays
        // silent within a command for longer than the command time-out, or the line closes.
        std::uint8_t receive();
        // One byte to the program, with pacing and faults.
        void send(std::uint8_t byte);
        // A data reply of fixed length; a short-reply fault cuts it.
        void sendReply(std::span<const std::uint8_t> bytes);
        Radio& radio;

    private:
        friend class Radio;
        explicit Line(Radio& r) : radio(r) {}
    };
    using Command = std::function<void(Line&)>;

    struct Options {
        bool paced = false;
        // A command that waits longer than this for its next byte is dropped.
        std::chrono::milliseconds commandTimeout{1000};
    };

    Radio();
    explicit Radio(Options options);
    ~Radio();
    Radio(const Radio&) = delete;
    Radio& operator=(const Radio&) = delete;

    // The pseudo-terminal that the programs open, e.g. /dev/pts/3.
    const std::string& path() const { return path_; }

    // Handles the command byte `byte` from now on (the radio ignores bytes it has no command for).
    void addCommand(std::uint8_t byte, Command command);

    void setPaced(bool paced);
    void setFaults(const Faults& faults);

    // 28 bytes of header, then 18 per channel record, in the order of the read reply.
    std::vector<std::uint8_t> memory() const;
    void setMemory(std::vector<std::uint8_t> bytes);
    // Stores one byte, growing the memory when needed.
    void store(std::size_t offset, std::uint8_t byte);
    // The header with this serial number and no channels.
    static std::vector<std::uint8_t> blankMemory(std::uint8_t serial0 = 0x01, std::uint8_t serial1 = 0xAB,
                                                 std::uint8_t serial2 = 0x0F);

    // Every byte received and sent, in order.
    std::vector<std::uint8_t> received() const;
    std::vector<std::uint8_t> sent() const;
    void clearLog();

    // Waits until the radio has handled every byte the program sent so far and is waiting for more.
    void settle();
    // Hangs up the line: the device vanishes and the program's port sees it fail.
    void closeLine();
    bool lineClosed() const;

private:
    struct Unwind {};

    void run();
    // Waits for a byte; a command that waits goes away when the program closes its port.
    bool waitReadable(bool inCommand);
    std::uint8_t readByte(bool inCommand);
    void writeByte(std::uint8_t byte);
    void hangUp();
    void writeCommand(Line& line);
    void readCommand(Line& line);
    std::size_t inputPending() const;

    Options options_;
    int master_ = -1;
    int wake_ = -1;
    std::string path_;
    std::map<std::uint8_t, Command> commands_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::uint8_t> memory_;
    std::vector<std::uint8_t> received_;
    std::vector<std::uint8_t> sent_;
    std::size_t sentCount_ = 0;
    Faults faults_;
    bool waiting_ = false;
    bool stopping_ = false;
    bool closeRequested_ = false;
    bool closed_ = false;
    std::chrono::steady_clock::time_point rxDone_{};
    std::chrono::steady_clock::time_point txDone_{};

    std::thread thread_;
};

} // namespace radiosim
