/*
 * Computes the layout and the texts of the protocol document's channel table. The row count, the
 * channel rows and the header rows each encode the same block layout and must change together.
 */
#include "ProtocolTable.h"

#include "platform/TextFile.h"

namespace chanprog {

int ProtocolRowCount(int channelCount) {
    // Each test sees the header rows already added, so their order matters: 62 channels give 63,
    // then 64, then 65 rows.
    int rows = channelCount + 1;
    if (rows > 31) rows += 1;
    if (rows > 63) rows += 1;
    if (rows > 95) rows += 1;
    return rows;
}

int ProtocolChannelRow(int channel) {
    int row = channel + 1;
    // Channel 31 moves from row 32 to row 33, leaving 32 to the repeated header.
    for (int repeated : ProtocolRepeatedHeaderChannels)
        if (channel >= repeated) ++row;
    return row;
}

std::vector<int> ProtocolHeaderRows(int rowCount) {
    std::vector<int> rows;
    for (int row : {1, 32, 64, 96})
        if (row <= rowCount) rows.push_back(row);
    return rows;
}

std::array<QString, ProtocolColumnCount> ProtocolCells(const ChannelRow& row) {
    auto box = [](bool checked) { return checked ? QStringLiteral("+") : QStringLiteral("-"); };
    const auto& c = row.Cells;
    // The protocol puts the minimum power level (grid column 11) before the maximum one (column 10).
    return {c[0],  c[1],  c[2],           c[3],  c[4],
            c[5],  c[6],  c[7],           c[8],  c[9],
            c[11], c[10], box(row.Scan),  c[13], box(row.IdTone),
            c[15], c[16], box(row.Active)};
}

QString ProtocolSettingsText(const QString& memoText) {
    QString text;
    for (const QString& line : platform::SplitLines(memoText))
        text += line + "\r\n";
    return text;
}

int ProtocolTablePosition(const QString& serialNumber, const QString& settingsText) {
    int settings = int(settingsText.size() - settingsText.count(QStringLiteral("\r\n")));
    int heading = int(ProtocolHeading.size()) + 1;
    int serial = int(serialNumber.size()) + 1;
    // With a 6-character serial number and the settings text "a" plus CR LF: 13 + 7 + 1 + 2 + 1 =
    // 24, so the table goes to 25.
    int end = heading + serial + 1 + settings + 1;
    return end + 1;
}

} // namespace chanprog
