/*
 * Plays a radio on the master side of a pseudo-terminal, so that a program can open the other side
 * like a serial port. A thread of its own reads a command byte, looks up its handler and runs it;
 * the handler talks through a Line, which also applies the configured faults. Tests change and
 * read the shared state from their own threads under one mutex, and an eventfd wakes the radio
 * thread out of its poll. When a command cannot go on, an Unwind exception carries the thread from
 * any depth back to the main loop, which waits for the next command or ends.
 */
#include "Radio.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <system_error>
#include <unistd.h>

namespace radiosim {

using Clock = std::chrono::steady_clock;

namespace {

// Reads errno, so it has to be called right after the failing call, before anything else can
// change the value.
[[noreturn]] void fail(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

// Where byte `pos` (1-based, the command being byte 1) of a write goes in the memory.
std::size_t writeOffset(std::size_t pos) {
    using namespace memory;
    // Each test relies on the ones above having returned. The position must be at least 2, since
    // the command byte itself is not stored and 1 would wrap below zero.
    if (pos <= 6) return LedBrightness + (pos - 2); // brightness, volume, count, key beep, special channel
    if (pos <= 16) return ToneCodes + (pos - 7);
    // The order on the line is not the order in memory: positions 17 and 18 follow the tone codes
    // on the line but are stored in front of them.
    if (pos <= 18) return IdCode + (pos - 17);
    if (pos <= 22) return FvCode + (pos - 19); // ФВ, minimum volume, DCS mode, feature flags
    if (pos == 23) return ModuleType;
    if (pos <= 26) return RadioType + (pos - 24);
    return Records + (pos - 27);
}

} // namespace

Radio::Radio() : Radio(Options{}) {}

Radio::Radio(Options options) : options_(options), memory_(blankMemory()) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) fail("posix_openpt");
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) fail("unlockpt");
    char name[128];
    if (::ptsname_r(master_, name, sizeof name) != 0) fail("ptsname_r");
    path_ = name;
    wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake_ < 0) fail("eventfd");
    addCommand(WriteCommand, [this](Line& line) { writeCommand(line); });
    addCommand(ReadCommand, [this](Line& line) { readCommand(line); });
    // Started last, because the thread uses the descriptors and the command table at once.
    thread_ = std::thread([this] { run(); });
}

Radio::~Radio() {
    {
        std::lock_guard lock(mutex_);
        // Set before the wake-up, so that the woken thread sees it. The descriptors are closed
        // only after the join, when no poll can be using them.
        stopping_ = true;
    }
    const std::uint64_t one = 1;
    (void)!::write(wake_, &one, sizeof one);
    thread_.join();
    if (master_ >= 0) ::close(master_);
    ::close(wake_);
}

void Radio::addCommand(std::uint8_t byte, Command command) {
    std::lock_guard lock(mutex_);
    commands_[byte] = std::move(command);
}

void Radio::setPaced(bool paced) {
    std::lock_guard lock(mutex_);
    options_.paced = paced;
}

// Fault positions count the bytes sent since construction or the last clearLog. Setting new faults
// does not restart that count.
void Radio::setFaults(const Faults& faults) {
    std::lock_guard lock(mutex_);
    faults_ = faults;
}

std::vector<std::uint8_t> Radio::memory() const {
    std::lock_guard lock(mutex_);
    return memory_;
}

void Radio::setMemory(std::vector<std::uint8_t> bytes) {
    std::lock_guard lock(mutex_);
    memory_ = std::move(bytes);
}

void Radio::store(std::size_t offset, std::uint8_t byte) {
    std::lock_guard lock(mutex_);
    // Grows the memory with zeros as a write goes past its end, but never shrinks it.
    if (memory_.size() <= offset) memory_.resize(offset + 1, 0);
    memory_[offset] = byte;
}

std::vector<std::uint8_t> Radio::blankMemory(std::uint8_t serial0, std::uint8_t serial1, std::uint8_t serial2) {
    std::vector<std::uint8_t> bytes(memory::HeaderSize, 0);
    bytes[memory::SerialNumber] = serial0;
    bytes[memory::SerialNumber + 1] = serial1;
    bytes[memory::SerialNumber + 2] = serial2;
    return bytes;
}

std::vector<std::uint8_t> Radio::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::vector<std::uint8_t> Radio::sent() const {
    std::lock_guard lock(mutex_);
    return sent_;
}

void Radio::clearLog() {
    std::lock_guard lock(mutex_);
    received_.clear();
    sent_.clear();
    sentCount_ = 0;
}

