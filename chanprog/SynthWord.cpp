#include "chanprog/SynthWord.h"

#include "platform/Rtl.h"

#include <cmath>

namespace chanprog {

SynthWord EncodeSynthWord(double freqKHz, bool receive, const BandValues& band) {
    const double n = (receive ? freqKHz + band.RxIfOffsetKHz : freqKHz) / RasterKHz;
    const auto b = static_cast<std::int64_t>(std::trunc(n / band.PrescalerModulus));
    const std::int64_t b16 = b & 0xFFFF;
    const auto a = static_cast<std::uint8_t>(
        static_cast<std::int64_t>(std::trunc(n - double(b16) * band.PrescalerModulus)));
    SynthWord word;
    word[2] = static_cast<std::uint8_t>(((a * 4 + 1) & 0xFF) + ((b & 1) ? 0x80 : 0));
    word[1] = static_cast<std::uint8_t>((b16 >> 1) & 0xFF);
    word[0] = static_cast<std::uint8_t>(((b16 >> 9) + 0x10) & 0xFF);
    return word;
}

std::optional<double> DecodeSynthWord(const SynthWord& word, bool receive, const BandValues& band) {
    if (word[0] == 0) return std::nullopt;
    const int b = (word[0] & 0x0F) * 512 + word[1] * 2 + (word[2] >> 7);
    const auto a = double(platform::Round((word[2] & 0x7F) / 4.0));
    const double f = (double(b) * band.PrescalerModulus + a) * RasterKHz;
    return receive ? f - band.RxIfOffsetKHz : f;
}

} // namespace chanprog
