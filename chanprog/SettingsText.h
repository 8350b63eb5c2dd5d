// The settings text of Memo1: section "Общие установки" as key=value lines, its keys in their order, the template's lines.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace chanprog {

inline constexpr QStringView SettingsSection = u"Общие установки";

inline constexpr QStringView SerialNumberKey = u"Серийный номер";
inline constexpr QStringView IdNumberKey = u"Id_номер";
inline constexpr QStringView LedBrightnessKey = u"Яркость диодов";
inline constexpr QStringView VolumeKey = u"Громкость";
inline constexpr QStringView MinVolumeKey = u"МинГромкость";
inline constexpr QStringView KeyBeepKey = u"Пик_кнопок";
inline constexpr QStringView FvKey = u"ФВ";
inline constexpr QStringView DcsCodeKey = u"Код_DCS";
inline constexpr QStringView ScanFeatureKey = u"Ф_Скан";
inline constexpr QStringView VFeatureKey = u"Ф_V";
inline constexpr QStringView ModuleFeatureKey = u"ВУ";
inline constexpr QStringView SpecialChannelKey = u"СК";

// The signalling tone keys 1 to 10 and the power keys 1 to 4.
QString ToneKey(int i);
QString PowerKey(int i);

// The keys after the serial number's, in the order in which every writer puts them (25 keys).
QStringList SettingsKeys();

// The first line: the section's name in brackets.
QString SettingsSectionLine();
QString SettingsLine(QStringView key, const QString& value);

// Every key in the order of the full settings text: the serial number's first, then SettingsKeys() (26 keys).
QStringList FullSettingsKeys();
// The full settings text: the section line, then one line per key of FullSettingsKeys() with the value at
// the same place in values (27 lines).
QStringList FullSettingsLines(const QStringList& values);

// What a new template puts into Memo1: the section line and every key but the serial number's (26 lines).
QStringList TemplateSettingsLines();

} // namespace chanprog
