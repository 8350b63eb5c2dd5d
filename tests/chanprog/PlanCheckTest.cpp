/*
 * Pins how the check turns settings text, channel rows and a band into a verdict, a filled radio
 * image and a digit count. The fixture holds a plan that passes and an image full of marks; a test
 * changes one part, calls check(), then compares the outcome and the bytes left behind. The call
 * works on the fixture's own image, so results of an earlier call remain until a later one
 * overwrites them or the test marks the image again. Settings also pass through a scratch file at
 * one path under WINDIR, so overlapping runs with the same WINDIR would disturb each other.
 */
#include "chanprog/PlanCheck.h"
#include "chanprog/CodeTables.h"
#include "chanprog/SettingsText.h"
#include "chanprog/SynthWord.h"
#include "platform/Exception.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace chanprog;

namespace {

const QString None = NoneText.toString();
// Expected outcomes carry their message text, so this string and the refusals below must match the
// check's wording exactly, including its spelling.
const QString Success = "Все данные введены верно.";

QStringList templateSettings() {
    return TemplateSettingsLines();
}

ChannelRow templateRow(int number, const QString& freq) {
    ChannelRow row;
    // Cell order is the column order that tests index by number: 0 channel number, 1 and 2 receive
    // and transmit frequency, 3 to 6 CTCSS and DCS codes, 7 and 8 tone numbers, 9 squelch, 10 and
    // 11 maximum and minimum power, 13 width, 15 transmit-off mode, 16 time.
    row.Cells = {QString::number(number),
                 freq,
                 freq,
                 None,
                 None,
                 None,
                 None,
                 None,
                 None,
                 "1",
                 "4",
                 "1",
                 "",
                 "25",
                 "",
                 "Норм",
                 None,
                 ""};
    // Cells 12, 14 and 17 are box columns and stay empty; their state lives in these three flags
    // instead.
    row.Scan = true;
    row.IdTone = false;
    row.Active = true;
    return row;
}

// Channel i gets start + step * (i - 1), printed in whole kHz. The default step suits short tables
// only: from 145000, row 30 reaches 174000, the top of the range, and row 31 would be refused.
// Longer tables therefore pass a smaller step.
ChannelRows templateRows(int count, double start = 145000, double step = 1000) {
    ChannelRows rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back(templateRow(i, QString::number(start + step * (i - 1), 'f', 0)));
    return rows;
}

// An edit of the settings text: a key's new value, or nullopt to remove its line.
struct Edit {
    const char* key;
    std::optional<const char*> value;
};

// Takes the list by value, so a caller's template stays as it was. Edits apply in order, and
// removing a key that is absent does nothing.
QStringList edited(QStringList lines, const std::vector<Edit>& edits) {
    for (const Edit& e : edits) {
        const QString key = QString::fromUtf8(e.key);
        // The "=" is part of the match because "Тон1" alone would also match the "Тон10" line. The
        // match respects letter case, so a key in other case counts as new.
        auto it = std::find_if(lines.begin(), lines.end(),
                               [&](const QString& l) { return l.startsWith(key + "="); });
        if (!e.value) {
            if (it != lines.end()) lines.erase(it);
        } else if (it != lines.end()) {
            *it = key + "=" + QString::fromUtf8(*e.value);
        } else {
            // A new key goes to the end of the text, which is still inside the settings section as
            // long as that section is the last one.
            lines << key + "=" + QString::fromUtf8(*e.value);
        }
    }
    return lines;
}

// An image full of marks, so that untouched bytes show.
RadioImage markedImage() {
    // The two type values are distinct small numbers rather than 0xAA, so a test can show that the
    // check leaves both alone.
    RadioImage image;
    image.GeneralSettings.fill(0xAA);
    image.ToneCodes.fill(0xAA);
    image.IdCode = 0xAAAA;
    image.ModuleType = 3;
    image.RadioType = 7;
    for (ChannelRecord& rec : image.ChannelRecords)
        rec.fill(0xAA);
    return image;
}

struct PlanCheck : ::testing::Test {
    QStringList settings = templateSettings();
    ChannelRows rows = templateRows(10);
    BandValues band = Band144_174;
    RadioImage image = markedImage();
    // Starts as a mark too: a right total proves that the check resets the counter instead of
    // adding to what was there.
    std::uint8_t digits = 0xAA;