// Takes no lock, because settle calls it with the mutex held. A closed or failing line counts as
// having nothing pending.
std::size_t Radio::inputPending() const {
    int pending = 0;
    if (master_ < 0 || ::ioctl(master_, FIONREAD, &pending) != 0) return 0;
    return static_cast<std::size_t>(pending);
}

void Radio::settle() {
    // A byte written on the program's side reaches this side a moment later, so the radio counts as
    // settled only once it has been waiting with nothing to read for a while.
    constexpr auto Quiet = std::chrono::milliseconds(20);
    // Bounds the wait: after ten seconds the function returns even if the line never became quiet.
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    std::unique_lock lock(mutex_);
    auto quietSince = Clock::now();
    bool quiet = false;
    while (Clock::now() < deadline) {
        if (closed_) return;
        if (waiting_ && inputPending() == 0) {
            if (!quiet) quietSince = Clock::now();
            quiet = true;
            if (Clock::now() - quietSince >= Quiet) return;
        } else {
            quiet = false;
        }
        // Waiting releases the mutex, without which the radio thread could not go on.
        changed_.wait_for(lock, std::chrono::milliseconds(1));
    }
}

void Radio::closeLine() {
    std::unique_lock lock(mutex_);
    if (closed_) return;
    // Only asks for the hang-up. The radio thread closes the descriptor itself, so it does not
    // vanish under a running poll, and the wait below lasts until that is done.
    closeRequested_ = true;
    const std::uint64_t one = 1;
    (void)!::write(wake_, &one, sizeof one);
    changed_.wait(lock, [this] { return closed_; });
}

bool Radio::lineClosed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

// Locks the mutex itself, so a caller must have released it.
void Radio::hangUp() {
    std::lock_guard lock(mutex_);
    if (master_ >= 0) ::close(master_);
    master_ = -1;
    closed_ = true;
    waiting_ = false;
    changed_.notify_all();
}

// Returns only when a byte can be read; a stop, a hang-up or a timeout leaves by Unwind. The
// deadline is set anew on each call, so it limits the wait for one byte, not for the whole
// command. Between commands, or with a commandTimeout of zero, there is no limit.
bool Radio::waitReadable(bool inCommand) {
    const auto deadline = Clock::now() + options_.commandTimeout;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            if (stopping_) throw Unwind{};
            if (closeRequested_) {
                lock.unlock();
                hangUp();
                throw Unwind{};
            }
            waiting_ = true;
            changed_.notify_all();
        }
        int timeout = -1;
        if (inCommand && options_.commandTimeout.count() > 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) break;
            timeout = static_cast<int>(left.count());
        }
        pollfd fds[2] = {{master_, POLLIN, 0}, {wake_, POLLIN, 0}};
        const int n = ::poll(fds, 2, timeout);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail("poll");
        if (n == 0) break;
        // Empties the counter, or the next poll would return at once, and goes back to the top,
        // where the flags are checked.
        if (fds[1].revents & POLLIN) {
            std::uint64_t count = 0;
            (void)!::read(wake_, &count, sizeof count);
            continue;
        }
        // Tested before the hang-up, so bytes the program wrote just before closing its port are
        // still read.
        if (fds[0].revents & POLLIN) {
            std::lock_guard lock(mutex_);
            waiting_ = false;
            return true;
        }
        if (fds[0].revents & POLLHUP) {
            // The program has no port open: a command it left unfinished goes away.
            if (inCommand) break;
            // While no program has the port open, poll reports the hang-up at once each time; this
            // short wait keeps the loop from spinning.
            std::unique_lock lock(mutex_);
            changed_.wait_for(lock, std::chrono::milliseconds(2), [this] { return stopping_ || closeRequested_; });
        }
    }
    std::lock_guard lock(mutex_);
    waiting_ = false;
    throw Unwind{};
}

std::uint8_t Radio::readByte(bool inCommand) {
    for (;;) {
        waitReadable(inCommand);
        std::uint8_t byte = 0;
        const ssize_t n = ::read(master_, &byte, 1);
        if (n == 1) {
            bool paced = false;
            {
                std::lock_guard lock(mutex_);
                received_.push_back(byte);
                paced = options_.paced;
            }
            if (paced) {
                // The byte has taken a byte time on the line since the program sent it.
                rxDone_ = std::max(Clock::now(), rxDone_) + ByteTime;
                // Counting from the later of now and the previous arrival keeps bytes that came in
                // one burst a full byte time apart.
                std::this_thread::sleep_until(rxDone_);
            }
            return byte;
        }
        // EIO is how Linux reports that the other side is closed. Between commands that is normal,
        // so the loop just waits again.
        if (n < 0 && errno != EINTR && errno != EAGAIN && errno != EIO) fail("read");
        if (n < 0 && errno == EIO && inCommand) throw Unwind{}; // the program closed its port
    }
}

