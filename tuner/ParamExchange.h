// The calibration block's exchanges on the wire: one parameter, the whole block, the station type query,
// and the acknowledged sending that they share.
#pragma once

#include "radiolink/LinkPort.h"
#include "tuner/ParamBlock.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace tuner {

constexpr std::uint8_t WriteOneCommand = 55;
constexpr std::uint8_t WriteAllCommand = 60;
constexpr std::uint8_t ReadAllCommand = 70;
// Each data byte of the block read may keep the line empty this many polls.
constexpr int ReadAllPollLimit = 200;
// Acknowledged like any query; a fourth reply byte after them carries the station type.
inline constexpr std::array<std::uint8_t, 3> StationTypeQuery{170, 20, 97};

// 55, 0, the parameter's address, its value.
std::array<std::uint8_t, 4> SingleParamWrite(int param, std::uint8_t value);
// 60, then the 34 values in parameter order.
std::vector<std::uint8_t> BlockWrite(ConstParamSpan block);

// The acknowledged sending of the link: stops at the first answer that does not come (the wait has shown
// its message box).
using radiolink::SendAcknowledged;

} // namespace tuner