    // The image and digits arguments are results as well as inputs; read them after the call.
    CheckOutcome check() { return CheckPlan(settings, rows, band, image, digits); }
    // Takes the 1-based row number, which is also the position of the record; the channel number
    // stored inside the record may differ.
    ChannelRecord& rec(int r) { return image.ChannelRecords[r - 1]; }
};

// A synthesizer word takes three consecutive bytes. In the template record the receive word starts
// at byte 2 and the transmit word at byte 5.
SynthWord wordAt(const ChannelRecord& rec, int at) {
    return {rec[at], rec[at + 1], rec[at + 2]};
}

// The sound flag defaults to false because, among the refusals expected here, only a transmit
// frequency off the 6.25 kHz grid sets it.
CheckOutcome refusal(const QString& message, bool sound = false) {
    return {false, message, sound};
}
const CheckOutcome passed{true, Success, false};

} // namespace

TEST_F(PlanCheck, TemplatePlanPassesAndFillsTheImage) {
    ASSERT_EQ(check(), passed);
    // Two tones of three digits and eight of four give 38, and the other counted settings add 5.
    // The Id number is not part of the total.
    EXPECT_EQ(digits, 43);
    // The first three bytes keep their mark: the check does not write them.
    const std::array<std::uint8_t, 12> settingsBytes{0xAA, 0xAA, 0xAA, 1, 8, 10, 200, 0, 0x00, 0, 200, 0x06};
    EXPECT_EQ(image.GeneralSettings, settingsBytes);
    const std::array<std::uint8_t, 10> tones{70, 75, 100, 120, 140, 155, 170, 199, 210, 240};
    EXPECT_EQ(image.ToneCodes, tones);
    EXPECT_EQ(image.IdCode, 0x0001);
    EXPECT_EQ(image.ModuleType, 3);
    EXPECT_EQ(image.RadioType, 7);
    // 145000 kHz on both sides; active, scan, Id tone off, CTCSS mode, no tone numbers.
    const ChannelRecord first{0xBE, 1, 0x11, 0xDB, 0x01, 0x11, 0x6A, 0x81, 200,
                              200,  0, 0,    1,    1,    4,    0xFF, 0,    0};
    EXPECT_EQ(rec(1), first);
    EXPECT_EQ(rec(10)[ChannelNumber], 10);
    // Records past the last row are cleared to zero rather than left marked, so channels of an
    // earlier plan cannot survive in the image.
    for (int r = 11; r <= MaxChannels; ++r)
        EXPECT_EQ(rec(r), ChannelRecord{}) << r;
}

TEST_F(PlanCheck, WritesTheSynthesizerWordsOfEachModel) {
    // The same text goes into both frequency cells, yet the receive and transmit words differ, so
    // a swapped direction would show. One 6.25 kHz step up from 145000 moves the last transmit
    // byte from 0x81 to 0x85.
    struct {
        BandValues band;
        const char* freq;
        SynthWord rx, tx;
    } const cases[] = {
        {Band144_174, "145000", {0x11, 0xDB, 0x01}, {0x11, 0x6A, 0x81}},
        {Band144_174, "145006,25", EncodeSynthWord(145006.25, true, Band144_174), {0x11, 0x6A, 0x85}},
        {Band30_60, "40000", {0x12, 0x66, 0x01}, {0x11, 0x90, 0x01}},
    };
    for (const auto& c : cases) {
        band = c.band;
        // The only row is numbered 1 because the template's special channel is 1 and must be found
        // in the table.
        rows = {templateRow(1, c.freq)};
        ASSERT_EQ(check(), passed) << c.freq;
        EXPECT_EQ(wordAt(rec(1), RxWord), c.rx) << c.freq;
        EXPECT_EQ(wordAt(rec(1), TxWord), c.tx) << c.freq;
    }
}

