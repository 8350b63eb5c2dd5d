/*
 * Checks the tables that turn CTCSS and DCS texts into code numbers and back. Entry 0 of each
 * table is the none text, which is encoded as 200 and not as 0; the other entries are encoded by
 * their index. For DCS the mode decides whether that index itself or its partner in DcsInverse is
 * used.
 */
#include "chanprog/CodeTables.h"

#include <gtest/gtest.h>
#include <set>

using namespace chanprog;

TEST(CodeTables, StartWithNoneAndHoldTheirEntries) {
    EXPECT_EQ(CtcssTones.front(), NoneText);
    EXPECT_EQ(DcsCodes.front(), NoneText);
    // The none text and 55 tones, so the last index is 55; likewise the none text and 84 DCS codes
    // below.
    EXPECT_EQ(CtcssToneTexts().size(), 56);
    EXPECT_EQ(DcsCodeTexts().size(), 85);
    EXPECT_EQ(CtcssToneTexts().at(55), "254,1");
    EXPECT_EQ(DcsCodeTexts().at(84), "754");
    // DCS codes are distinct and ascending, so every text has exactly one code.
    for (std::size_t k = 2; k < DcsCodes.size(); ++k)
        EXPECT_LT(DcsCodes[k - 1], DcsCodes[k]) << k;
}

TEST(CodeTables, DcsInverseIsAPairingOfDistinctCodes) {
    std::set<int> seen;
    for (int k = 1; k <= 84; ++k) {
        // DcsInverse has no place for the none entry, so code k stands at k - 1. Codes 1 and 8 are
        // partners: place 0 holds 8 and place 7 holds 1.
        const int partner = DcsInverse[k - 1];
        ASSERT_GE(partner, 1) << k;
        ASSERT_LE(partner, 84) << k;
        EXPECT_NE(partner, k) << k;
        EXPECT_EQ(DcsInverse[partner - 1], k) << k;
        seen.insert(partner);
    }
    EXPECT_EQ(seen.size(), 84u);
}

struct CtcssCase {
    const char* text;
    std::optional<std::uint8_t> code;
};

// Some tones stand twice in the table, 82,5 as codes 4 and 39; the search gives the lower one. The
// whole text must match: 67 without its decimal, or 82,5 with a trailing blank, finds nothing.
TEST(CodeTables, CtcssTextGivesItsFirstOccurrence) {
    const CtcssCase cases[] = {
        {"67,0", 1},  {"71,9", 2},   {"77,0", 3},          {"82,5", 4},        {"88,5", 5},
        {"74,4", 36}, {"254,1", 55}, {"67", std::nullopt}, {"", std::nullopt}, {"82,5 ", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CtcssCodeOf(QString::fromUtf8(c.text)), c.code) << c.text;
    EXPECT_EQ(CtcssCodeOf(NoneText.toString()), std::optional<std::uint8_t>(200));
}

TEST(CodeTables, CtcssCodeGivesItsText) {
    const std::pair<int, const char*> cases[] = {{1, "67,0"}, {34, "67,0"}, {39, "82,5"}, {55, "254,1"}};
    for (const auto& [code, text] : cases)
        EXPECT_EQ(CtcssTextOf(code), QString::fromUtf8(text)) << code;
    // The none code and the values outside 1 to 55 read as none instead of indexing past the
    // table.
    for (int code : {200, 0, 56, 199, 255})
        EXPECT_EQ(CtcssTextOf(code), NoneText) << code;
    // A doubled tone read back comes out under its first code at the next encoding.
    EXPECT_EQ(CtcssCodeOf(CtcssTextOf(39)), std::optional<std::uint8_t>(4));
}

TEST(CodeTables, DcsTextToCodeInBothModes) {
    struct {
        const char* text;
        std::uint8_t mode;
        std::optional<std::uint8_t> code;
    } const cases[] = {
        {"023", DcsModeInverted, 8},
        {"023", DcsModeDirect, 1},
        {"025", DcsModeInverted, 35},
        {"754", DcsModeInverted, 18},
        {"754", DcsModeDirect, 84},
        {"999", DcsModeDirect, std::nullopt},
        {"23", DcsModeInverted, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DcsCodeOf(QString::fromUtf8(c.text), c.mode), c.code) << c.text;
    for (std::uint8_t mode : {DcsModeInverted, DcsModeDirect})
        EXPECT_EQ(DcsCodeOf(NoneText.toString(), mode), std::optional<std::uint8_t>(200));
}

TEST(CodeTables, DcsCodesComeBackToTheirTextInBothModes) {
    for (std::uint8_t mode : {DcsModeInverted, DcsModeDirect}) {
        for (std::size_t k = 1; k < DcsCodes.size(); ++k) {
            const QString text = DcsCodes[k].toString();
            std::optional<std::uint8_t> code = DcsCodeOf(text, mode);
            ASSERT_TRUE(code) << k;
            EXPECT_EQ(DcsTextOf(*code, mode), text) << k << " mode " << int(mode);
        }
    }
    // Inverted, 8 leads to its partner 1 and so to 023; direct, it is entry 8 itself, 047.
    EXPECT_EQ(DcsTextOf(8, DcsModeInverted), "023");
    EXPECT_EQ(DcsTextOf(8, DcsModeDirect), "047");
    // Any mode but "-" reads the partner.
    EXPECT_EQ(DcsTextOf(8, 0), "023");
    for (int code : {200, 0, 85, 255})
        EXPECT_EQ(DcsTextOf(code, DcsModeDirect), NoneText) << code;
}
