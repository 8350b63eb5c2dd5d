// Number-text conversions with the decimal comma and the error texts users know from the original programs;
// none of them depends on the C library's locale.
#pragma once

#include <QString>
#include <cstdint>

namespace platform {

// Optional leading blanks and sign, then decimal digits or hex digits after "$", "x"/"X" or "0x"/"0X",
// nothing after the number; signed 32-bit (hex up to 8 digits, taken as the bit pattern).
// Otherwise EConvertError "'<text>' is not a valid integer value".
int StrToInt(const QString& s);
bool TryStrToInt(const QString& s, int& value);

// Blanks around, sign, digits with the comma as decimal separator, optional exponent.
// A '.' is no separator. Otherwise EConvertError "'<text>' is not a valid floating point value".
double StrToFloat(const QString& s);
bool TryStrToFloat(const QString& s, double& value);

// Shortest text of at most 15 significant digits, comma separator: 140006.25 -> "140006,25", 174 -> "174".
QString FloatToStr(double v);

// To the nearest integer, a half to the even neighbour: 2.5 -> 2, 3.5 -> 4.
std::int64_t Round(double v);

// One "%[-][width][.prec]f" in a pattern ("%6.2f", "%3.2f", "%.2f", "%f"), fixed with the comma;
// halves round away from zero. "%%" is a percent sign.
QString Format(const QString& pattern, double value);

QString IntToStr(long long v);
// Upper-case hex digits, at least `digits` of them.
QString IntToHex(unsigned v, int digits);

} // namespace platform