struct SettingCase {
    std::vector<Edit> edits;
    CheckOutcome outcome;
    // Used for refusals too: a byte checked after a refusal shows how far the check had got when
    // it stopped.
    int at = -1; // GeneralSettings byte to look at, -1 none
    int value = 0;
};

TEST_F(PlanCheck, SettingsRulesInOrder) {
    const QString feature = "Вы не заполнили поле \"%1\" или ввели не тот символ. Вводимые символы  + или -";
    // Stored values often differ from the text. Brightness n becomes 5n - 4, so 3 gives 11 and 5
    // gives 21. A "+" or "-" becomes 200 or 100. СК is cut to its low byte and stored less one, so
    // 257 acts as channel 1 and gives 0, while an unknown 11 stays as 11. The feature flags build
    // up in order: 0x02, then 0x04, then 0x10. A missing Пик_кнопок or Код_DCS counts as "+", but
    // a missing feature key is refused.
    const SettingCase cases[] = {
        {{{"Яркость диодов", "3"}}, passed, LedBrightness, 11},
        {{{"Яркость диодов", " 5 "}}, passed, LedBrightness, 21},
        {{{"яркость ДИОДОВ", "2"}, {"Яркость диодов", std::nullopt}}, passed, LedBrightness, 6},
        {{{"Яркость диодов", "0"}}, refusal("Уровень яркости изм. 1-5")},
        {{{"Яркость диодов", "6"}}, refusal("Уровень яркости изм. 1-5")},
        {{{"Яркость диодов", std::nullopt}}, refusal("Уровень яркости изм. 1-5")},
        {{{"Громкость", "16"}}, passed, Volume, 16},
        {{{"Громкость", "17"}}, refusal("Уровень громкости изм. 1-16")},
        {{{"Громкость", "много"}}, refusal("Уровень громкости изм. 1-16")},
        {{{"Пик_кнопок", "-"}}, passed, KeyBeep, 100},
        {{{"Пик_кнопок", std::nullopt}}, passed, KeyBeep, 200},
        {{{"Пик_кнопок", "++"}}, refusal("Вводить в поле \"Пик_кнопок\" можно только + или -")},
        {{{"СК", "10"}}, passed, SpecialChannelIndex, 9},
        {{{"СК", "257"}}, passed, SpecialChannelIndex, 0},
        {{{"СК", "11"}},
         refusal("Ошибка в номере спец. канала!!! В радиостанции нет такого номера канала"),
         SpecialChannelIndex,
         11},
        {{{"СК", std::nullopt}},
         refusal("Ошибка в номере спец. канала!!! В радиостанции нет такого номера канала")},
        {{{"ФВ", "41"}}, passed, FvCode, 0x41},
        {{{"ФВ", "22"}}, passed, FvCode, 0x22},
        {{{"ФВ", "30"}}, refusal("В поле \"ФВ\" введен неправильный код")},
        {{{"ФВ", "03"}}, refusal("В поле \"ФВ\" введен неправильный код")},
        {{{"ФВ", "4"}}, refusal("Код поля \"ФВ\" должен быть двузначным")},
        {{{"ФВ", std::nullopt}}, refusal("Код поля \"ФВ\" должен быть двузначным")},
        {{{"МинГромкость", "8"}}, passed, MinVolume, 8},
        {{{"МинГромкость", "8"}, {"Громкость", "5"}},
         refusal("Громкость не д.б. меньше минимального уровня громкости"),
         MinVolume,
         8},
        {{{"МинГромкость", "9"}}, refusal("Минимальный уровень громкости изменякться от 0 до 8")},
        {{{"МинГромкость", std::nullopt}}, refusal("Минимальный уровень громкости изменякться от 0 до 8")},
        {{{"Код_DCS", "-"}}, passed, DcsMode, 100},
        {{{"Код_DCS", std::nullopt}}, passed, DcsMode, 200},
        {{{"Код_DCS", "0"}}, refusal("Вводить в поле \"Код_DCS\" можно только + или -")},
        {{{"Ф_Скан", "-"}}, passed, FeatureFlags, 0x04},
        {{{"ВУ", "+"}}, passed, FeatureFlags, 0x16},
        {{{"Ф_V", std::nullopt}}, refusal(feature.arg("Ф_V")), FeatureFlags, 0x02},
        {{{"Ф_Скан", "1"}}, refusal(feature.arg("Ф_Скан")), FeatureFlags, 0},
        {{{"ВУ", ""}}, refusal(feature.arg("ВУ")), FeatureFlags, 0x06},
        {{{"Тон1", "699"}}, refusal("Ошибка в Тон1 диапазон от 700Гц до 2550Гц")},
        {{{"Тон10", "2551"}}, refusal("Ошибка в Тон10 диапазон от 700Гц до 2550Гц")},
        {{{"Тон4", std::nullopt}}, refusal("Ошибка в Тон4 диапазон от 700Гц до 2550Гц")},
        {{{"Id_номер", "123"}}, refusal("Id_Tон должен быть четырехзначным. Например: 0001")},
        {{{"Id_номер", std::nullopt}}, refusal("Id_Tон должен быть четырехзначным. Например: 0001")},
    };
    for (const SettingCase& c : cases) {
        settings = edited(templateSettings(), c.edits);
        // Marked again for each case, so the byte looked at below comes from this call and not
        // from the case before.
        image = markedImage();
        const std::string what =
            c.edits.front().key + std::string("=") + c.edits.front().value.value_or("(none)");
        EXPECT_EQ(check(), c.outcome) << what;
        if (c.at >= 0) {
            EXPECT_EQ(image.GeneralSettings[c.at], c.value) << what;
        }
    }
}

