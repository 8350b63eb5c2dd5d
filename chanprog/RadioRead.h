// The radio read: the reply's blocks, where each byte of it is stored, and its decoding into the lines of
// the settings text and the rows of the channel table.
#pragma once

#include "chanprog/ChannelTable.h"
#include "chanprog/RadioImage.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace chanprog {

constexpr std::uint8_t ReadCommand = 0x1E;
// Serial number, settings, Id, tones, module and radio type and two dropped bytes, before the records.
constexpr int ReplyHeaderSize = 28;
constexpr int RecordPollLimit = 100;

// A run of reply bytes taken with one poll limit.
struct ReplyBlock {
    int first;
    int count;
    int pollLimit;
};
constexpr std::array<ReplyBlock, 4> ReplyHeaderBlocks{{{0, 10, 200}, {10, 10, 200}, {20, 4, 200}, {24, 4, 200}}};
// The block of the ten tones, whose lines are written as each byte comes.
constexpr int ReplyToneBlock = 1;
constexpr int ReplyToneOffset = 10;

// Stores a header byte (offset 0 to 27) where the read keeps it; IdCode is never touched, 26 and 27 are dropped.
void StoreReplyByte(RadioImage& image, int offset, std::uint8_t byte);

// The settings text lines as the read writes them, each at its moment, after the section line.
QString SerialNumberLine(const RadioImage& image);
// From GeneralSettings bytes 8 and 9 as block 1 left them: 0-9 and A-D, 14 as "#" and 15 as "*".
QString IdNumberLine(const RadioImage& image);
// Tone i (1 to 10) from its code in units of 10 Hz.
QString ToneLine(int i, std::uint8_t code);
// Lines 14 to 26: powers, then the settings. The brightness shows as its level 1 to 5 when the byte is
// one of the level codes, else as the byte itself.
QStringList SettingsLines(const RadioImage& image);
// Line 27: the number of the special channel, nothing after "=" when no record of the read answers to it.
QString SpecialChannelLine(const RadioImage& image, int channelCount);

// The gauge step of a read of n > 0 records: 100 / n rounded, halves to even.
std::uint8_t ReadGaugeStep(int n);

// One table row from its record; frequencies are decoded with the band set in the main window.
ChannelRow DecodeChannelRow(const ChannelRecord& record, std::uint8_t dcsMode, const BandValues& band);

} // namespace chanprog
