// The synthesizer word: a frequency on the 6.25 kHz raster as the counters of a dual-modulus prescaler.
#pragma once

#include "chanprog/RadioImage.h"

#include <array>
#include <cstdint>
#include <optional>

namespace chanprog {

// Byte 0 first, as stored and sent. A first byte of 0 marks a repeater channel.
using SynthWord = std::array<std::uint8_t, 3>;

constexpr double RasterKHz = 6.25;

// The word of a frequency in kHz on the raster; a receive word carries the receiver's IF offset. The
// frequency counts by its hundredths of a kHz, as the raster test takes it, so a value that the test let
// pass just below a raster point gives that point's word.
SynthWord EncodeSynthWord(double freqKHz, bool receive, const BandValues& band);
// The frequency in kHz of a word with the given band values; nullopt for the repeater marker.
std::optional<double> DecodeSynthWord(const SynthWord& word, bool receive, const BandValues& band);

} // namespace chanprog