TEST_F(PlanCheck, TonesAndIdCode) {
    // Codes are tens of hertz, and an exact half goes to the even neighbour: 1985 gives 198 but
    // 1995 gives 200, while 1989 simply rounds up to 199.
    struct {
        std::vector<Edit> edits;
        int tone; // index into ToneCodes
        int code;
    } const tones[] = {
        {{{"Тон8", "1989"}}, 7, 199}, {{{"Тон3", "1985"}}, 2, 198},  {{{"Тон3", "1995"}}, 2, 200},
        {{{"Тон1", "700"}}, 0, 70},   {{{"Тон10", "2550"}}, 9, 255},
    };
    for (const auto& c : tones) {
        settings = edited(templateSettings(), c.edits);
        ASSERT_EQ(check(), passed) << c.edits.front().key;
        EXPECT_EQ(image.ToneCodes[c.tone], c.code) << c.edits.front().key;
    }
    // Each character makes one hex digit: "#" gives E and "*" gives F, and a to d count in both
    // letter cases. Anything else becomes 0, including the letters E and F, so "00E1" stores
    // 0x0001. Blanks at the ends are dropped before the length is judged.
    const std::pair<const char*, int> ids[] = {
        {"12#*", 0x12EF}, {"00E1", 0x0001}, {"abcd", 0xABCD},
        {"ABCD", 0xABCD}, {"9Ж0F", 0x9000}, {" 0001 ", 0x0001},
    };
    for (const auto& [text, code] : ids) {
        settings = edited(templateSettings(), {{"Id_номер", text}});
        ASSERT_EQ(check(), passed) << text;
        EXPECT_EQ(image.IdCode, code) << text;
    }
}

