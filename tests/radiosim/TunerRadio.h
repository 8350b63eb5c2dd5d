// The simulated radio as the tuning console talks to it: its calibration block, serial number,
// processor date, DAC codes, station type and REFL/FORW codes, and the console's command set.
#pragma once

#include "Radio.h"

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>

namespace radiosim {

namespace tuner {
constexpr std::uint8_t Connect = 250;
constexpr std::uint8_t Disconnect = 200;
constexpr std::uint8_t Dac = 140;
constexpr std::uint8_t Date = 125;
constexpr std::uint8_t SerialQuery = 80;
constexpr std::uint8_t Query = 170; // 50 60: REFL, 50 70: FORW, 20 97: station type
constexpr std::uint8_t SetStationType = 65;
constexpr std::uint8_t WriteOne = 55;
constexpr std::uint8_t WriteAll = 60;
constexpr std::uint8_t ReadAll = 70;
constexpr std::size_t BlockSize = 34;
} // namespace tuner

// What the radio holds for the console.
struct TunerState {
    std::array<std::uint8_t, tuner::BlockSize> block{};
    std::array<std::uint8_t, 3> serial{0x0A, 0xBC, 0x01};
    std::array<std::uint8_t, 4> date{5, 3, 20, 4};
    std::array<std::uint8_t, 8> dac{128, 77, 200, 51, 0, 255, 102, 153};
    std::uint8_t stationType = 0;
    std::uint8_t refl = 12;
    std::uint8_t forw = 200;
    std::uint8_t connectReply = 0x55;
    bool connected = false;
};

// Acknowledged bytes are answered with themselves; a query's last byte is answered with its value.
// The channel programmer's commands are off, so no byte of the console starts one.
class TunerRadio {
public:
    TunerRadio();
    explicit TunerRadio(Radio::Options options);

    Radio& radio() { return radio_; }
    const std::string& path() const { return radio_.path(); }

    TunerState state() const;
    void setState(const TunerState& state);

    // The radio address of parameter p (1 to 34) of the block.
    static std::uint8_t addressOf(std::size_t p);

private:
    void setUp();
    void query(Radio::Line& line);
    void writeOne(Radio::Line& line);
    void writeAll(Radio::Line& line);
    // Receives a byte and answers it with itself.
    static std::uint8_t echo(Radio::Line& line);
    // Receives a byte, stores it into the state under the lock, then answers it: the program takes the answer
    // to mean the value is kept.
    void keep(Radio::Line& line, const std::function<void(std::uint8_t)>& store);

    mutable std::mutex mutex_;
    TunerState state_;
    Radio radio_;
};

} // namespace radiosim
