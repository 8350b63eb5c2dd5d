// The protocol document's channel table as plain data: its shape, column titles and widths, where the
// channels and the repeated header rows go, and the texts of a channel's row.
#pragma once

#include "chanprog/ChannelTable.h"

#include <QString>
#include <QStringView>
#include <array>
#include <vector>

namespace chanprog {

// The document's heading line.
inline constexpr QStringView ProtocolHeading = u"Тевлар - 606";
// Paragraphs of one blank typed behind the settings text.
constexpr int ProtocolFillerCount = 29;

constexpr int ProtocolColumnCount = 18;

// Column titles, columns 1 to 18.
inline constexpr std::array<QStringView, ProtocolColumnCount> ProtocolTitles{
    u"№",  u"Прием", u"Передача", u"CTCSS_Rx", u"CTCSS_Tx", u"DCS_Rx", u"DCS_Tx", u"Tон_Rx", u"Tон_Tx",
    u"ШП", u"Pmin",  u"Pmax",     u"Скан",     u"Sw",       u"Id",     u"Tx_Off", u"Time",   u"Акт",
};

// Column widths in points, columns 1 to 18.
constexpr std::array<float, ProtocolColumnCount> ProtocolColumnWidths = {23, 62, 62, 69, 69, 54, 54, 51, 49,
                                                                         32, 37, 38, 37, 33, 24, 46, 36, 31};

// Channels after which the header row is repeated (in front of channels 31, 62 and 93).
constexpr std::array<int, 3> ProtocolRepeatedHeaderChannels = {31, 62, 93};

// Rows of a table of N channels: one per channel and a header row in front of each block.
int ProtocolRowCount(int channelCount);
// The table row (1-based) of channel g (1-based).
int ProtocolChannelRow(int channel);
// The header rows of a table with this many rows.
std::vector<int> ProtocolHeaderRows(int rowCount);

// The 18 texts of a channel's row: the grid's texts with the two power levels in protocol order and "+"/"-"
// for the boxes.
std::array<QString, ProtocolColumnCount> ProtocolCells(const ChannelRow& row);

// The settings text as the document receives it: the memo's lines, each line end a CR LF.
QString ProtocolSettingsText(const QString& memoText);

// Where the table goes: right behind the settings text, on the first filler paragraph (behind its space),
// whatever the settings text holds. The document in front of it: the heading with its paragraph mark, the
// serial number and its mark, an empty paragraph, the settings text (a CR LF counts as one character) and its
// closing mark.
int ProtocolTablePosition(const QString& serialNumber, const QString& settingsText);

} // namespace chanprog
