/*
 * Stores a channel plan as an INI file and reads it back. The write puts the settings text down
 * first, then adds the radio and module types to the settings section, and finally one numbered
 * section per channel row. The read asks for the same keys, puts a default in place of whatever is
 * missing, and rebuilds both the text and the rows. Both directions share the key table and the
 * box words below, so changing one of them alters what existing files read as.
 */
#include "PlanFile.h"

#include "chanprog/RadioImage.h"
#include "chanprog/SettingsText.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"

namespace chanprog {

namespace {

// Built from a constexpr view, so it does not depend on the initialisation order of other source
// files.
const QString PlanSettingsSection = SettingsSection.toString();
const QString PlanRadioTypeKey = QStringLiteral("Тип");
const QString PlanModuleTypeKey = QStringLiteral("ТипВУ");

// The key of a channel section for each table column, and the value a missing key reads as.
struct PlanChannelKey {
    const char* Key;
    const char* Default;
};
// Indexed by table column, so the order must follow the grid: entry 10 is the maximum power, entry
// 11 the minimum. The box columns default to the lower-case "нет" that the read compares with; the
// capitalised "Нет" is cell text and would count as checked in a box.
constexpr PlanChannelKey PlanChannelKeys[ColumnCount] = {
    {"Номер", "1"},     {"Rx", "144000"},  {"Tx", "144000"},       {"CTCSS_Rx", "Нет"}, {"CTCSS_Tx", "Нет"},
    {"DCS_Rx", "Нет"},  {"DCS_Tx", "Нет"}, {"Тон_Rx", "Нет"},      {"Тон_Tx", "Нет"},   {"ШП", "1"},
    {"P_max", "1"},     {"P_min", "1"},    {"Сканировать", "нет"}, {"Sw", "25"},        {"Id_Тон", "нет"},
    {"Tx_Off", "Норм"}, {"Время", "Нет"},  {"Активен", "нет"},
};

const QString BoxChecked = QStringLiteral("да");
const QString BoxUnchecked = QStringLiteral("нет");

// What a plan file without settings reads as, in the order of FullSettingsKeys().
const char* const SettingsDefaults[] = {
    "100000",                                                                         // serial number
    "1000",                                                                           // Id number
    "1000",   "1000", "1000", "1000", "1000", "1000", "1000", "1000", "1000", "1000", // tones 1 to 10
    "1",      "1",    "1",    "1",                                                    // powers 1 to 4
    "1",      "8",    "1",    "+",    "00",   "+",    "-",    "-",    "-",    "1",
};

bool isBoxColumn(int col) {
    return col == ScanColumn || col == IdToneColumn || col == ActiveColumn;
}

// Falls through to Active for every other column, so callers ask isBoxColumn() first.
bool& boxOf(ChannelRow& row, int col) {
    if (col == ScanColumn) return row.Scan;
    if (col == IdToneColumn) return row.IdTone;
    return row.Active;
}

bool boxOf(const ChannelRow& row, int col) {
    return col == ScanColumn ? row.Scan : col == IdToneColumn ? row.IdTone : row.Active;
}

} // namespace

void WritePlanFile(const QString& fileName, const QStringList& settingsLines, std::uint8_t radioType,
                   std::uint8_t moduleType, const ChannelRows& rows) {
    platform::CreateEmptyFile(fileName);
    // The text goes into the file before the INI object is made, because the types written below
    // are added to its settings section.
    platform::SaveLinesToFile(settingsLines, fileName);
    platform::IniFile ini(fileName);
    ini.HoldWrites();
    ini.WriteInteger(PlanSettingsSection, PlanRadioTypeKey, radioType);
    ini.WriteInteger(PlanSettingsSection, PlanModuleTypeKey, moduleType);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const QString section = QString::number(r + 1);
        for (int c = 0; c < ColumnCount; ++c) {
            const QString key = QString::fromUtf8(PlanChannelKeys[c].Key);
            if (isBoxColumn(c))
                ini.WriteString(section, key, boxOf(rows[r], c) ? BoxChecked : BoxUnchecked);
            else
                ini.WriteString(section, key, rows[r].Cells[c]);
        }
    }
    // Must follow the last row: it ends the hold taken with HoldWrites().
    ini.Flush();
}

void TestPlanFileOpen(const QString& fileName) {
    platform::TestOpenReadWrite(fileName);
}

PlanFileData ReadPlanFile(const QString& fileName) {
    const platform::IniFile ini(fileName);
    PlanFileData plan;
    const QStringList keys = FullSettingsKeys();
    QStringList values;
    // Values stay aligned with keys by index, since FullSettingsLines() pairs them by position;
    // SettingsDefaults therefore needs one entry for each of the 26 keys.
    for (int i = 0; i < keys.size(); ++i)
        values << ini.ReadString(PlanSettingsSection, keys[i], QString::fromLatin1(SettingsDefaults[i]));
    plan.SettingsLines = FullSettingsLines(values);
    // Only the low byte is kept: 257 in the file reads as 1.
    plan.RadioType =
        static_cast<std::uint8_t>(ini.ReadInteger(PlanSettingsSection, PlanRadioTypeKey, 0) & 0xFF);
    plan.ModuleType =
        static_cast<std::uint8_t>(ini.ReadInteger(PlanSettingsSection, PlanModuleTypeKey, 0) & 0xFF);

    // The first gap ends the plan: with sections 1, 2 and 4, n becomes 2 and section 4 is ignored.
    int n = 0;
    while (n < MaxChannels && ini.SectionExists(QString::number(n + 1)))
        ++n;
    // Section 100 counts only behind an unbroken run from 1 to 99.
    plan.MoreThanMaxChannels = n == MaxChannels && ini.SectionExists(QString::number(n + 1));
    for (int r = 1; r <= n; ++r) {
        const QString section = QString::number(r);
        ChannelRow row;
        for (int c = 0; c < ColumnCount; ++c) {
            const QString value = ini.ReadString(section, QString::fromUtf8(PlanChannelKeys[c].Key),
                                                 QString::fromUtf8(PlanChannelKeys[c].Default));
            // Only the exact "no" leaves a box unchecked; any other text, empty too, checks it.
            if (isBoxColumn(c))
                boxOf(row, c) = value != BoxUnchecked;
            else
                row.Cells[c] = value;
        }
        plan.Rows.push_back(row);
    }
    return plan;
}

} // namespace chanprog
