#include "FrequencyText.h"

#include "platform/Rtl.h"

namespace chanprog {

QString FrequencyText(double value) { return platform::FloatToStr(value); }

bool OnRaster(double kHz) { return platform::Round(kHz * 100) % 625 == 0; }

QString BandLimitsText(const BandValues& band) {
    return FrequencyText(band.BandLowKHz / 1000.0) + "-" + FrequencyText(band.BandHighKHz / 1000.0);
}

} // namespace chanprog
