#include "Rtl.h"

#include "Exception.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace platform {

namespace {

int digitValue(QChar c, int base) {
    ushort u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (base == 16 && u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (base == 16 && u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

bool parseInt(const QString& s, int& value) {
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && s[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    int base = 10;
    if (i < n && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i == n) return false;
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFull : negative ? 0x80000000ull : 0x7FFFFFFFull;
    std::uint64_t acc = 0;
    for (; i < n; ++i) {
        int d = digitValue(s[i], base);
        if (d < 0) return false;
        acc = acc * base + d;
        if (acc > limit) return false;
    }
    std::uint32_t bits = static_cast<std::uint32_t>(acc);
    if (negative) bits = 0u - bits;
    value = static_cast<std::int32_t>(bits);
    return true;
}

bool isAsciiDigit(QChar c) { return c >= '0' && c <= '9'; }

// Checks the form and turns it into the C form that from_chars reads.
bool parseFloat(const QString& s, double& value) {
    qsizetype i = 0, n = s.size();
    while (i < n && s[i] == ' ') ++i;
    while (n > i && s[n - 1] == ' ') --n;
    std::string text;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') text += '-';
        ++i;
    }
    int mantissaDigits = 0;
    for (; i < n && isAsciiDigit(s[i]); ++i, ++mantissaDigits) text += char(s[i].unicode());
    if (i < n && s[i] == ',') {
        text += '.';
        for (++i; i < n && isAsciiDigit(s[i]); ++i, ++mantissaDigits) text += char(s[i].unicode());
    }
    if (mantissaDigits == 0) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        text += 'e';
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) text += char(s[i++].unicode());
        int exponentDigits = 0;
        for (; i < n && isAsciiDigit(s[i]); ++i, ++exponentDigits) text += char(s[i].unicode());
        if (exponentDigits == 0) return false;
    }
    if (i != n) return false;
    double result = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    value = result;
    return true;
}

QString nonFinite(double v) { return std::isnan(v) ? "NAN" : v < 0 ? "-INF" : "INF"; }

// v in fixed notation with `decimals` digits after the comma, a half rounded away from zero.
QString fixedText(double v, int decimals) {
    if (!std::isfinite(v)) return nonFinite(v);
    // 25 more digits than kept show the exact binary value far enough to tell a true half.
    const int extra = 25;
    std::vector<char> buffer(320 + decimals + extra);
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(v), std::chars_format::fixed,
                      decimals + extra);
    std::string digits(buffer.data(), written.ptr);
    const std::size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    std::string fraction = digits.substr(point + 1, decimals);
    std::string kept = whole + fraction;
    if (digits[point + 1 + decimals] >= '5') {
        int k = int(kept.size()) - 1;
        while (k >= 0 && kept[k] == '9') kept[k--] = '0';
        if (k < 0) kept.insert(kept.begin(), '1');
        else ++kept[k];
    }
    const std::size_t wholeLength = kept.size() - decimals;
    QString text = QString::fromLatin1(kept.substr(0, wholeLength));
    if (decimals > 0) text += ',' + QString::fromLatin1(kept.substr(wholeLength));
    const bool zero = kept.find_first_not_of('0') == std::string::npos;
    if (v < 0 && !zero) text.prepend('-');
    return text;
}

[[noreturn]] void invalidFormat(const QString& pattern) {
    throw EConvertError("Format '" + pattern + "' invalid or incompatible with argument");
}

} // namespace

int StrToInt(const QString& s) {
    int value = 0;
    if (!parseInt(s, value)) throw EConvertError("'" + s + "' is not a valid integer value");
    return value;
}

bool TryStrToInt(const QString& s, int& value) { return parseInt(s, value); }

double StrToFloat(const QString& s) {
    double value = 0;
    if (!parseFloat(s, value)) throw EConvertError("'" + s + "' is not a valid floating point value");
    return value;
}

bool TryStrToFloat(const QString& s, double& value) { return parseFloat(s, value); }

QString FloatToStr(double v) {
    if (!std::isfinite(v)) return nonFinite(v);
    if (v == 0) return "0";
    const int precision = 15;
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v), std::chars_format::scientific,
                                       precision - 1);
    const std::string text(buffer, written.ptr);
    const std::size_t e = text.find('e');
    int exponent = 0;
    const char* exponentText = text.data() + e + 1;
    if (*exponentText == '+') ++exponentText;
    std::from_chars(exponentText, text.data() + text.size(), exponent);
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    digits.erase(digits.find_last_not_of('0') + 1);

    QString result = v < 0 ? "-" : "";
    if (exponent >= precision || exponent < -4) {
        result += QChar(digits[0]);
        if (digits.size() > 1) result += ',' + QString::fromLatin1(digits.substr(1));
        result += 'E' + QString::number(exponent);
    } else if (exponent < 0) {
        result += "0," + QString(-exponent - 1, '0') + QString::fromLatin1(digits);
    } else {
        if (int(digits.size()) <= exponent + 1) digits.append(exponent + 1 - digits.size(), '0');
        result += QString::fromLatin1(digits.substr(0, exponent + 1));
        if (int(digits.size()) > exponent + 1) result += ',' + QString::fromLatin1(digits.substr(exponent + 1));
    }
    return result;
}

std::int64_t Round(double v) {
    const double r = std::nearbyint(v);
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0))
        throw Exception("Invalid floating point operation");
    return static_cast<std::int64_t>(r);
}

QString Format(const QString& pattern, double value) {
    QString result;
    bool used = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            result += pattern[i];
            continue;
        }
        if (++i < pattern.size() && pattern[i] == '%') {
            result += '%';
            continue;
        }
        bool left = false;
        if (i < pattern.size() && pattern[i] == '-') {
            left = true;
            ++i;
        }
        auto number = [&](int fallback) {
            if (i >= pattern.size() || !isAsciiDigit(pattern[i])) return fallback;
            int n = 0;
            for (; i < pattern.size() && isAsciiDigit(pattern[i]); ++i) {
                n = n * 10 + (pattern[i].unicode() - '0');
                if (n > 999) invalidFormat(pattern);
            }
            return n;
        };
        const int width = number(0);
        int decimals = 2;
        if (i < pattern.size() && pattern[i] == '.') {
            ++i;
            decimals = number(0);
        }
        if (used || i >= pattern.size() || (pattern[i] != 'f' && pattern[i] != 'F') || decimals > 99)
            invalidFormat(pattern);
        used = true;
        QString text = fixedText(value, decimals);
        result += left ? text.leftJustified(width, ' ') : text.rightJustified(width, ' ');
    }
    return result;
}

QString IntToStr(long long v) { return QString::number(v); }

QString IntToHex(unsigned v, int digits) { return QString::number(v, 16).toUpper().rightJustified(digits, '0'); }

} // namespace platform
