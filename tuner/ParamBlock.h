// The 34 calibration bytes of the tuning console: names, radio addresses, the controls that show them,
// the value rules between text and byte, the linked power and bias pairs and the number series.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace tuner {

// Parameters are numbered 1 to 34 in wire order; entry p - 1 of a block holds parameter p.
constexpr int ParamCount = 34;
using ParamValues = std::array<std::uint8_t, ParamCount>;
using ParamSpan = std::span<std::uint8_t, ParamCount>;
using ConstParamSpan = std::span<const std::uint8_t, ParamCount>;

// Radio address of each parameter; 72 to 74 belong to none.
inline constexpr std::array<std::uint8_t, ParamCount> ParamAddresses{
    27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38,         // 1-12, the AF-level grid
    61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71,             // 13-23
    75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85,             // 24-34
};

// Copied into parameters 13 to 18 whenever the block is read from the window; 18 is then replaced at
// once by the DEV field.
constexpr int FirstFixedParam = 13;
inline constexpr std::array<std::uint8_t, 6> FixedParamDefaults{0, 0, 0, 0, 0, 83};

// The options-file key and label caption of each parameter; 13 to 17 have none.
inline constexpr std::array<const char*, ParamCount> ParamNames{
    "UNCH_ON140_146",  "UNCH_ON146_148",  "UNCH_ON148_154",  "UNCH_ON154_162",  "UNCH_ON162_170",
    "UNCH_ON170_174",  "UNCH_OFF140_146", "UNCH_OFF146_148", "UNCH_OFF148_154", "UNCH_OFF154_162",
    "UNCH_OFF162_170", "UNCH_OFF170_174", "",                "",                "",
    "",                "",                "DEV",             "CORF",            "AF1",
    "MOD2",            "D_ON",            "D_OFF",           "TUNE",            "POW_5",
    "P1_5",            "POW_10",          "P1_10",           "POW_25",          "P1_25",
    "POW_40",          "P1_40",           "G_ON",            "G_OFF",
};

// The AF-level grid: data columns 1 (switch-on) and 2 (switch-off), rows 1 to 6 (sub-bands).
constexpr int GridParamColumns = 2;
constexpr int GridParamRows = 6;
constexpr int GridParam(int col, int row) { return (col - 1) * GridParamRows + row; }

// Edit<edit> shows parameter <param>; listed in the order the window reads and resets its fields.
struct FieldParam {
    int edit;
    int param;
};
inline constexpr std::array<FieldParam, 17> ParamFields{{
    {1, 19},  {2, 20},  {3, 21},  {4, 22},  {5, 23},  {6, 24},  {9, 25},  {10, 26}, {11, 27},
    {12, 28}, {13, 29}, {14, 30}, {15, 31}, {16, 32}, {17, 33}, {18, 34}, {19, 18},
}};

// The steps of "Параметр +" and "Параметр -", in the order of their radio buttons.
inline constexpr std::array<std::uint8_t, 6> StepSizes{1, 2, 5, 10, 20, 50};

// Text to value: the platform's integer conversion of the whole text (EConvertError when it fails),
// its low 8 bits kept; no range check.
std::uint8_t ParamValue(const QString& text);
// Value to text: decimal digits without leading zeros.
QString ParamText(std::uint8_t value);
// One step in byte arithmetic, modulo 256.
std::uint8_t StepParam(std::uint8_t value, std::uint8_t step, bool up);

// Power and bias pairs: selecting the source derives the linked parameter, keeping the distance the
// two have in the window layout.
struct LinkedParam {
    int source;
    int linked;
    int offset;
};
inline constexpr std::array<LinkedParam, 4> LinkedParams{{
    {31, 29, 87 - 121},  // POW_40 -> POW_25
    {25, 27, 44 - 25},   // POW_5 -> POW_10
    {26, 28, 171 - 155}, // P1_5 -> P1_10
    {32, 30, 203 - 244}, // P1_40 -> P1_25
}};

// What the linked field and parameter get from the source field's text.
struct LinkedValue {
    int param;
    // The whole sum, which may lie outside 0 to 255.
    QString text;
    std::uint8_t value;
};
// Nothing when `selected` is no source; EConvertError when the source text does not convert.
std::optional<LinkedValue> DeriveLinked(int selected, const QString& sourceText);

// The block as text: each value as three digits with leading zeros, no separators.
constexpr int NumberSeriesLength = 3 * ParamCount;
QString NumberSeries(ConstParamSpan block);
// Converts the 34 groups of three characters by the value rule; EConvertError at the first group that
// does not convert. The text must have NumberSeriesLength characters.
ParamValues ReadNumberSeries(const QString& text);

} // namespace tuner
