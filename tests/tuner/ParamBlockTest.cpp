/*
 * Checks the rules for the 34 one-byte parameters without a window or a radio: their addresses and
 * names, their places on the form, and the conversions between text and value. One rule runs
 * through the conversions: text becomes an integer and its low eight bits are kept, and the number
 * series and the linked values follow it too. Parameters are numbered from 1 while the arrays
 * start at 0, hence the "- 1" in the lookups.
 */
#include "tuner/ParamBlock.h"

#include "platform/Exception.h"

#include <functional>
#include <gtest/gtest.h>
#include <numeric>
#include <set>

using namespace tuner;

namespace {

// Gives back the text of a conversion error, or a fixed phrase when the action succeeds, so one
// comparison covers both outcomes.
QString conversionError(const std::function<void()>& action) {
    try {
        action();
    } catch (const platform::EConvertError& e) {
        return e.message();
    }
    return "no error";
}

} // namespace

TEST(ParamBlock, AddressesSkip72To74AndNamesFollowTheWireOrder) {
    // Three runs of consecutive addresses: parameters 1 to 12 are at number + 26, 13 to 23 at
    // number + 48, and 24 to 34 at number + 51. Parameter 31 is thus at 82.
    ParamValues expected{};
    std::iota(expected.begin(), expected.begin() + 12, std::uint8_t{27});
    std::iota(expected.begin() + 12, expected.begin() + 23, std::uint8_t{61});
    std::iota(expected.begin() + 23, expected.end(), std::uint8_t{75});
    EXPECT_EQ(ParamAddresses, expected);
    const std::set<int> used(ParamAddresses.begin(), ParamAddresses.end());
    for (int unused : {72, 73, 74}) EXPECT_FALSE(used.count(unused)) << unused;

    struct Case {
        int param;
        const char* name;
        int address;
    };
    // The rows sit mostly at the edges of the runs, where a shifted table would show first.
    // Parameters 13 and 17 have an address but an empty name.
    for (const Case c : {Case{1, "UNCH_ON140_146", 27}, Case{7, "UNCH_OFF140_146", 33}, Case{12, "UNCH_OFF170_174", 38},
                         Case{13, "", 61}, Case{17, "", 65}, Case{18, "DEV", 66}, Case{19, "CORF", 67},
                         Case{23, "D_OFF", 71}, Case{24, "TUNE", 75}, Case{31, "POW_40", 82}, Case{34, "G_OFF", 85}}) {
        EXPECT_STREQ(ParamNames[c.param - 1], c.name) << c.param;
        EXPECT_EQ(ParamAddresses[c.param - 1], c.address) << c.param;
    }
}

TEST(ParamBlock, GridCellsAndFieldsCoverTheNamedParametersOnce) {
    std::set<int> shown;
    for (int col = 1; col <= GridParamColumns; ++col)
        for (int row = 1; row <= GridParamRows; ++row) shown.insert(GridParam(col, row));
    // The grid counts down each column of six rows: column 2, row 4 is 6 + 4 = 10.
    EXPECT_EQ(GridParam(2, 4), 10);
    EXPECT_EQ(GridParam(1, 6), 6);
    for (const FieldParam f : ParamFields) {
        // The insert reports false for a number already present, so a field that repeats a grid
        // cell or another field fails here.
        EXPECT_TRUE(shown.insert(f.param).second) << f.param;
        EXPECT_STRNE(ParamNames[f.param - 1], "") << f.param;
    }
    std::set<int> expected;
    // Parameters 13 to 17 have no name and must appear neither in the grid nor in a field.
    for (int p = 1; p <= ParamCount; ++p)
        if (p < 13 || p > 17) expected.insert(p);
    EXPECT_EQ(shown, expected);
    // DEV is read last, after the fixed defaults have put 83 there.
    EXPECT_EQ(ParamFields.back().edit, 19);
    EXPECT_EQ(ParamFields.back().param, 18);
}

TEST(ParamBlock, TextToValueKeepsTheLowEightBitsOfTheInteger) {
    struct Case {
        const char* text;
        int value;
    };
    // 300 is 256 + 44 and gives 44; -1 gives 255; 0X100 is 256 and gives 0.
    for (const Case c : {Case{"0", 0}, Case{"255", 255}, Case{"256", 0}, Case{"300", 44}, Case{"-1", 255},
                         Case{"  +7", 7}, Case{"$1F", 31}, Case{"x1f", 31}, Case{"0X100", 0}, Case{"-256", 0}})
        EXPECT_EQ(ParamValue(c.text), c.value) << c.text;
    // Blanks may stand before a number but not after it, so "12 " fails although "  +7" converts.
    for (const char* bad : {"", " ", "  ", "12 ", "1a", "abc", "1,5"})
        EXPECT_EQ(conversionError([&] { ParamValue(bad); }), QString("'%1' is not a valid integer value").arg(bad))
            << bad;
    EXPECT_EQ(ParamText(0), "0");
    EXPECT_EQ(ParamText(7), "7");
    EXPECT_EQ(ParamText(255), "255");
}

