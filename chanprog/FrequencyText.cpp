/*
 * Formats frequencies and judges their raster in whole hundredths, avoiding fractional remainders:
 * 140006.25 kHz becomes 14000625 = 22401 x 625, on the raster.
 */
#include "FrequencyText.h"

#include "platform/Rtl.h"

namespace chanprog {

QString FrequencyText(double value) { return platform::FloatToStr(value); }

std::int64_t Hundredths(double kHz) { return platform::Round(kHz * 100); }

bool OnRaster(double kHz) { return Hundredths(kHz) % RasterHundredths == 0; }

QString BandLimitsText(const BandValues& band) {
    return FrequencyText(band.BandLowKHz / 1000.0) + "-" + FrequencyText(band.BandHighKHz / 1000.0);
}

} // namespace chanprog
