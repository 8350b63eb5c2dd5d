// The channel programmer's copy of what goes into a radio: settings, tones, Id, types, 99 channel records.
#pragma once

#include <array>
#include <cstdint>

namespace chanprog {

constexpr int MaxChannels = 99;

// Byte offsets of GeneralSettings.
enum GeneralSetting : int {
    SerialNumber0 = 0,
    SerialNumber1 = 1,
    SerialNumber2 = 2,
    LedBrightness = 3,
    Volume = 4,
    ChannelCount = 5,
    KeyBeep = 6,
    SpecialChannelIndex = 7,
    FvCode = 8,
    MinVolume = 9,
    DcsMode = 10,
    FeatureFlags = 11,
};

// Byte offsets of a ChannelRecord.
enum ChannelField : int {
    ChannelFlags = 0,
    ChannelNumber = 1,
    RxWord = 2, // 3 bytes
    TxWord = 5, // 3 bytes
    RxCode = 8,
    TxCode = 9,
    RxToneNumber = 10,
    TxToneNumber = 11,
    SquelchLevel = 12,
    MinPowerLevel = 13,
    MaxPowerLevel = 14,
    ActiveLowFlags = 15,
    TimeValue = 16,
    Spare = 17,
};

using ChannelRecord = std::array<std::uint8_t, 18>;

struct RadioImage {
    std::array<std::uint8_t, 12> GeneralSettings{};
    std::array<std::uint8_t, 10> ToneCodes{};
    std::uint16_t IdCode = 0;
    std::uint8_t ModuleType = 0;
    std::uint8_t RadioType = 0;
    std::array<ChannelRecord, MaxChannels> ChannelRecords{};

    bool operator==(const RadioImage&) const = default;
};

// The band values that the radio type selects.
struct BandValues {
    std::int32_t BandLowKHz = 0;
    std::int32_t BandHighKHz = 0;
    std::int32_t PrescalerModulus = 0;
    std::int32_t RxIfOffsetKHz = 0;

    bool operator==(const BandValues&) const = default;
};

constexpr BandValues Band144_174{140000, 174000, 32, 45000};
constexpr BandValues Band30_60{30000, 60000, 8, 21400};

} // namespace chanprog
