/*
 * Turns the settings lines and the channel rows into the radio's image, checking each value on the
 * way. CheckPlan takes the general settings first, then the tones and the Id, and last the rows,
 * each through checkRow and checkFrequency into its own record. The first refusal ends the run and
 * carries the message for the operator. Later steps lean on earlier ones: the rows need the stored
 * channel count and DCS mode, and the minimum volume is compared with the stored volume.
 */
#include "chanprog/PlanCheck.h"

#include "chanprog/CodeTables.h"
#include "chanprog/FrequencyText.h"
#include "chanprog/KeyFilter.h"
#include "chanprog/SettingsText.h"
#include "chanprog/SynthWord.h"
#include "platform/IniFile.h"
#include "platform/Rtl.h"
#include "platform/TextFile.h"
#include "platform/WindowsDir.h"

#include <algorithm>
#include <optional>

namespace chanprog {

namespace {

const QString Section = SettingsSection.toString();
const QString Plus = "+";
const QString Minus = "-";

// A failed outcome; errorSound stays off unless the caller asks for it.
CheckOutcome refused(const QString& message, bool errorSound = false) {
    return {false, message, errorSound};
}

// Counts the decimal digits of an accepted value, one more when it is wider. A full plan adds at
// most 7 for the single settings and 40 for the ten tones, so the byte cannot overflow.
void addDigits(std::uint8_t& digitCount, int digits, bool wider) {
    digitCount += digits + (wider ? 1 : 0);
}

bool isPlusOrMinus(const QString& value) {
    return value == Plus || value == Minus;
}

// Keeps the low eight bits of the number: "300" would give 44.
std::uint8_t lowByte(const QString& cell) {
    return static_cast<std::uint8_t>(platform::StrToInt(cell));
}

// The radio holds channels 0 to 99: one or two decimal digits, no sign, no hex prefix, no blank.
bool isChannelNumber(const QString& cell) {
    // The empty test is needed because all_of accepts an empty range.
    if (cell.isEmpty() || cell.size() > 2) return false;
    return std::all_of(cell.begin(), cell.end(), IsDecimalDigit);
}

// 0-9, A-D in either case, "#" and "*" are the keys of the radio's Id; anything else counts as 0.
int idCharCode(QChar ch) {
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'D') return c - u'A' + 10;
    if (c >= u'a' && c <= u'd') return c - u'a' + 10;
    if (c == u'#') return 14;
    if (c == u'*') return 15;
    return 0;
}

// One frequency cell into its synthesizer word; nullopt when it passed.
std::optional<CheckOutcome> checkFrequency(const QString& cell, bool receive, int row,
                                           std::uint8_t channelNumber, const BandValues& band,
                                           ChannelRecord& rec) {
    // Each direction owns three consecutive bytes of the record, starting here.
    const int wordAt = receive ? RxWord : TxWord;
    if (cell.isEmpty())
        return refused("В канале №" + QString::number(channelNumber) +
                       (receive ? " не введена частота приема" : " не введена частота передачи"));
    // A repeater marker replaces the frequency: the word stays zero and the direction's bit is
    // cleared, 0x20 for receive and 0x10 for transmit. Neither the band nor the raster is checked
    // then.
    if (cell == (receive ? "РЕТР_ПП" : "РЕТР_ПР")) {
        rec[wordAt] = rec[wordAt + 1] = rec[wordAt + 2] = 0;
        rec[ActiveLowFlags] &= receive ? ~0x20 : ~0x10;
        return std::nullopt;
    }
    const double f = platform::StrToFloat(cell);
    // Both band limits are allowed. Written as a negation so that a NaN, which fails every
    // comparison, is refused too.
    if (!(f >= band.BandLowKHz && f <= band.BandHighKHz))
        return refused("Ошибка в канале №" + QString::number(row) + " частотный диапазон " +
                       BandLimitsText(band) + " MГц");
    if (!OnRaster(f)) return refused("Частота должна быть кратна 6,25кГц", !receive);
    const SynthWord word = EncodeSynthWord(f, receive, band);
    std::copy(word.begin(), word.end(), rec.begin() + wordAt);
    return std::nullopt;
}

// Steps of one channel row, into its record (zeroed before).
std::optional<CheckOutcome> checkRow(const ChannelRow& row, int r, const BandValues& band,
                                     std::uint8_t dcsMode, ChannelRecord& rec) {
    const auto& cell = row.Cells;
    rec[ChannelFlags] = 0;
    // These flags mean something when cleared, so all bits start set. This must come before
    // checkFrequency, which clears the repeater bits.
    rec[ActiveLowFlags] = 0xFF;

    if (row.Active) rec[ChannelFlags] |= 0x04;
    // Inverted against the box: the bit is set when the Id tone is off.
    if (!row.IdTone) rec[ChannelFlags] |= 0x80;
    if (cell[13] == "12,5") rec[ChannelFlags] |= 0x40;
    if (row.Scan) rec[ChannelFlags] |= 0x02;

    const QString badCode = "В строчке №" + QString::number(r) + " введен неправильный код";
    // Bit 0x08 marks the code pair as CTCSS. One DCS cell with a code is enough to make the pair
    // DCS; the CTCSS cells are then not read, and the other side, if "Нет", is stored as NoneCode.
    if (cell[5] == NoneText && cell[6] == NoneText) {
        rec[ChannelFlags] |= 0x08;
        // Side 0 is receive and side 1 transmit; the cells and the record bytes both lie next to
        // each other in that order.
        for (int side = 0; side < 2; ++side) {
            std::optional<std::uint8_t> code = CtcssCodeOf(cell[3 + side]);
            if (!code) return refused(badCode);
            rec[RxCode + side] = *code;
        }
    } else {
        for (int side = 0; side < 2; ++side) {
            std::optional<std::uint8_t> code = DcsCodeOf(cell[5 + side], dcsMode);
            if (!code) return refused(badCode);
            rec[RxCode + side] = *code;
        }
    }

    // Without a tone the flag is set and the number byte keeps its zero from the initial fill.
    if (cell[7] == NoneText)
        rec[ChannelFlags] |= 0x10;
    else
        rec[RxToneNumber] = lowByte(cell[7]);
    if (cell[8] == NoneText)
        rec[ChannelFlags] |= 0x20;
    else
        rec[TxToneNumber] = lowByte(cell[8]);

    if (!isChannelNumber(cell[0]))
        return refused("В строчке №" + QString::number(r) + " введен неправильный номер канала");
    // Stored before the frequencies are checked, because their message for an empty cell names
    // this number.
    rec[ChannelNumber] = lowByte(cell[0]);

    if (auto failed = checkFrequency(cell[1], true, r, rec[ChannelNumber], band, rec)) return failed;
    if (auto failed = checkFrequency(cell[2], false, r, rec[ChannelNumber], band, rec)) return failed;

    rec[SquelchLevel] = lowByte(cell[9]);
    if (cell[11] == "4") return refused("Не желательно использовать в минимальной мощности 4 уровень");
    rec[MinPowerLevel] = lowByte(cell[11]);
    if (cell[10] == "1") return refused("Не желательно использовать в максимальной мощности 1 уровень");
    rec[MaxPowerLevel] = lowByte(cell[10]);

    // Any other text leaves both bits set, which is the normal mode.
    if (cell[15] == "RSSI")
        rec[ActiveLowFlags] &= ~0x01;
    else if (cell[15] == "OFF")
        rec[ActiveLowFlags] &= ~0x04;

    // A time clears its active-low bit and is stored; "Нет" leaves the bit set and the value 0.
    if (cell[16] != NoneText) {
        rec[ActiveLowFlags] &= ~0x08;
        rec[TimeValue] = lowByte(cell[16]);
    } else {
        rec[TimeValue] = 0;
    }
    return std::nullopt;
}

} // namespace

