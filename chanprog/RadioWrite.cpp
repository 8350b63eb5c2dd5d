/*
 * Lays out the byte stream of a radio write and computes the gauge value that goes with each
 * record. The record count is capped in one place, so the count byte and the records appended
 * always agree.
 */
#include "chanprog/RadioWrite.h"

#include <algorithm>
#include <cmath>

namespace chanprog {

int WriteRecordCount(const RadioImage& image) {
    return std::min<int>(image.GeneralSettings[ChannelCount], MaxChannels);
}

std::vector<std::uint8_t> WriteBytes(const RadioImage& image) {
    const auto& g = image.GeneralSettings;
    const int n = WriteRecordCount(image);
    // The header adds up to 6 + 10 + 2 + 4 + 1 + 3 = 26 bytes, which WriteHeaderSize and the gauge
    // positions rely on. The serial number is not sent.
    std::vector<std::uint8_t> bytes{WriteCommand,
                                    g[LedBrightness],
                                    g[Volume],
                                    static_cast<std::uint8_t>(n),
                                    g[KeyBeep],
                                    g[SpecialChannelIndex]};
    bytes.insert(bytes.end(), image.ToneCodes.begin(), image.ToneCodes.end());
    // The Id goes out high byte first.
    bytes.push_back(static_cast<std::uint8_t>(image.IdCode >> 8));
    bytes.push_back(static_cast<std::uint8_t>(image.IdCode & 0xFF));
    for (int i : {FvCode, MinVolume, DcsMode, FeatureFlags}) bytes.push_back(g[i]);
    bytes.push_back(image.ModuleType);
    bytes.insert(bytes.end(), 3, image.RadioType);
    for (int r = 0; r < n; ++r)
        bytes.insert(bytes.end(), image.ChannelRecords[r].begin(), image.ChannelRecords[r].end());
    return bytes;
}

int WriteRecordGauge(int j, int n) {
    // step = m x 2^e exactly; j x m fits 64 bits, so the product is rounded without loss.
    const double step = 100.0 / n;
    int e = 0;
    const double fraction = std::frexp(step, &e);
    const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    // For n from 1 to 99 the step lies between 1.01 and 100, so e is 1 to 7 and shift 46 to 52.
    const int shift = 53 - e;
    const std::uint64_t product = static_cast<std::uint64_t>(j) * m;
    if (shift <= 0) return static_cast<int>(product << -shift);
    const std::uint64_t whole = product >> shift;
    const std::uint64_t rest = product & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    // An exact half goes to the even neighbour: with n = 8, record 1 gives 12.5 and shows 12,
    // record 3 gives 37.5 and shows 38.
    const bool up = rest > half || (rest == half && (whole & 1));
    return static_cast<int>(whole + (up ? 1 : 0));
}

} // namespace chanprog
