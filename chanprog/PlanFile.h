// The plan file: the settings text, the radio and module types and the channel rows as an INI file.
#pragma once

#include "chanprog/ChannelTable.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace chanprog {

// What a plan file holds, as the read gives it back.
struct PlanFileData {
    // The section line and the 26 settings lines, each with its value from the file or its default.
    QStringList SettingsLines;
    std::uint8_t RadioType = 0;
    std::uint8_t ModuleType = 0;
    // The consecutive channel sections from "1" on, at most MaxChannels of them.
    ChannelRows Rows;
    // The file held further consecutive channel sections beyond MaxChannels, which were left out.
    bool MoreThanMaxChannels = false;
};

// Column 2's title in a table loaded from a plan file.
inline const QString PlanTxTitle = QStringLiteral(" Tx, кГЦ");

// Makes the file anew: the settings lines exactly as they stand, then the two types through the INI
// rules, then one section per row with the boxes as yes/no texts. EInOutError when the file cannot be
// created or written.
void WritePlanFile(const QString& fileName, const QStringList& settingsLines, std::uint8_t radioType,
                   std::uint8_t moduleType, const ChannelRows& rows);

// EInOutError when the file cannot be opened for reading and writing.
void TestPlanFileOpen(const QString& fileName);

// Reads a plan file; every missing key takes its default, and no value is judged.
PlanFileData ReadPlanFile(const QString& fileName);

} // namespace chanprog
