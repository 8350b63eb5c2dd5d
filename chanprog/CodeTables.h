// CTCSS tones, DCS codes and DCS inversion: the tables between channel table texts and code bytes.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>

namespace chanprog {

// The text of "no tone / no code" in the tables and the cells, and its code byte.
inline constexpr QStringView NoneText = u"Нет";
constexpr std::uint8_t NoneCode = 200;

// DcsMode values: "+" stores the inverted-polarity partner, "-" the code itself.
constexpr std::uint8_t DcsModeInverted = 200;
constexpr std::uint8_t DcsModeDirect = 100;

// Index = code byte. Five tones stand twice; a text's code is its first occurrence.
inline constexpr std::array<QStringView, 56> CtcssTones{
    u"Нет",   u"67,0",  u"71,9",  u"77,0",  u"82,5",  u"88,5",  u"94,8",  u"100,0", u"103,5", u"107,2",
    u"110,9", u"114,8", u"118,8", u"123,0", u"127,3", u"131,8", u"136,5", u"141,3", u"146,2", u"151,4",
    u"156,7", u"162,2", u"167,9", u"173,8", u"179,9", u"186,2", u"192,8", u"203,5", u"210,7", u"218,1",
    u"225,7", u"233,6", u"241,8", u"250,3", u"67,0",  u"71,9",  u"74,4",  u"77,0",  u"79,9",  u"82,5",
    u"85,4",  u"88,5",  u"91,5",  u"97,4",  u"69,4",  u"159,8", u"165,5", u"171,3", u"177,3", u"183,5",
    u"189,9", u"196,6", u"199,5", u"206,5", u"229,1", u"254,1",
};

// Index = code number; the codes are octal and ascending.
inline constexpr std::array<QStringView, 85> DcsCodes{
    u"Нет", u"023", u"025", u"026", u"031", u"032", u"036", u"043", u"047", u"051", u"054", u"065", u"071",
    u"072", u"073", u"074", u"114", u"115", u"116", u"125", u"131", u"132", u"134", u"143", u"152", u"155",
    u"156", u"162", u"165", u"172", u"174", u"205", u"223", u"226", u"243", u"244", u"245", u"251", u"261",
    u"263", u"265", u"271", u"306", u"311", u"315", u"331", u"343", u"346", u"351", u"364", u"365", u"371",
    u"411", u"412", u"413", u"423", u"431", u"432", u"445", u"464", u"465", u"466", u"503", u"506", u"516",
    u"532", u"546", u"565", u"606", u"612", u"624", u"627", u"631", u"632", u"654", u"662", u"664", u"703",
    u"712", u"723", u"731", u"732", u"734", u"743", u"754",
};

// Entry k - 1 is the DcsCodes index of code k's inverted-polarity partner; the table is its own inverse.
inline constexpr std::array<std::uint8_t, 84> DcsInverse{
    8,  35, 59, 71, 9,  29, 58, 1,  5,  54, 41, 42, 36, 63, 30, 78, 24, 84, 50, 49, 66,
    32, 53, 17, 80, 40, 62, 37, 6,  15, 39, 22, 52, 48, 2,  13, 28, 81, 31, 26, 11, 12,
    76, 55, 60, 65, 69, 34, 20, 19, 82, 33, 23, 10, 44, 79, 64, 7,  3,  45, 75, 27, 14,
    57, 46, 21, 77, 72, 47, 73, 4,  68, 70, 83, 61, 43, 67, 16, 56, 25, 38, 51, 74, 18,
};

// The code of a CTCSS cell text: NoneCode for NoneText, else the index of its first entry; nullopt when
// absent.
std::optional<std::uint8_t> CtcssCodeOf(const QString& text);
// The code of a DCS cell text: NoneCode for NoneText, else its index, replaced by its partner when dcsMode is
// DcsModeInverted; nullopt when absent.
std::optional<std::uint8_t> DcsCodeOf(const QString& text, std::uint8_t dcsMode);

// The cell text of a CTCSS code; NoneCode and codes outside 1..55 give NoneText.
QString CtcssTextOf(std::uint8_t code);
// The cell text of a DCS code: the code itself with DcsModeDirect, its partner with any other mode; NoneCode
// and codes outside 1..84 give NoneText.
QString DcsTextOf(std::uint8_t code, std::uint8_t dcsMode);

// The table texts in order, as the pick lists show them.
QStringList CtcssToneTexts();
QStringList DcsCodeTexts();

} // namespace chanprog
