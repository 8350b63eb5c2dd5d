/*
 * Builds the settings text from one fixed key order. SettingsKeys() is the source of that order;
 * the full list only puts the serial number in front, and the line builders pair keys with values
 * purely by position. A key added or moved there needs the same change in TemplateValues and in
 * every other value list that follows the order.
 */
#include "SettingsText.h"

namespace chanprog {

namespace {

inline constexpr QStringView TonePrefix = u"Тон";
inline constexpr QStringView PowerPrefix = u"P_";

// The template's values, in the order of SettingsKeys().
const char* const TemplateValues[] = {
    "0001",                                                           // Id number
    "700", "750", "1000", "1200", "1400", "1550", "1700", "1989", "2100", "2400", // tones 1 to 10
    "5", "10", "25", "40",                                            // power of levels 1 to 4, in watts
    "1", "8", "0", "+", "00", "+", "+", "+", "-", "1",
};

} // namespace

QString ToneKey(int i) { return TonePrefix.toString() + QString::number(i); }

QString PowerKey(int i) { return PowerPrefix.toString() + QString::number(i); }

QStringList SettingsKeys() {
    QStringList keys{IdNumberKey.toString()};
    for (int i = 1; i <= 10; ++i) keys << ToneKey(i);
    for (int i = 1; i <= 4; ++i) keys << PowerKey(i);
    for (QStringView key : {LedBrightnessKey, VolumeKey, MinVolumeKey, KeyBeepKey, FvKey, DcsCodeKey, ScanFeatureKey,
                            VFeatureKey, ModuleFeatureKey, SpecialChannelKey})
        keys << key.toString();
    return keys;
}

QString SettingsSectionLine() { return "[" + SettingsSection.toString() + "]"; }

QString SettingsLine(QStringView key, const QString& value) { return key.toString() + "=" + value; }

QStringList FullSettingsKeys() { return QStringList{SerialNumberKey.toString()} + SettingsKeys(); }

QStringList FullSettingsLines(const QStringList& values) {
    QStringList lines{SettingsSectionLine()};
    const QStringList keys = FullSettingsKeys();
    // value(i) yields an empty string past the end, so a short list still gives all 27 lines, the
    // last ones with nothing after "="; surplus values are ignored.
    for (int i = 0; i < keys.size(); ++i) lines << SettingsLine(keys[i], values.value(i));
    return lines;
}

QStringList TemplateSettingsLines() {
    QStringList lines{SettingsSectionLine()};
    const QStringList keys = SettingsKeys();
    // TemplateValues is indexed without a bound check and must hold one value for each of the 25
    // keys.
    for (int i = 0; i < keys.size(); ++i) lines << SettingsLine(keys[i], QString::fromLatin1(TemplateValues[i]));
    return lines;
}

} // namespace chanprog
