// A channel table as plain data: the 18 cell texts of a row and its three check-box states.
#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <vector>

namespace chanprog {

constexpr int ColumnCount = 18;
// The columns that hold check boxes instead of text.
constexpr int ScanColumn = 12;
constexpr int IdToneColumn = 14;
constexpr int ActiveColumn = 17;
// The frequency columns, and the repeater markers that stand in them instead of a frequency.
constexpr int RxFreqColumn = 1;
constexpr int TxFreqColumn = 2;
inline constexpr QStringView RxRepeaterMarker = u"РЕТР_ПП";
inline constexpr QStringView TxRepeaterMarker = u"РЕТР_ПР";

struct ChannelRow {
    std::array<QString, ColumnCount> Cells;
    // A row without boxes reads as unchecked.
    bool Scan = false;
    bool IdTone = false;
    bool Active = false;

    bool operator==(const ChannelRow&) const = default;
};

// Rows 1 .. RowCount-1 of the table, in order.
using ChannelRows = std::vector<ChannelRow>;

} // namespace chanprog
