/*
 * Checks how bytes received from a radio become the texts and channel rows of a plan. Reply bytes
 * are first stored in a RadioImage; the line functions then format its settings, and
 * DecodeChannelRow turns each channel record into table cells and box states. Most tests set a few
 * bytes and compare the text they give. The last one goes the whole way round: a plan is checked
 * into an image, decoded into lines and rows, and checked again, which must give an equal image.
 */
#include "chanprog/CodeTables.h"
#include "chanprog/PlanCheck.h"
#include "chanprog/RadioRead.h"

#include <gtest/gtest.h>
#include <vector>

using namespace chanprog;

namespace {

const QString None = NoneText.toString();

// Bytes not listed keep the values of a newly made image.
RadioImage imageWithSettings(std::initializer_list<std::pair<int, std::uint8_t>> bytes) {
    RadioImage image;
    for (auto [offset, value] : bytes) image.GeneralSettings[offset] = value;
    return image;
}

QString settingsValue(const RadioImage& image, const QString& key) {
    // Matching from the start of the line with the equals sign keeps "Громкость" from finding the
    // "МинГромкость" line.
    for (const QString& line : SettingsLines(image))
        if (line.startsWith(key + "=")) return line.mid(key.size() + 1);
    // Differs from every expected value, so an absent line is not mistaken for one with an empty
    // value.
    return "<missing>";
}

// The pairs overwrite single bytes of the base record, so a test names just the bytes it is about.
ChannelRecord record(std::initializer_list<std::pair<int, std::uint8_t>> bytes) {
    // A plain CTCSS channel of 144000 kHz on the 144-174 MHz band, all codes none.
    ChannelRecord rec{0x08, 1, 0x11, 0xD8, 0x81, 0x11, 0x68, 0x01, 200, 200, 0, 0, 1, 1, 4, 0xFF, 0, 0};
    for (auto [offset, value] : bytes) rec[offset] = value;
    return rec;
}

} // namespace

