// Frequencies as the operator reads them, and the 6.25 kHz raster that they keep to.
#pragma once

#include "chanprog/RadioImage.h"

#include <QString>

namespace chanprog {

// The shortest text with the comma, no trailing zeros and no comma for a whole number: "140006,25", "140000".
QString FrequencyText(double value);

// Whether a frequency in kHz lies on the 6.25 kHz raster, judged on hundredths of a kHz (halves to even).
bool OnRaster(double kHz);

// The band's limits in MHz as messages name them: "140-174".
QString BandLimitsText(const BandValues& band);

} // namespace chanprog
