#include "Template.h"

#include "chanprog/CodeTables.h"
#include "chanprog/FrequencyText.h"
#include "platform/Rtl.h"

namespace chanprog {

std::optional<TemplateRefusal> CheckTemplate(const QString& count, const QString& start, const QString& offset,
                                             const BandValues& band) {
    if (count.isEmpty() || count.size() > 2) return TemplateRefusal{"Вы не ввели количество каналов или ввели слишком много", true};
    const double f0 = platform::StrToFloat(start);
    if (!OnRaster(f0)) return TemplateRefusal{"Частота должна быть кратна 6,25кГц", true};
    const double step = platform::StrToFloat(offset);
    if (!OnRaster(step)) return TemplateRefusal{"Шаг смещения должен быть кратен 6,25кГц", true};
    if (f0 < band.BandLowKHz || f0 > band.BandHighKHz)
        return TemplateRefusal{"Введенная частота не соответствует частотному диапазону, частотный диапазон " + BandLimitsText(band) + " МГц", false};
    return std::nullopt;
}

ChannelRows TemplateRows(const QString& count, const QString& start, const QString& offset, const BandValues& band) {
    const int n = platform::StrToInt(count);
    const double f0 = platform::StrToFloat(start);
    const double step = platform::StrToFloat(offset);
    const QString none = NoneText.toString();
    ChannelRows rows;
    for (int i = 1; i <= n; ++i) {
        double f = f0 + step * (i - 1);
        if (f > band.BandHighKHz) f = band.BandHighKHz;
        ChannelRow row;
        row.Cells = {QString::number(i), FrequencyText(f), FrequencyText(f), none, none, none, none, none, none,
                     "1", "4", "1", {}, Spacing25.toString(), {}, TxOffModes[0].toString(), none, {}};
        row.Scan = true;
        row.IdTone = false;
        row.Active = true;
        rows.push_back(row);
    }
    return rows;
}

} // namespace chanprog