QString ScratchFileName() {
    return platform::WindowsFile("MyTemp.ini");
}

// On a refusal the image and digitCount hold whatever was filled up to that point, so they are
// complete only when the outcome is a success.
CheckOutcome CheckPlan(const QStringList& settingsLines, const ChannelRows& rows, const BandValues& band,
                       RadioImage& image, std::uint8_t& digitCount) {
    auto& gs = image.GeneralSettings;
    digitCount = 0;

    // The settings are read back through the scratch file, as INI text.
    platform::CreateEmptyFile(ScratchFileName());
    platform::IniFile ini(ScratchFileName());
    // The lines must be in the file before the first read below. A missing key yields the default
    // given there, and many defaults lie outside the accepted range on purpose of the check:
    // brightness 0, tone 10000 and feature "i" are all refused.
    platform::SaveLinesToFile(settingsLines, ScratchFileName());
    ini.UpdateFile();
    auto readText = [&ini](QStringView key, const QString& def) {
        return ini.ReadString(Section, key.toString(), def);
    };
    auto readInteger = [&ini](QStringView key, int def) {
        return ini.ReadInteger(Section, key.toString(), def);
    };
    // Clears all records, not just those in use, so a shorter plan leaves nothing of a longer one
    // behind. checkRow relies on the zeros.
    for (ChannelRecord& rec : image.ChannelRecords)
        rec.fill(0);

    const int brightness = readInteger(LedBrightnessKey, 0);
    if (brightness < 1 || brightness > 5) return refused("Уровень яркости изм. 1-5");
    // Levels 1 to 5 become 1, 6, 11, 16 and 21.
    gs[LedBrightness] = static_cast<std::uint8_t>(5 * brightness - 4);

    const int volume = readInteger(VolumeKey, 0);
    if (volume < 1 || volume > 16) return refused("Уровень громкости изм. 1-16");
    addDigits(digitCount, 1, volume >= 10);
    gs[Volume] = static_cast<std::uint8_t>(volume);

    // More rows than records cannot be sent; none of our table writers makes them.
    if (rows.size() > MaxChannels) return refused("Количество каналов не должно превышать 99");
    gs[ChannelCount] = static_cast<std::uint8_t>(rows.size());

    const QString keyBeep = readText(KeyBeepKey, Plus);
    if (!isPlusOrMinus(keyBeep)) return refused("Вводить в поле \"Пик_кнопок\" можно только + или -");
    gs[KeyBeep] = keyBeep == Plus ? 200 : 100;

    // The slot first holds the channel number to look for and is overwritten below with the
    // zero-based index of its row. If channel 7 stands in the third row, the slot ends as 2.
    gs[SpecialChannelIndex] = static_cast<std::uint8_t>(readInteger(SpecialChannelKey, 200));
    int special = -1;
    // The first matching row wins. An empty table matches nothing and is therefore refused here.
    for (int r = 1; r <= gs[ChannelCount] && special < 0; ++r)
        if (platform::StrToInt(rows[r - 1].Cells[0]) == gs[SpecialChannelIndex]) special = r - 1;
    if (special < 0)
        return refused("Ошибка в номере спец. канала!!! В радиостанции нет такого номера канала");
    addDigits(digitCount, 1, special >= 10);
    gs[SpecialChannelIndex] = static_cast<std::uint8_t>(special);

    // The default has three characters, so a missing key fails the length test.
    const QString fv = readText(FvKey, "100");
    if (fv.size() != 2) return refused("Код поля \"ФВ\" должен быть двузначным");
    const int fvHigh = platform::StrToInt(fv.left(1));
    if (fvHigh != 0 && fvHigh != 1 && fvHigh != 2 && fvHigh != 4)
        return refused("В поле \"ФВ\" введен неправильный код");
    const int fvLow = platform::StrToInt(fv.mid(1, 1));
    if (fvLow < 0 || fvLow > 2) return refused("В поле \"ФВ\" введен неправильный код");
    addDigits(digitCount, 2, false);
    // One digit per half byte: "42" gives 4 x 16 + 2 = 66, or 0x42.
    gs[FvCode] = static_cast<std::uint8_t>(fvHigh * 16 + fvLow);

    const int minVolume = readInteger(MinVolumeKey, 10);
    if (minVolume < 0 || minVolume > 8) return refused("Минимальный уровень громкости изменякться от 0 до 8");
    addDigits(digitCount, 1, false);
    gs[MinVolume] = static_cast<std::uint8_t>(minVolume);
    // Needs the volume already stored above; equal values pass.
    if (minVolume > gs[Volume]) return refused("Громкость не д.б. меньше минимального уровня громкости");

    const QString dcs = readText(DcsCodeKey, Plus);
    if (!isPlusOrMinus(dcs)) return refused("Вводить в поле \"Код_DCS\" можно только + или -");
    // Has to be set before the rows are checked, since their DCS codes are encoded with it.
    gs[DcsMode] = dcs == Plus ? DcsModeInverted : DcsModeDirect;

    gs[FeatureFlags] = 0;
    const std::pair<QStringView, std::uint8_t> features[] = {
        {ScanFeatureKey, 0x02}, {VFeatureKey, 0x04}, {ModuleFeatureKey, 0x10}};
    for (const auto& [key, bit] : features) {
        const QString value = readText(key, "i");
        if (!isPlusOrMinus(value))
            return refused("Вы не заполнили поле \"" + key.toString() +
                           "\" или ввели не тот символ. Вводимые символы  + или -");
        if (value == Plus) gs[FeatureFlags] |= bit;
    }

    for (int i = 1; i <= 10; ++i) {
        const int tone = readInteger(ToneKey(i), 10000);
        if (tone < 700 || tone > 2550)
            return refused("Ошибка в Тон" + QString::number(i) + " диапазон от 700Гц до 2550Гц");
        addDigits(digitCount, 3, tone >= 1000);
        // Stored in tens of Hz: the range 700 to 2550 becomes 70 to 255, which just fits the byte.
        // Halves go to even, so 1005 gives 100 and 1015 gives 102.
        image.ToneCodes[i - 1] = static_cast<std::uint8_t>(platform::Round(tone / 10.0));
    }

    const QString idText = readText(IdNumberKey, "0");
    if (idText.size() != 4) return refused("Id_Tон должен быть четырехзначным. Например: 0001");
    image.IdCode = 0;
    for (int i = 0; i < 4; ++i) {
        // Four bits a character, the first ending up highest: "12A#" gives 0x12AE. There is no
        // shift after the last one, or the first would be pushed out.
        image.IdCode = static_cast<std::uint16_t>(image.IdCode + idCharCode(idText[i]));
        if (i < 3) image.IdCode = static_cast<std::uint16_t>(image.IdCode << 4);
    }

    // r counts from 1 as the operator sees the rows, while rows and records are indexed from 0.
    for (int r = 1; r <= gs[ChannelCount]; ++r)
        if (auto failed = checkRow(rows[r - 1], r, band, gs[DcsMode], image.ChannelRecords[r - 1]))
            return *failed;

    return {true, "Все данные введены верно.", false};
}

} // namespace chanprog