TEST(RadioRead, EveryReplyByteLandsInItsPlaceButIdCode) {
    RadioImage image;
    // A value to recognise: storing the reply must leave it alone.
    image.IdCode = 0xBEEF;
    // Each byte is its offset plus one, so a stored value tells which reply position it came from.
    for (int offset = 0; offset < 10; ++offset) StoreReplyByte(image, offset, static_cast<std::uint8_t>(offset + 1));
    // After block 1 the Id bytes sit in settings bytes 8 and 9, where the Id line reads them.
    EXPECT_EQ(image.GeneralSettings[8], 9);
    EXPECT_EQ(image.GeneralSettings[9], 10);
    for (int offset = 10; offset < ReplyHeaderSize; ++offset)
        StoreReplyByte(image, offset, static_cast<std::uint8_t>(offset + 1));

    // Settings bytes 8 and 9 now hold 21 and 22 from reply offsets 20 and 21, no longer the 9 and
    // 10 seen above. The Id line therefore has to be made before those offsets are stored.
    const std::array<std::uint8_t, 12> settings{1, 2, 3, 4, 5, 6, 7, 8, 21, 22, 23, 24};
    EXPECT_EQ(image.GeneralSettings, settings);
    const std::array<std::uint8_t, 10> tones{11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    EXPECT_EQ(image.ToneCodes, tones);
    // The two type bytes come last, at reply offsets 24 and 25.
    EXPECT_EQ(image.ModuleType, 25);
    EXPECT_EQ(image.RadioType, 26);
    EXPECT_EQ(image.IdCode, 0xBEEF);
    EXPECT_EQ(image.ChannelRecords, RadioImage{}.ChannelRecords);
}

TEST(RadioRead, HeaderLinesShowSerialIdAndTones) {
    RadioImage image = imageWithSettings({{0, 0x01}, {1, 0xAB}, {2, 0x0F}, {8, 0x12}, {9, 0xEF}});
    EXPECT_EQ(SerialNumberLine(image), "Серийный номер=01AB0F");
    // The radio's Id keys 14 and 15 are "#" and "*", as the check takes them.
    EXPECT_EQ(IdNumberLine(image), "Id_номер=12#*");
    image.GeneralSettings[8] = 0x09;
    image.GeneralSettings[9] = 0xAD;
    // Digits A to D keep their letters; just E and F are shown as signs.
    EXPECT_EQ(IdNumberLine(image), "Id_номер=09AD");
    // A tone byte counts tens, so 70 reads as 700 and the largest byte as 2550.
    EXPECT_EQ(ToneLine(1, 70), "Тон1=700");
    EXPECT_EQ(ToneLine(8, 199), "Тон8=1990");
    EXPECT_EQ(ToneLine(10, 255), "Тон10=2550");
}

TEST(RadioRead, SettingsLinesStandInTheTemplateOrder) {
    // Two feature bits are set and the one for Ф_V is left clear, so the flags come out as plus,
    // minus, plus. Brightness code 11 shows as level 3, and ФВ is printed in hexadecimal.
    const RadioImage image = imageWithSettings(
        {{LedBrightness, 11}, {Volume, 16}, {MinVolume, 8}, {KeyBeep, 200}, {FvCode, 0x21}, {DcsMode, 200},
         {FeatureFlags, 0x02 | 0x10}});
    const QStringList expected{"P_1=5",        "P_2=10",          "P_3=25",         "P_4=40",
                               "Яркость диодов=3", "Громкость=16", "МинГромкость=8", "Пик_кнопок=+",
                               "ФВ=21",        "Код_DCS=+",       "Ф_Скан=+",       "Ф_V=-",
                               "ВУ=+"};
    EXPECT_EQ(SettingsLines(image), expected);
}

TEST(RadioRead, SettingsValuesDecodeAsTheCheckReadsThem) {
    struct Case {
        int offset;
        std::uint8_t byte;
        const char* key;
        const char* shown;
    };
    // The level codes are 1, 6, 11, 16 and 21 for levels 1 to 5, that is 5 * level - 4. Other
    // bytes are shown unchanged, so code 6 and byte 2 both read "2". For the two mode keys 200
    // alone gives a plus among the bytes tried. The flag cases come in pairs that differ in just
    // the bit under test: 0xFF and 0xFD differ in 0x02.
    const Case cases[] = {
        // Level codes show as their level; any other byte as it came.
        {LedBrightness, 1, "Яркость диодов", "1"},   {LedBrightness, 6, "Яркость диодов", "2"},
        {LedBrightness, 16, "Яркость диодов", "4"},  {LedBrightness, 21, "Яркость диодов", "5"},
        {LedBrightness, 0, "Яркость диодов", "0"},   {LedBrightness, 2, "Яркость диодов", "2"},
        {LedBrightness, 26, "Яркость диодов", "26"}, {LedBrightness, 255, "Яркость диодов", "255"},
        {KeyBeep, 200, "Пик_кнопок", "+"},           {KeyBeep, 100, "Пик_кнопок", "-"},
        {KeyBeep, 0, "Пик_кнопок", "-"},             {DcsMode, 100, "Код_DCS", "-"},
        {DcsMode, 200, "Код_DCS", "+"},              {DcsMode, 7, "Код_DCS", "-"},
        {FvCode, 0x00, "ФВ", "00"},                  {FvCode, 0xAB, "ФВ", "AB"},
        {FeatureFlags, 0xFF, "Ф_Скан", "+"},         {FeatureFlags, 0xFD, "Ф_Скан", "-"},
        {FeatureFlags, 0x04, "Ф_V", "+"},            {FeatureFlags, 0xFB, "Ф_V", "-"},
        {FeatureFlags, 0x10, "ВУ", "+"},             {FeatureFlags, 0xEF, "ВУ", "-"},
        {Volume, 0, "Громкость", "0"},               {MinVolume, 255, "МинГромкость", "255"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(settingsValue(imageWithSettings({{c.offset, c.byte}}), QString::fromUtf8(c.key)), c.shown)
            << c.key << " " << int(c.byte);
}

TEST(RadioRead, SpecialChannelLineNamesTheChannelOfTheIndexWithinTheRead) {
    // The index counts records from 0, while the line shows the number stored in that record.
    // Index 2 needs at least three channels read; with two or none the value stays empty.
    RadioImage image = imageWithSettings({{SpecialChannelIndex, 2}});
    image.ChannelRecords[2][ChannelNumber] = 47;
    EXPECT_EQ(SpecialChannelLine(image, 3), "СК=47");
    EXPECT_EQ(SpecialChannelLine(image, 2), "СК=");
    EXPECT_EQ(SpecialChannelLine(image, 0), "СК=");
}

TEST(RadioRead, GaugeStepIsTheRoundedHundredth) {
    // The step is 100 / n, and an exact half goes to the even neighbour: 12.5 gives 12, 2.5 gives
    // 2 and 0.5 gives 0. The steps need not add up to 100, as 6 * 17 is 102.
    const std::pair<int, int> cases[] = {{1, 100}, {3, 33}, {6, 17}, {7, 14}, {8, 12}, {40, 2}, {99, 1}, {200, 0}};
    for (auto [n, step] : cases) EXPECT_EQ(ReadGaugeStep(n), step) << n;
}

TEST(RadioRead, FrequencyCellsDecodeWithTheBandSetNow) {
    struct Case {
        ChannelRecord rec;
        BandValues band;
        const char* rx;
        const char* tx;
    };
    // Raising the third byte of a word by 4 adds 6,25 kHz. The third case leaves the transmit word
    // as it is in the base record, yet it reads 36000 instead of 144000, because the band values
    // take part in the decoding. The last two cases show that a marker on one side does not affect
    // the other.
    const Case cases[] = {
        {record({}), Band144_174, "144000,00", "144000,00"},
        {record({{RxWord + 2, 0x85}, {TxWord + 2, 0x05}}), Band144_174, "144006,25", "144006,25"},
        {record({{RxWord, 0x12}, {RxWord + 1, 0x02}, {RxWord + 2, 0x01}}), Band30_60, "30000,00", "36000,00"},
        // A first byte 0 is the marker, whatever follows it.
        {record({{RxWord, 0}, {TxWord, 0}}), Band144_174, "РЕТР_ПП", "РЕТР_ПР"},
        {record({{RxWord, 0}, {RxWord + 1, 0}, {RxWord + 2, 0}}), Band144_174, "РЕТР_ПП", "144000,00"},
    };
    for (const Case& c : cases) {
        const ChannelRow row = DecodeChannelRow(c.rec, DcsModeDirect, c.band);
        EXPECT_EQ(row.Cells[1], c.rx);
        EXPECT_EQ(row.Cells[2], c.tx);
    }
}

TEST(RadioRead, CodeCellsFollowTheModeOfTheChannel) {
    struct Case {
        std::uint8_t flags, rxCode, txCode, dcsMode;
        const char *ctcRx, *ctcTx, *dcsRx, *dcsTx;
    };
    // Flag 0x08 chooses which pair of columns is filled; the other pair shows "Нет" even when the
    // codes are valid. Code 1 is thus "67,0" with the flag and "023" without it in direct mode.
    // Through the inverse, "023" belongs to code 8 and code 1 gives "047".
    const Case cases[] = {
        // CTCSS mode: the later "67,0" shows as the first; codes outside the table and 200 show "Нет".
        {0x08, 34, 1, 100, "67,0", "67,0", "Нет", "Нет"},
        {0x08, 55, 56, 200, "254,1", "Нет", "Нет", "Нет"},
        {0x08, 0, 200, 100, "Нет", "Нет", "Нет", "Нет"},
        // DCS mode: direct with 100, through the inverse with 200 and with any other mode.
        {0x00, 1, 84, 100, "Нет", "Нет", "023", "754"},
        {0x00, 8, 1, 200, "Нет", "Нет", "023", "047"},
        {0x00, 8, 2, 7, "Нет", "Нет", "023", "244"},
        {0x00, 0, 85, 100, "Нет", "Нет", "Нет", "Нет"},
        {0x00, 200, 200, 200, "Нет", "Нет", "Нет", "Нет"},
    };
    for (const Case& c : cases) {
        const ChannelRow row =
            DecodeChannelRow(record({{ChannelFlags, c.flags}, {RxCode, c.rxCode}, {TxCode, c.txCode}}), c.dcsMode, Band144_174);
        EXPECT_EQ(row.Cells[3], c.ctcRx) << int(c.rxCode);
        EXPECT_EQ(row.Cells[4], c.ctcTx) << int(c.txCode);
        EXPECT_EQ(row.Cells[5], c.dcsRx) << int(c.rxCode);
        EXPECT_EQ(row.Cells[6], c.dcsTx) << int(c.txCode);
    }
}

TEST(RadioRead, OtherCellsAndBoxesOfARow) {
    // 0x02 stands for the scan box. With 0x40 and 0x80 both set the row is inactive and column 13
    // reads "12,5"; with both clear, as in the second record, it is active and reads "25". Tone
    // numbers count from 1 to 10, so 11 here and 0 below give "Нет".
    const ChannelRecord rec = record({{ChannelFlags, 0x08 | 0x02 | 0x40 | 0x80},
                                      {ChannelNumber, 42},
                                      {RxToneNumber, 10},
                                      {TxToneNumber, 11},
                                      {SquelchLevel, 6},
                                      {MinPowerLevel, 2},
                                      {MaxPowerLevel, 3},
                                      {TimeValue, 15}});
    const ChannelRow row = DecodeChannelRow(rec, DcsModeDirect, Band144_174);
    // The maximum power stands before the minimum in the grid, and the three box columns have no
    // text.
    const std::array<QString, ColumnCount> cells{"42", "144000,00", "144000,00", None, None, None, None, "10", None,
                                                 "6",  "3",         "2",         "",   "12,5", "", "Норм", "15", ""};
    EXPECT_EQ(row.Cells, cells);
    EXPECT_TRUE(row.Scan);
    EXPECT_FALSE(row.IdTone);
    EXPECT_FALSE(row.Active);

    const ChannelRow other = DecodeChannelRow(record({{ChannelFlags, 0x04}, {RxToneNumber, 0}, {TxToneNumber, 1}}),
                                              DcsModeDirect, Band144_174);
    EXPECT_EQ(other.Cells[7], None);
    EXPECT_EQ(other.Cells[8], "1");
    EXPECT_EQ(other.Cells[13], "25");
    EXPECT_EQ(other.Cells[16], None);
    EXPECT_FALSE(other.Scan);
    EXPECT_TRUE(other.IdTone);
    EXPECT_TRUE(other.Active);

    // These bits act when they are clear. A clear 0x01 gives RSSI and wins over a clear 0x04,
    // which gives OFF: 0xFA has both clear and shows RSSI. 0x05 has both set and all others clear,
    // so the remaining bits have no influence.
    const std::pair<std::uint8_t, const char*> txOff[] = {{0xFA, "RSSI"}, {0xFE, "RSSI"}, {0xFB, "OFF"}, {0xFF, "Норм"}, {0x05, "Норм"}};
    for (auto [flags, text] : txOff)
        EXPECT_EQ(DecodeChannelRow(record({{ActiveLowFlags, flags}}), DcsModeDirect, Band144_174).Cells[15], text)
            << int(flags);
}

// A plan checked, taken apart as the read shows it and checked again gives the same image.
TEST(RadioRead, AReadPlanPassesANewCheckToTheSameImage) {
    // Тон8 is deliberately not a multiple of ten: its line comes back as a multiple of ten, and
    // the new text must still lead to the same byte.
    const QStringList settings{"[Общие установки]", "Id_номер=1#*D", "Тон1=700",   "Тон2=750",
                               "Тон3=1000",         "Тон4=1200",     "Тон5=1400",  "Тон6=1550",
                               "Тон7=1700",         "Тон8=1989",     "Тон9=2100",  "Тон10=2550",
                               "P_1=5",             "P_2=10",        "P_3=25",     "P_4=40",
                               "Яркость диодов=4",  "Громкость=9",   "МинГромкость=3", "Пик_кнопок=-",
                               "ФВ=42",             "Код_DCS=+",     "Ф_Скан=-",   "Ф_V=+",
                               "ВУ=+",              "СК=7"};
    auto row = [](std::array<QString, ColumnCount> cells, bool scan, bool idTone, bool active) {
        ChannelRow r;
        r.Cells = cells;
        r.Scan = scan;
        r.IdTone = idTone;
        r.Active = active;
        return r;
    };
    // The rows combine channel numbers 1 and 99, both repeater markers, CTCSS and DCS codes, and a
    // row whose single DCS code is on the transmit side.
    const ChannelRows rows{
        row({"1", "144000", "145006,25", "82,5", "67,0", None, None, "1", None, "1", "4", "1", "", "25", "", "Норм", None, ""},
            true, false, true),
        row({"7", "РЕТР_ПП", "173993,75", None, None, "023", "754", None, "10", "6", "2", "3", "", "12,5", "", "RSSI", "15", ""},
            false, true, false),
        row({"99", "140000", "РЕТР_ПР", None, None, "Нет", "244", "5", "5", "3", "3", "2", "", "25", "", "OFF", "1", ""},
            true, true, true),
    };
    RadioImage first;
    std::uint8_t digits = 0;
    ASSERT_TRUE(CheckPlan(settings, rows, Band144_174, first, digits).passed);
    // The settings above have no serial number, so the byte is set by hand, before the serial line
    // is made from it. The second image gets the same byte, or the final comparison would fail.
    first.GeneralSettings[SerialNumber0] = 0x01;

    const int n = first.GeneralSettings[ChannelCount];
    QStringList readLines{"[Общие установки]", SerialNumberLine(first)};
    // A read has the Id bytes in settings bytes 8 and 9 for a while. They go into a copy, because
    // in the checked image those places hold other settings that the later lines and the final
    // comparison need.
    RadioImage shown = first;
    shown.GeneralSettings[8] = static_cast<std::uint8_t>(first.IdCode >> 8);
    shown.GeneralSettings[9] = static_cast<std::uint8_t>(first.IdCode);
    readLines << IdNumberLine(shown);
    for (int i = 1; i <= 10; ++i) readLines << ToneLine(i, first.ToneCodes[i - 1]);
    readLines << SettingsLines(first) << SpecialChannelLine(first, n);
    ChannelRows readRows;
    // The codes are decoded with the DCS mode stored in the image, as the same code means
    // different things in the two modes.
    for (int r = 0; r < n; ++r)
        readRows.push_back(DecodeChannelRow(first.ChannelRecords[r], first.GeneralSettings[DcsMode], Band144_174));

    RadioImage second;
    second.GeneralSettings[SerialNumber0] = 0x01;
    // The texts differ from the first plan, for example "144000,00" for "144000", so this also
    // shows that the check accepts the forms a read produces.
    const CheckOutcome outcome = CheckPlan(readLines, readRows, Band144_174, second, digits);
    ASSERT_TRUE(outcome.passed) << outcome.message.toStdString() << "\n" << readLines.join("\n").toStdString();
    EXPECT_EQ(second, first);
}
