/*
 * Answers a tuning console by giving a Radio one handler per command byte and keeping the values
 * in a TunerState. The handlers run on the radio's thread while other threads may call state() and
 * setState(), so both sides go through one mutex, which no handler holds while it sends. The
 * handlers keep a pointer to this object; radio_ is declared last and so is destroyed before the
 * state they use.
 */
#include "TunerRadio.h"

namespace radiosim {

TunerRadio::TunerRadio() : TunerRadio(Radio::Options{}) {}

TunerRadio::TunerRadio(Radio::Options options) : radio_(options) { setUp(); }

TunerState TunerRadio::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

void TunerRadio::setState(const TunerState& state) {
    std::lock_guard lock(mutex_);
    state_ = state;
}

// Parameters 1-12 sit at 27-38, 13-23 at 61-71, 24-34 at 75-85.
std::uint8_t TunerRadio::addressOf(std::size_t p) {
    if (p <= 12) return std::uint8_t(26 + p);
    if (p <= 23) return std::uint8_t(48 + p);
    return std::uint8_t(51 + p);
}

std::uint8_t TunerRadio::echo(Radio::Line& line) {
    const std::uint8_t byte = line.receive();
    line.send(byte);
    return byte;
}

void TunerRadio::keep(Radio::Line& line, const std::function<void(std::uint8_t)>& store) {
    const std::uint8_t byte = line.receive();
    {
        std::lock_guard lock(mutex_);
        // Runs under mutex_, which is not recursive, so a store function must not call state() or
        // setState().
        store(byte);
    }
    line.send(byte);
}

void TunerRadio::setUp() {
    radio_.addCommand(WriteCommand, {});
    radio_.addCommand(ReadCommand, {});
    radio_.addCommand(tuner::Connect, [this](Radio::Line& line) {
        std::uint8_t reply = 0;
        {
            std::lock_guard lock(mutex_);
            state_.connected = true;
            reply = state_.connectReply;
        }
        line.send(reply);
    });
    radio_.addCommand(tuner::Disconnect, [this](Radio::Line&) {
        std::lock_guard lock(mutex_);
        state_.connected = false;
    });
    // The copy from state() lives until sendReply returns, which keeps the span over it valid.
    radio_.addCommand(tuner::Dac, [this](Radio::Line& line) { line.sendReply(state().dac); });
    radio_.addCommand(tuner::Date, [this](Radio::Line& line) { line.sendReply(state().date); });
    radio_.addCommand(tuner::ReadAll, [this](Radio::Line& line) { line.sendReply(state().block); });
    radio_.addCommand(tuner::SerialQuery, [this](Radio::Line& line) {
        line.send(tuner::SerialQuery);
        echo(line);
        const std::uint8_t n = line.receive();
        const auto serial = state().serial;
        // n counts from 1, so 2 answers serial[1], 0xBC by default; any other n comes back as it
        // is.
        line.send(n >= 1 && n <= 3 ? serial[n - 1] : n);
    });
    radio_.addCommand(tuner::SetStationType, [this](Radio::Line& line) {
        line.send(tuner::SetStationType);
        echo(line);
        echo(line);
        keep(line, [this](std::uint8_t type) { state_.stationType = type; });
    });
    radio_.addCommand(tuner::Query, [this](Radio::Line& line) { query(line); });
    radio_.addCommand(tuner::WriteOne, [this](Radio::Line& line) { writeOne(line); });
    radio_.addCommand(tuner::WriteAll, [this](Radio::Line& line) { writeAll(line); });
}

void TunerRadio::query(Radio::Line& line) {
    line.send(tuner::Query);
    const std::uint8_t what = echo(line);
    const std::uint8_t which = line.receive();
    const TunerState s = state();
    if (what == 50 && which == 60) line.send(s.refl);
    else if (what == 50 && which == 70) line.send(s.forw);
    else line.send(which);
    // The station type is an extra byte: 20 97 has already got its 97 back above, while 50 60 gets
    // the REFL value in place of the 60.
    if (what == 20 && which == 97) line.send(s.stationType);
}

void TunerRadio::writeOne(Radio::Line& line) {
    line.send(tuner::WriteOne);
    echo(line);
    const std::uint8_t address = echo(line);
    keep(line, [this, address](std::uint8_t value) {
        // Address 61 is parameter 13 and sets block[12]. An address of no parameter changes
        // nothing, though its value is still answered.
        for (std::size_t p = 1; p <= tuner::BlockSize; ++p)
            if (addressOf(p) == address) state_.block[p - 1] = value;
    });
}

void TunerRadio::writeAll(Radio::Line& line) {
    line.send(tuner::WriteAll);
    // Each byte is stored as it comes, so a command that breaks off after ten leaves ten new
    // values and the rest old.
    for (std::size_t i = 0; i < tuner::BlockSize; ++i)
        keep(line, [this, i](std::uint8_t value) { state_.block[i] = value; });
}

} // namespace radiosim
