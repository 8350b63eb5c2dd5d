// Frequencies as the operator reads them, and the 6.25 kHz raster that they keep to.
#pragma once

#include "chanprog/RadioImage.h"

#include <QString>
#include <cstdint>

namespace chanprog {

// The shortest text with the comma, no trailing zeros and no comma for a whole number: "140006,25", "140000".
QString FrequencyText(double value);

// The 6.25 kHz raster in hundredths of a kHz.
constexpr std::int64_t RasterHundredths = 625;

// A frequency in kHz as whole hundredths of a kHz, rounded with halves to even: what the raster is judged on.
std::int64_t Hundredths(double kHz);

// Whether a frequency in kHz lies on the 6.25 kHz raster, judged on its hundredths.
bool OnRaster(double kHz);

// The band's limits in MHz as messages name them: "140-174".
QString BandLimitsText(const BandValues& band);

} // namespace chanprog
