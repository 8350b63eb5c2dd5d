/*
 * Runs the data check behind N19 and compares its three results: the events recorded by
 * UiRecorder, the DataChecked flag and the radio image in main.Image. fillPlan creates a valid
 * table of ten channels; the tests then spoil a cell or change the band and check again. The image
 * is built row by row during the check, so a failure leaves the rows before it encoded, the
 * failing row partly filled and the later ones zero.
 */
#include "chanprog/CodeTables.h"
#include "chanprog/Program.h"
#include "support/UiRecorder.h"

#include <gtest/gtest.h>
#include <optional>

using namespace chanprog;
using support::UiRecorder;

namespace {

struct CheckWindow : ::testing::Test {
    void SetUp() override {
        UiRecorder::instance().clear();
        main.show();
    }

    // Ten channels 145000, 146000, ... from the template.
    void fillPlan() {
        main.N2Click();
        main.Edit1->setText("10");
        main.Edit2->setText("145000");
        main.Edit3->setText("1000");
        main.BitBtn1->click();
        // Ten channels and the header row. A failed ASSERT here ends only this helper; the calling
        // test runs on.
        ASSERT_EQ(main.StringGrid1->RowCount(), 11);
    }

    // Declared before main, which is a reference into it.
    Program program;
    TFormMain& main = program.FormMain;
};

} // namespace

TEST_F(CheckWindow, PassesThenAFailingCheckClearsTheFlagAndKeepsThePartialImage) {
    fillPlan();
    main.N12Click();
    main.N19->trigger();
    EXPECT_EQ(UiRecorder::instance().events, QStringList{"message:Все данные введены верно."});
    EXPECT_EQ(main.DataChecked, 1);
    EXPECT_EQ(main.SettingsDigitCount, 43);
    EXPECT_EQ(main.Image.GeneralSettings[ChannelCount], 10);
    EXPECT_EQ(main.Image.ChannelRecords[0][ChannelFlags], 0xBE);
    EXPECT_EQ(main.Image.ModuleType, 2);
    EXPECT_EQ(main.Image.RadioType, 0);
    // Copied, because the next check overwrites main.Image.
    const RadioImage passed = main.Image;

    UiRecorder::instance().clear();
    // 147000 is 23520 steps of 6,25; the added 0,01 breaks the multiple, in row 3 only.
    main.StringGrid1->SetCells(2, 3, "147000,01");
    main.N19->trigger();
    EXPECT_EQ(UiRecorder::instance().events,
              (QStringList{"beep:16", "message:Частота должна быть кратна 6,25кГц"}));
    EXPECT_EQ(main.DataChecked, 0);
    EXPECT_EQ(main.SettingsDigitCount, 43);
    const auto& records = main.Image.ChannelRecords;
    EXPECT_EQ(records[0], passed.ChannelRecords[0]);
    EXPECT_EQ(records[1], passed.ChannelRecords[1]);
    // Row 3 up to its receive word: flags, number, receive word, codes and tone numbers; the rest still zero.
    ChannelRecord partial = passed.ChannelRecords[2];
    for (int i : std::initializer_list<int>{TxWord, TxWord + 1, TxWord + 2, SquelchLevel, MinPowerLevel,
                                            MaxPowerLevel})
        partial[i] = 0;
    EXPECT_EQ(records[2], partial);
    // The passed check had filled ten records, so zeros here show that a new check starts from an
    // empty image.
    for (int r = 3; r < MaxChannels; ++r)
        EXPECT_EQ(records[r], ChannelRecord{}) << r;
}

TEST_F(CheckWindow, WorksOnAHiddenTableWithoutBoxesAndWithTheBandNowSet) {
    fillPlan();
    main.N3062Click(); // 30-60 MHz: the table hides and its boxes are put away
    main.N19Click();
    EXPECT_EQ(UiRecorder::instance().events,
              QStringList{"message:Ошибка в канале №1 частотный диапазон 30-60 MГц"});
    EXPECT_EQ(main.DataChecked, 0);

    UiRecorder::instance().clear();
    // The band comes back but the boxes do not, and the check reads missing boxes as unchecked.
    main.N3063Click();
    main.N19Click();
    EXPECT_EQ(UiRecorder::instance().events, QStringList{"message:Все данные введены верно."});
    EXPECT_EQ(main.DataChecked, 1);
    // No boxes: scan and active off, Id tone off.
    EXPECT_EQ(main.Image.ChannelRecords[0][ChannelFlags], 0xB8);
}

TEST_F(CheckWindow, ACellThatIsNoNumberShowsThePlatformErrorAndLeavesTheFlagClear) {
    fillPlan();
    main.N19Click();
    // The flag has to be set at this point, so that the failing check has something to clear.
    ASSERT_EQ(main.DataChecked, 1);
    UiRecorder::instance().clear();
    main.StringGrid1->SetCells(9, 4, "x");
    main.N19->trigger();
    EXPECT_EQ(UiRecorder::instance().events, QStringList{"error:'x' is not a valid integer value"});
    EXPECT_EQ(main.DataChecked, 0);
    // Row 4 has its number stored before the bad cell in column 9 is read; row 5 is not reached.
    EXPECT_EQ(main.Image.ChannelRecords[3][ChannelNumber], 4);
    EXPECT_EQ(main.Image.ChannelRecords[4], ChannelRecord{});
}

// The radio holds channel numbers 0 to 99: anything but one or two decimal digits is refused by its row.
TEST_F(CheckWindow, AChannelNumberIsOneOrTwoDecimalDigits) {
    // Signs, blanks and hexadecimal forms are refused, as is a number with three digits; a leading
    // zero is accepted, 07 giving 7.
    const struct {
        const char* text;
        std::optional<int> number; // nullopt: refused
    } cases[] = {
        {"-1", std::nullopt}, {"$F", std::nullopt}, {"1a", std::nullopt}, {"100", std::nullopt},
        {"+7", std::nullopt}, {" 7", std::nullopt}, {"0x", std::nullopt},
        {"0", 0},             {"7", 7},             {"99", 99},           {"07", 7},
    };
    fillPlan();
    for (const auto& c : cases) {
        UiRecorder::instance().clear();
        main.StringGrid1->SetCells(0, 4, QString::fromUtf8(c.text));
        main.N19->trigger();
        if (c.number) {
            EXPECT_EQ(UiRecorder::instance().events, QStringList{"message:Все данные введены верно."}) << c.text;
            EXPECT_EQ(main.DataChecked, 1) << c.text;
            EXPECT_EQ(main.Image.ChannelRecords[3][ChannelNumber], *c.number) << c.text;
        } else {
            EXPECT_EQ(UiRecorder::instance().events,
                      QStringList{"message:В строчке №4 введен неправильный номер канала"}) << c.text;
            EXPECT_EQ(main.DataChecked, 0) << c.text;
            // Zero rather than the 4 from the template or the number of an earlier case: the
            // refused text stops the row before its number is stored.
            EXPECT_EQ(main.Image.ChannelRecords[3][ChannelNumber], 0) << c.text;
        }
    }
}