void Radio::writeByte(std::uint8_t byte) {
    bool paced = false;
    {
        std::lock_guard lock(mutex_);
        paced = options_.paced;
    }
    if (paced) {
        // From the moment the byte it answers was in, not from when this thread woke up after it.
        txDone_ = std::max(rxDone_, txDone_) + ByteTime;
        std::this_thread::sleep_until(txDone_);
    }
    // A byte to a program that has closed its port is lost, as on a real line.
    (void)!::write(master_, &byte, 1);
    std::lock_guard lock(mutex_);
    // Logged even if the write failed, so the log tells what the radio sent, not what the program
    // received.
    sent_.push_back(byte);
}

std::uint8_t Radio::Line::receive() { return radio.readByte(true); }

void Radio::Line::send(std::uint8_t byte) {
    Faults faults;
    std::size_t k = 0;
    {
        std::lock_guard lock(radio.mutex_);
        // Numbers the bytes from 1 and counts those that a fault holds back too. With closeAfter =
        // 3, bytes 1 to 3 go out and the fourth hangs up.
        k = ++radio.sentCount_;
        faults = radio.faults_;
    }
    if (k > faults.closeAfter) {
        // A hang-up loses what the program has not taken yet: give it a moment for byte k.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        radio.hangUp();
        throw Unwind{};
    }
    // Dropped silently: the handler carries on and waits for the program's next byte, as if the
    // answer had been sent.
    if (k > faults.stopAfter) return;
    if (k == faults.pauseBefore) {
        std::unique_lock lock(radio.mutex_);
        if (radio.changed_.wait_for(lock, faults.pause, [this] { return radio.stopping_; })) throw Unwind{};
        radio.txDone_ = std::max(radio.txDone_, Clock::now());
    }
    radio.writeByte(byte);
    // The repeated byte does not raise the count, so the positions of other faults stay the same.
    if (k == faults.answerTwice) radio.writeByte(byte);
}

void Radio::Line::sendReply(std::span<const std::uint8_t> bytes) {
    std::size_t length = 0;
    {
        std::lock_guard lock(radio.mutex_);
        length = std::min(bytes.size(), radio.faults_.shortReply);
    }
    for (std::size_t i = 0; i < length; ++i) send(bytes[i]);
}

void Radio::run() {
    Line line(*this);
    for (;;) {
        try {
            const std::uint8_t byte = readByte(false);
            // The handler is copied under the lock but run without it, because it locks the mutex
            // again through store and send. A byte with no handler is ignored.
            Command command;
            {
                std::lock_guard lock(mutex_);
                if (auto it = commands_.find(byte); it != commands_.end()) command = it->second;
            }
            if (command) command(line);
        } catch (const Unwind&) {
        }
        std::lock_guard lock(mutex_);
        if (stopping_ || closed_) return;
    }
}

// 0x14: every byte is answered (with itself); the fourth gives the number of channel records.
void Radio::writeCommand(Line& line) {
    line.send(WriteCommand);
    std::size_t total = 26;
    for (std::size_t pos = 2; pos <= total; ++pos) {
        const std::uint8_t byte = line.receive();
        // Stored before the answer goes out, so a program that has seen the answer finds the byte
        // in memory.
        store(writeOffset(pos), byte);
        // The length is known only from here on: 2 records give 26 + 18 * 2 = 62 bytes, and 0
        // records leave 26.
        if (pos == 4) total = 26 + memory::RecordSize * byte;
        line.send(byte);
    }
}

// 0x1E: the memory as it stands, 28 + 18 n bytes without handshake.
void Radio::readCommand(Line& line) {
    std::vector<std::uint8_t> reply = memory();
    // Makes sure the channel count can be read even if a test has set a shorter memory. The next
    // step then cuts or zero-fills the reply to fit that count: 2 channels give 28 + 36 = 64
    // bytes.
    if (reply.size() < memory::HeaderSize) reply.resize(memory::HeaderSize, 0);
    reply.resize(memory::HeaderSize + memory::RecordSize * reply[memory::ChannelCount], 0);
    line.sendReply(reply);
}

} // namespace radiosim
