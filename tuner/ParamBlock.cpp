/*
 * Converts calibration values between text and bytes, steps them and derives linked ones, keeping
 * no state. Bytes wrap modulo 256, and a text that StrToInt rejects throws through to the caller.
 * ReadNumberSeries undoes NumberSeries.
 */
#include "tuner/ParamBlock.h"

#include "platform/Rtl.h"

#include <cassert>

namespace tuner {

std::uint8_t ParamValue(const QString& text) { return static_cast<std::uint8_t>(platform::StrToInt(text)); }

QString ParamText(std::uint8_t value) { return QString::number(value); }

std::uint8_t StepParam(std::uint8_t value, std::uint8_t step, bool up) {
    // 250 + 10 = 260 gives 4, and 5 - 10 = -5 gives 251.
    return static_cast<std::uint8_t>(up ? value + step : value - step);
}

std::optional<LinkedValue> DeriveLinked(int selected, const QString& sourceText) {
    for (const LinkedParam& pair : LinkedParams) {
        if (pair.source != selected) continue;
        // 64 bits: no overflow for any 32-bit text.
        const long long sum = static_cast<long long>(platform::StrToInt(sourceText)) + pair.offset;
        // POW_40 at 20 gives 20 - 34 = -14: the text says -14, the byte is 242.
        return LinkedValue{pair.linked, QString::number(sum), static_cast<std::uint8_t>(sum)};
    }
    return std::nullopt;
}

QString NumberSeries(ConstParamSpan block) {
    QString text;
    text.reserve(NumberSeriesLength);
    for (std::uint8_t value : block) text += QString::number(value).rightJustified(3, '0');
    return text;
}

ParamValues ReadNumberSeries(const QString& text) {
    assert(text.size() == NumberSeriesLength);
    ParamValues values{};
    for (int k = 0; k < ParamCount; ++k) values[k] = ParamValue(text.mid(3 * k, 3));
    return values;
}

} // namespace tuner
