// The radio write on the wire: the command, the header in its own order and the channel records, and the
// gauge value after each record.
#pragma once

#include "chanprog/RadioImage.h"

#include <cstdint>
#include <vector>

namespace chanprog {

constexpr std::uint8_t WriteCommand = 0x14;
// The command byte and the 25 bytes of settings, tones, Id and types.
constexpr int WriteHeaderSize = 26;
constexpr int RecordSize = static_cast<int>(sizeof(ChannelRecord));
// The header bytes after whose answers the gauge shows 33, 66 and 100 (1-based).
constexpr int WriteGaugeByte33 = 6;
constexpr int WriteGaugeByte66 = 16;
constexpr int WriteGaugeByte100 = 26;

// The records a write sends: ChannelCount, never more than the image holds.
int WriteRecordCount(const RadioImage& image);
// Every byte of the write in wire order: the header, then the records. A ChannelCount above the records
// held goes out as the number of records sent, so the radio expects no record that never comes.
std::vector<std::uint8_t> WriteBytes(const RadioImage& image);
// The gauge after record j of n (1 <= j <= n): j x (100 / n), the step a double, the product exact and
// rounded to the nearest whole number, halves to even.
int WriteRecordGauge(int j, int n);

} // namespace chanprog
