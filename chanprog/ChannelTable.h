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

// The header row, columns 0 to 17.
inline constexpr std::array<QStringView, ColumnCount> ColumnTitles{
    u"№ кан.", u" Rx, кГц", u" Tx, кГц", u"CTC_Rx", u"CTC_Tx", u"DCS_Rx", u"DCS_Tx", u"Тон_Rx", u"Тон_Tx",
    u"  ШП", u"P_max", u"P_min", u"Скан.", u"  SW", u"Id_Тон", u"Tx_Off", u"Время", u"Акт",
};

// Channel spacing texts of column 13, and the transmit-off modes of column 15.
inline constexpr QStringView Spacing12_5 = u"12,5";
inline constexpr QStringView Spacing25 = u"25";
inline constexpr std::array<QStringView, 3> TxOffModes{u"Норм", u"RSSI", u"OFF"};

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