TEST(ParamBlock, StepsWrapModulo256) {
    struct Case {
        int value, step;
        bool up;
        int result;
    };
    // 230 + 50 = 280 wraps to 24, and 3 - 5 = -2 wraps to 254.
    for (const Case c : {Case{121, 10, true, 131}, Case{250, 10, true, 4}, Case{230, 50, true, 24},
                         Case{3, 5, false, 254}, Case{0, 1, false, 255}, Case{255, 1, true, 0}, Case{60, 20, false, 40}})
        EXPECT_EQ(StepParam(std::uint8_t(c.value), std::uint8_t(c.step), c.up), c.result)
            << c.value << (c.up ? " + " : " - ") << c.step;
}

TEST(ParamBlock, LinkedValueKeepsTheLayoutDistanceAndShowsTheWholeSum) {
    struct Case {
        int selected;
        const char* source;
        int linked;
        const char* text;
        int value;
    };
    // The distances are 31 to 29: -34, 25 to 27: +19, 26 to 28: +16, 32 to 30: -41. The text keeps
    // the sum unwrapped while the value is cut to a byte: 250 + 19 shows "269" but stores 13, and
    // 10 - 34 shows "-24" but stores 232.
    for (const Case c : {Case{31, "131", 29, "97", 97}, Case{31, "10", 29, "-24", 232}, Case{25, "25", 27, "44", 44},
                         Case{25, "250", 27, "269", 13}, Case{26, "155", 28, "171", 171}, Case{32, "244", 30, "203", 203},
                         Case{32, "$10", 30, "-25", 231}}) {
        const std::optional<LinkedValue> derived = DeriveLinked(c.selected, c.source);
        ASSERT_TRUE(derived) << c.selected;
        EXPECT_EQ(derived->param, c.linked) << c.selected;
        EXPECT_EQ(derived->text, c.text) << c.selected << " " << c.source;
        EXPECT_EQ(derived->value, c.value) << c.selected << " " << c.source;
    }
    // Only the four sources derive; the partners themselves do not, and the text is then not read.
    for (int selected : {0, 1, 12, 18, 27, 28, 29, 30, 33, 34}) EXPECT_FALSE(DeriveLinked(selected, "x")) << selected;
    EXPECT_EQ(conversionError([] { DeriveLinked(31, "four"); }), "'four' is not a valid integer value");
}

TEST(ParamBlock, NumberSeriesIsThreeDigitsPerValueBothWays) {
    ParamValues block{};
    // The largest product kept is 32 * 7 + 3 = 227, so nothing wraps here; the three slots set
    // below add a one-digit value, a two-digit one and the maximum.
    for (int k = 0; k < ParamCount; ++k) block[k] = std::uint8_t(k * 7 + 3);
    block[0] = 7;
    block[1] = 83;
    block[33] = 255;
    const QString series = NumberSeries(block);
    ASSERT_EQ(series.size(), NumberSeriesLength);
    EXPECT_TRUE(series.startsWith("007083017")) << series.toStdString();
    EXPECT_TRUE(series.endsWith("255")) << series.toStdString();

    EXPECT_EQ(ReadNumberSeries(series), block);
    EXPECT_EQ(ReadNumberSeries(QString(NumberSeriesLength, '0')), ParamValues{});
    // Each group goes through the value rule: blanks before a number, hex and wrap-around count.
    const ParamValues back = ReadNumberSeries("  9$1F300-01" + QString(NumberSeriesLength - 12, '1'));
    EXPECT_EQ(back[0], 9);
    EXPECT_EQ(back[1], 31);
    EXPECT_EQ(back[2], 44);
    EXPECT_EQ(back[3], 255);
    EXPECT_EQ(back[4], 111);
}

TEST(ParamBlock, NumberSeriesFailsAtTheFirstGroupThatDoesNotConvert) {
    // The first, a middle and the last group are spoiled in turn; the error quotes just the three
    // characters of that group, not the series.
    for (int group : {0, 3, ParamCount - 1}) {
        QString series(NumberSeriesLength, '1');
        series.replace(3 * group, 3, "1 2");
        EXPECT_EQ(conversionError([&] { ReadNumberSeries(series); }), "'1 2' is not a valid integer value") << group;
    }
}
