/*
 * Converts between a frequency and the three-byte divider word, in which n raster steps are split
 * into b times the prescaler modulus plus a remainder a.
 */
#include "chanprog/SynthWord.h"

#include "chanprog/FrequencyText.h"
#include "platform/Rtl.h"

#include <cmath>

namespace chanprog {

SynthWord EncodeSynthWord(double freqKHz, bool receive, const BandValues& band) {
    // The IF offset is whole kHz: adding it in hundredths keeps the receive word on the hundredths the test saw.
    const std::int64_t hundredths = Hundredths(freqKHz) + (receive ? std::int64_t(band.RxIfOffsetKHz) * 100 : 0);
    const std::int64_t n = hundredths / RasterHundredths;
    const std::int64_t b = n / band.PrescalerModulus;
    const std::int64_t b16 = b & 0xFFFF;
    // With modulus 32, n = 11557 gives b = 361 and a = 5, and the word 0x10 0xB4 0x95.
    const auto a = static_cast<std::uint8_t>(n - b16 * band.PrescalerModulus);
    SynthWord word;
    word[2] = static_cast<std::uint8_t>(((a * 4 + 1) & 0xFF) + ((b & 1) ? 0x80 : 0));
    word[1] = static_cast<std::uint8_t>((b16 >> 1) & 0xFF);
    // The added 0x10 keeps this byte from being 0, which the decoder takes as "no frequency".
    word[0] = static_cast<std::uint8_t>(((b16 >> 9) + 0x10) & 0xFF);
    return word;
}

std::optional<double> DecodeSynthWord(const SynthWord& word, bool receive, const BandValues& band) {
    if (word[0] == 0) return std::nullopt;
    const int b = (word[0] & 0x0F) * 512 + word[1] * 2 + (word[2] >> 7);
    // Rounding drops the 1 added by the encoder: 21 / 4 = 5.25 gives 5 again.
    const auto a = double(platform::Round((word[2] & 0x7F) / 4.0));
    const double f = (double(b) * band.PrescalerModulus + a) * RasterKHz;
    return receive ? f - band.RxIfOffsetKHz : f;
}

} // namespace chanprog
