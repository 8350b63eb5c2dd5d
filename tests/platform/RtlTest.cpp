/*
 * Checks the conversions between numbers and text, with the comma as decimal separator, by running
 * tables of inputs and exact results. Text to number goes through one shared checker for integers
 * and floats, which compares the Try form with the throwing form. The other direction, rounding
 * and Format have tables of their own, chosen around limits, exact halves and malformed input.
 */
#include "platform/Exception.h"
#include "platform/Rtl.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

using namespace platform;

namespace {

struct IntCase {
    const char* text;
    std::optional<int> value; // none: not a valid integer
};

// A sign goes before the hex prefix, as in "-$1A". Hex fills all 32 bits, so $FFFFFFFF is -1,
// while decimal 2147483648 is refused as out of range. Leading blanks are skipped, but a leading
// tab is not.
const IntCase intCases[] = {
    {" $1A", 26},
    {" $1A ", std::nullopt}, // nothing may follow the number
    {"0x1a", 26},
    {"0X1A", 26},
    {"x1A", 26},
    {"X1a", 26},
    {"-1", -1},
    {"+7", 7},
    {"  -$1A", -26},
    {"300", 300},
    {"007", 7},
    {"2147483647", 2147483647},
    {"-2147483648", std::numeric_limits<int>::min()},
    {"2147483648", std::nullopt},
    {"$FFFFFFFF", -1},
    {"$100000000", std::nullopt},
    {"abc", std::nullopt},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"$", std::nullopt},
    {"0x", std::nullopt},
    {"-", std::nullopt},
    {"1 2", std::nullopt},
    {"12,5", std::nullopt},
    {"$1G", std::nullopt},
    {"\t5", std::nullopt},
    {"\xd9\xa3", std::nullopt}, // an Arabic-Indic digit is no digit here
};

// Each text through the Try form and the throwing form; a text without a value must raise the error.
template <typename T, typename Case, std::size_t N>
void checkConversion(const Case (&cases)[N], bool (*tryConvert)(const QString&, T&), T (*convert)(const QString&),
                     const char* errorTail) {
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        // A marker that no table expects, so that a refused text can be shown to leave the
        // caller's variable untouched.
        T value = T(-7);
        EXPECT_EQ(tryConvert(text, value), c.value.has_value()) << c.text;
        if (c.value) {
            EXPECT_EQ(value, *c.value) << c.text;
            EXPECT_EQ(convert(text), *c.value) << c.text;
            // Texts with a value are done here; the rest must make the throwing form raise.
            continue;
        }
        EXPECT_EQ(value, T(-7)) << c.text;
        try {
            convert(text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const EConvertError& e) {
            // The message quotes the text exactly as given, including its blanks.
            EXPECT_EQ(e.message(), "'" + text + "' " + errorTail);
        }
    }
}

} // namespace

TEST(StrToInt, TakesBlanksSignDecimalAndThreeHexPrefixes) {
    checkConversion(intCases, TryStrToInt, StrToInt, "is not a valid integer value");
}