TEST_F(PlanCheck, SettingsDigitCount) {
    // СК is counted by its stored value, one less than the text: 10 is stored as 9 and adds
    // nothing, 11 is stored as 10 and adds a digit. Two tones raised from three digits to four add
    // two.
    struct {
        std::vector<Edit> edits;
        int rowCount;
        int expected;
    } const cases[] = {
        {{}, 10, 43},
        {{{"Громкость", "10"}}, 10, 44},
        {{{"СК", "10"}}, 10, 43},
        {{{"СК", "11"}}, 11, 44},
        {{{"Тон1", "1000"}, {"Тон2", "2550"}}, 10, 45},
    };
    for (const auto& c : cases) {
        settings = edited(templateSettings(), c.edits);
        // A step of 0 keeps all rows on one frequency, so the row count is the only thing about
        // the table that changes.
        rows = templateRows(c.rowCount, 145000, 0);
        ASSERT_EQ(check(), passed) << c.expected;
        EXPECT_EQ(digits, c.expected);
    }
}

TEST_F(PlanCheck, AFailureKeepsWhatWasDoneUpToIt) {
    settings = edited(templateSettings(), {{"Тон5", "2600"}});
    EXPECT_EQ(check(), refusal("Ошибка в Тон5 диапазон от 700Гц до 2550Гц"));
    // The last four terms are the digits of the four tones before the failing one; the refused
    // tone adds nothing.
    EXPECT_EQ(digits, 1 + 1 + 2 + 1 + 3 + 3 + 4 + 4);
    const std::array<std::uint8_t, 10> tones{70, 75, 100, 120, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    EXPECT_EQ(image.ToneCodes, tones);
    // The Id number comes after the tones, so its mark is still there, whereas the records below
    // were already cleared before the settings were judged.
    EXPECT_EQ(image.IdCode, 0xAAAA);
    for (const ChannelRecord& r : image.ChannelRecords)
        EXPECT_EQ(r, ChannelRecord{});
    EXPECT_EQ(image.GeneralSettings[0], 0xAA);

    // In a row: earlier rows complete, the failing row filled up to its failing step.
    image = markedImage();
    settings = templateSettings();
    // The third row receives on 147000 and fails only on its transmit frequency, which is 0.01 kHz
    // off the grid.
    rows[2].Cells[2] = "145000,01";
    EXPECT_EQ(check(), refusal("Частота должна быть кратна 6,25кГц", true));
    EXPECT_EQ(digits, 43);
    EXPECT_EQ(image.IdCode, 0x0001);
    EXPECT_EQ(rec(2)[ChannelNumber], 2);
    EXPECT_EQ(rec(2)[MaxPowerLevel], 4);
    // Channel flags, number, receive word, the two signalling codes and the active-low flags are
    // set before the transmit frequency is judged. The transmit word and the power levels come
    // later and are still zero.
    const ChannelRecord partial{0xBE, 3, 0x11, 0xE0, 0x01, 0, 0, 0, 200, 200, 0, 0, 0, 0, 0, 0xFF, 0, 0};
    EXPECT_EQ(wordAt(partial, RxWord), EncodeSynthWord(147000, true, band));
    EXPECT_EQ(rec(3), partial);
    for (int r = 4; r <= MaxChannels; ++r)
        EXPECT_EQ(rec(r), ChannelRecord{}) << r;
}

TEST_F(PlanCheck, FrequencyRules) {
    struct {
        BandValues band;
        // The second row is channel 7, which tells the two numberings apart: a range error names
        // the row (2), a missing frequency names the channel number (7).
        int row;    // 1 or 2
        int column; // 1 receive, 2 transmit
        const char* text;
        CheckOutcome outcome;
    } const cases[] = {
        {Band144_174, 1, 1, "174000", passed},
        {Band144_174, 1, 2, "140000", passed},
        {Band144_174, 1, 1, "140006,254", passed},
        {Band144_174, 1, 2, "174006,25", refusal("Ошибка в канале №1 частотный диапазон 140-174 MГц")},
        {Band144_174, 2, 1, "139993,75", refusal("Ошибка в канале №2 частотный диапазон 140-174 MГц")},
        {Band144_174, 2, 1, "40000", refusal("Ошибка в канале №2 частотный диапазон 140-174 MГц")},
        {Band30_60, 1, 2, "60006,25", refusal("Ошибка в канале №1 частотный диапазон 30-60 MГц")},
        {Band144_174, 1, 1, "145000,01", refusal("Частота должна быть кратна 6,25кГц")},
        {Band144_174, 1, 2, "145000,01", refusal("Частота должна быть кратна 6,25кГц", true)},
        {Band144_174, 1, 1, "140006,26", refusal("Частота должна быть кратна 6,25кГц")},
        {Band144_174, 2, 1, "", refusal("В канале №7 не введена частота приема")},
        {Band144_174, 2, 2, "", refusal("В канале №7 не введена частота передачи")},
    };
    for (const auto& c : cases) {
        band = c.band;
        // The untouched cells must fit the band under test, or they would be refused before the
        // cell that the case is about.
        const QString freq = c.band == Band30_60 ? "40000" : "145000";
        rows = {templateRow(1, freq), templateRow(7, freq)};
        rows[c.row - 1].Cells[c.column] = QString::fromUtf8(c.text);
        EXPECT_EQ(check(), c.outcome) << c.text << " in column " << c.column;
    }
}

TEST_F(PlanCheck, SignallingCodes) {
    // A DCS code in either column puts the whole row in DCS mode: flag 0x08 goes off and the CTCSS
    // cells are not judged, which is why "bogus" passes. Код_DCS selects the code for one text:
    // 023 gives 8 with "+" and 1 with "-". 200 means no code. The receive code is stored before
    // the transmit code is looked up, so 023 with 999 leaves 8 and 0.
    struct {
        std::vector<Edit> edits;
        std::array<const char*, 4> cells; // columns 3 to 6
        CheckOutcome outcome;
        int rxCode, txCode, ctcssFlag;
    } const cases[] = {
        {{}, {"82,5", "67,0", "Нет", "Нет"}, passed, 4, 1, 0x08},
        {{}, {"254,1", "Нет", "Нет", "Нет"}, passed, 55, 200, 0x08},
        {{}, {"bogus", "x", "023", "Нет"}, passed, 8, 200, 0},
        {{{"Код_DCS", "-"}}, {"Нет", "Нет", "023", "Нет"}, passed, 1, 200, 0},
        {{{"Код_DCS", std::nullopt}}, {"Нет", "Нет", "Нет", "754"}, passed, 200, 18, 0},
        {{}, {"82", "Нет", "Нет", "Нет"}, refusal("В строчке №2 введен неправильный код"), 0, 0, 0x08},
        {{}, {"Нет", "Нет", "023", "999"}, refusal("В строчке №2 введен неправильный код"), 8, 0, 0},
    };
    for (const auto& c : cases) {
        settings = edited(templateSettings(), c.edits);
        rows = templateRows(2);
        for (int i = 0; i < 4; ++i)
            rows[1].Cells[3 + i] = QString::fromUtf8(c.cells[i]);
        EXPECT_EQ(check(), c.outcome) << c.cells[0] << " " << c.cells[2];
        EXPECT_EQ(rec(2)[RxCode], c.rxCode) << c.cells[0];
        EXPECT_EQ(rec(2)[TxCode], c.txCode) << c.cells[0];
        EXPECT_EQ(rec(2)[ChannelFlags] & 0x08, c.ctcssFlag) << c.cells[0];
    }
}

TEST_F(PlanCheck, ChannelFlagsAndActiveLowFlags) {
    // In the flags, Id tone clears 0x80, and scan and active together set 0x06. In the active-low
    // byte a used feature clears its bit: РЕТР_ПП clears 0x20, РЕТР_ПР 0x10 and RSSI 0x01. A time
    // clears 0x08, and OFF clears 0x04 on top of it, so 0xDF becomes 0xD3.
    struct {
        std::vector<std::pair<int, const char*>> cells;
        bool scan, idTone, active;
        int flags, activeLow, timeValue;
    } const cases[] = {
        {{}, true, false, true, 0xBE, 0xFF, 0},
        {{}, false, false, false, 0xB8, 0xFF, 0}, // a row without boxes
        {{}, false, true, false, 0x38, 0xFF, 0},
        {{{13, "12,5"}, {7, "3"}, {8, "10"}}, true, true, true, 0x4E, 0xFF, 0},
        {{{1, "РЕТР_ПП"}}, true, false, true, 0xBE, 0xDF, 0},
        {{{1, "РЕТР_ПП"}, {15, "OFF"}, {16, "5"}}, true, false, true, 0xBE, 0xD3, 5},
        {{{2, "РЕТР_ПР"}, {15, "RSSI"}}, true, false, true, 0xBE, 0xEE, 0},
        {{{15, "Другое"}, {16, "15"}}, true, false, true, 0xBE, 0xF7, 15},
    };
    for (const auto& c : cases) {
        rows = templateRows(1);
        for (const auto& [col, text] : c.cells)
            rows[0].Cells[col] = QString::fromUtf8(text);
        rows[0].Scan = c.scan;
        rows[0].IdTone = c.idTone;
        rows[0].Active = c.active;
        ASSERT_EQ(check(), passed) << c.flags;
        EXPECT_EQ(rec(1)[ChannelFlags], c.flags);
        EXPECT_EQ(rec(1)[ActiveLowFlags], c.activeLow);
        EXPECT_EQ(rec(1)[TimeValue], c.timeValue);
    }
    rows = templateRows(1);
    rows[0].Cells[1] = "РЕТР_ПП";
    rows[0].Cells[2] = "РЕТР_ПР";
    ASSERT_EQ(check(), passed);
    // With a repeater word in both cells no frequency is encoded, so both synthesizer words stay
    // zero; 0xCF is 0xFF without 0x20 and 0x10.
    EXPECT_EQ(rec(1), (ChannelRecord{0xBE, 1, 0, 0, 0, 0, 0, 0, 200, 200, 0, 0, 1, 1, 4, 0xCF, 0, 0}));
}

TEST_F(PlanCheck, RowRules) {
    // The changed cell is in the second row. Special channel 1 is found in the first row, so the
    // search ends before it reads the bad number, and "x" yields a refusal here instead of a
    // conversion error.
    struct {
        int column;
        const char* text;
        CheckOutcome outcome;
    } const cases[] = {
        {11, "4", refusal("Не желательно использовать в минимальной мощности 4 уровень")},
        {10, "1", refusal("Не желательно использовать в максимальной мощности 1 уровень")},
        {10, "2", passed},
        {0, "", refusal("В строчке №2 введен неправильный номер канала")},
        {0, "100", refusal("В строчке №2 введен неправильный номер канала")},
        {0, "x", refusal("В строчке №2 введен неправильный номер канала")},
        {0, "-1", refusal("В строчке №2 введен неправильный номер канала")},
        {0, "$F", refusal("В строчке №2 введен неправильный номер канала")},
        {0, "1", passed}, // two rows with the same number
        {0, "07", passed},
    };
    for (const auto& c : cases) {
        rows = templateRows(2);
        rows[1].Cells[c.column] = QString::fromUtf8(c.text);
        EXPECT_EQ(check(), c.outcome) << c.column << " " << c.text;
    }
}

TEST_F(PlanCheck, TableSizes) {
    const QString special = "Ошибка в номере спец. канала!!! В радиостанции нет такого номера канала";
    rows.clear();
    // An empty table fails because no row can hold the special channel; the channel count has
    // already been stored as 0 by then.
    EXPECT_EQ(check(), refusal(special));
    EXPECT_EQ(image.GeneralSettings[ChannelCount], 0);

    // A step of 50 kHz is a multiple of 6.25 and keeps all 99 rows in range, the last one at
    // 144900.
    rows = templateRows(99, 140000, 6.25 * 8);
    EXPECT_EQ(check(), passed);
    EXPECT_EQ(rec(99)[ChannelNumber], 99);

    // No writer of ours makes a longer table; the check still fills no more than its 99 records.
    rows = templateRows(99, 140000, 6.25 * 8);
    rows.push_back(templateRow(1, "140000"));
    EXPECT_FALSE(check().passed);
}

TEST_F(PlanCheck, ErrorsOfThePlatformEndTheCheck) {
    // Text that cannot be converted in these cells leaves the check as an exception, not as a
    // refusal with a message, so a caller has to handle both.
    struct {
        int row, column;
        const char* text;
    } const cases[] = {
        {1, 0, "a"},    // found while searching the special channel
        {1, 1, "abc"},  // a frequency
        {1, 9, ""},     // squelch
        {1, 7, "один"}, // tone number
        {1, 16, "5,5"}, // time
    };
    for (const auto& c : cases) {
        rows = templateRows(2);
        rows[c.row - 1].Cells[c.column] = QString::fromUtf8(c.text);
        EXPECT_THROW(check(), platform::EConvertError) << c.text;
    }
    settings = edited(templateSettings(), {{"ФВ", "4x"}});
    EXPECT_THROW(check(), platform::EConvertError);
}

TEST_F(PlanCheck, CheckingTwiceGivesTheSameImage) {
    // A DCS row and a repeater row give the records unlike contents, so a flag or word left over
    // from the first run would have a chance to show.
    rows[3].Cells[5] = "023";
    rows[4].Cells[1] = "РЕТР_ПП";
    ASSERT_EQ(check(), passed);
    const RadioImage first = image;
    const std::uint8_t firstDigits = digits;
    // This call starts from a filled image and a non-zero digit count, not from marks. Equal
    // results mean that nothing accumulates between calls.
    ASSERT_EQ(check(), passed);
    EXPECT_EQ(image, first);
    EXPECT_EQ(digits, firstDigits);
}

TEST_F(PlanCheck, SettingsGoThroughTheScratchFile) {
    // A stale scratch file is replaced, not read.
    platform::SaveLinesToFile({"[Общие установки]", "Яркость диодов=3"}, ScratchFileName());
    settings = edited(templateSettings(), {{"Яркость диодов", std::nullopt}});
    EXPECT_EQ(check(), refusal("Уровень яркости изм. 1-5"));
    EXPECT_EQ(platform::LoadLinesFromFile(ScratchFileName()), settings);

    // Lines outside the section, and the section's name in other letter case.
    settings = QStringList{"Громкость=1", "[ОБЩИЕ УСТАНОВКИ]"} + templateSettings().mid(1) +
               QStringList{"[Другое]", "Громкость=1"};
    EXPECT_EQ(check(), passed);
    EXPECT_EQ(image.GeneralSettings[Volume], 8);
    EXPECT_EQ(ScratchFileName(), QDir(qEnvironmentVariable("WINDIR")).filePath("MyTemp.ini"));
}

TEST_F(PlanCheck, AScratchFileThatCannotBeWrittenEndsTheCheckBeforeTheRecords) {
    // A folder at the path of the scratch file makes the write fail. No plain file may be there at
    // this point, or mkpath returns false and the test stops.
    ASSERT_TRUE(QDir().mkpath(ScratchFileName()));
    EXPECT_THROW(check(), platform::EInOutError);
    // The digit count is reset before the file is written and the image is touched only after, so
    // a failed write leaves the whole image marked.
    EXPECT_EQ(digits, 0);
    EXPECT_EQ(image, markedImage());
    // The folder has to go again, or a later check with the same path could not write its file.
    QDir().rmdir(ScratchFileName());
}