TEST(StrToFloat, ReadsTheCommaAsDecimalSeparator) {
    // Digits may be missing on one side of the comma, as in ",5" and "5,", but not on both. A
    // point, a blank between digits or a unit after the number makes the text invalid, and so does
    // 1E999, which is beyond the range of a double.
    struct Case {
        const char* text;
        std::optional<double> value;
    } const cases[] = {
        {"140006,25", 140006.25},
        {" 140000 ", 140000},
        {"-1,5", -1.5},
        {"+2", 2},
        {"1,5E3", 1500},
        {"25e-2", 0.25},
        {",5", 0.5},
        {"5,", 5},
        {"140006.25", std::nullopt},
        {"12,5 кГц", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1E", std::nullopt},
        {",", std::nullopt},
        {"1 000", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"inf", std::nullopt},
        {"1E999", std::nullopt},
    };
    checkConversion(cases, TryStrToFloat, StrToFloat, "is not a valid floating point value");
}

TEST(FloatToStr, GivesTheShortestTextOfFifteenDigits) {
    // Fifteen significant digits are the limit: 123456789012345 is written out, while 1e15 would
    // need sixteen and turns into 1E15. Small values switch between 0,0001 and 1E-5. The last
    // digit is rounded, so two thirds end in 7.
    struct Case {
        double value;
        const char* text;
    } const cases[] = {
        {140000, "140000"},
        {140006.25, "140006,25"},
        {140012.5, "140012,5"},
        {174, "174"},
        {174000 / 1000.0, "174"},
        {30, "30"},
        {0, "0"},
        {-1.5, "-1,5"},
        {0.1, "0,1"},
        {1.0 / 3, "0,333333333333333"},
        {2.0 / 3, "0,666666666666667"},
        {123456789012345, "123456789012345"},
        {1e15, "1E15"},
        {-2.5e20, "-2,5E20"},
        {0.0001, "0,0001"},
        {0.00001, "1E-5"},
        {1.5e-7, "1,5E-7"},
    };
    for (const Case& c : cases) EXPECT_EQ(FloatToStr(c.value), QString::fromUtf8(c.text)) << c.text;
}

TEST(Round, TakesAHalfToTheEvenNeighbour) {
    // 198.5 goes down to 198 and 199.5 up to 200, both even. The last value is the largest double
    // below one half; adding 0.5 and cutting off would wrongly give 1.
    struct Case {
        double value;
        std::int64_t rounded;
    } const cases[] = {
        {2.5, 2},     {3.5, 4},           {198.5, 198},     {199.5, 200}, {-2.5, -2}, {-3.5, -4},
        {2.4999, 2},  {2.5001, 3},        {100.0 / 3, 33},  {100.0 / 6, 17}, {100.0 / 8, 12},
        {140006.25 * 100, 14000625},      {140006.254 * 100, 14000625}, {140006.26 * 100, 14000626},
        {0.49999999999999994, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Round(c.value), c.rounded) << c.value;
    // Neither value has a 64-bit integer: NaN is no number and 1e19 is above the limit of about
    // 9.2e18.
    EXPECT_THROW(Round(std::nan("")), Exception);
    EXPECT_THROW(Round(1e19), Exception);
}

TEST(Format, WritesFixedTextWithTheCommaPaddedToTheWidth) {
    // The width is a minimum: 144000,00 has nine characters and is not cut to six, while 1,50 gets
    // two blanks in front, or behind with a minus flag. Halves go away from zero here, unlike in
    // Round, so 2.5 gives 3. A result that rounds to zero loses its minus sign, and %f without a
    // precision writes two decimals.
    struct Case {
        const char* pattern;
        double value;
        const char* text;
    } const cases[] = {
        {"%6.2f", 144000.0, "144000,00"},
        {"%6.2f", 144006.25, "144006,25"},
        {"%6.2f", 1.5, "  1,50"},
        {"%3.2f", 5.0 / 51, "0,10"},
        {"%3.2f", 255 * 5.0 / 255, "5,00"},
        {"%.2f", 0.125, "0,13"},  // an exact half goes away from zero
        {"%.2f", -0.125, "-0,13"},
        {"%.2f", 1.005, "1,00"},  // the double is just below the half
        {"%.2f", 9.999, "10,00"},
        {"%.2f", -0.001, "0,00"},
        {"%.0f", 2.5, "3"},
        {"%f", 2, "2,00"},
        {"%-6.1f|", 1, "1,0   |"},
        {"U=%3.2fВ  ", 1.0, "U=1,00В  "},
        {"%%%.1f", 3, "%3,0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.text)) << c.pattern;
    // Refused are other conversion letters, an unfinished item and a second item, since there is
    // one floating point argument.
    for (const char* bad : {"%d", "%6.2", "%", "%f %f", "%s"}) {
        try {
            Format(bad, 1);
            ADD_FAILURE() << "no error for " << bad;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.message(), QString("Format '%1' invalid or incompatible with argument").arg(bad));
        }
    }
}

TEST(IntToText, DecimalAndUpperCaseHexWithLeadingZeros) {
    EXPECT_EQ(IntToStr(-5), "-5");
    // Larger than 32 bits hold, so the whole number must survive.
    EXPECT_EQ(IntToStr(9000000000LL), "9000000000");
    EXPECT_EQ(IntToHex(0x1a, 2), "1A");
    EXPECT_EQ(IntToHex(5, 4), "0005");
    EXPECT_EQ(IntToHex(0xABCDEF, 6), "ABCDEF");
    // The digit count pads but does not cut: five digits remain although two were asked for.
    EXPECT_EQ(IntToHex(0x12345, 2), "12345");
    EXPECT_EQ(IntToHex(0, 1), "0");
}
