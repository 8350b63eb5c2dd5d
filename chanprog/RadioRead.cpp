/*
 * Turns a radio's reply into settings lines and table rows. StoreReplyByte() files each header
 * byte in the image, and the line functions then format what the image holds at that moment.
 * Because two image bytes are used twice during a read, the Id line has to be made before the
 * later settings bytes arrive. Channel rows need no image: they are decoded from one record, with
 * the DCS mode and the band handed in by the caller.
 */
#include "chanprog/RadioRead.h"

#include "chanprog/CodeTables.h"
#include "chanprog/SettingsText.h"
#include "chanprog/SynthWord.h"
#include "platform/Rtl.h"
#include "radiolink/ByteToHex.h"

namespace chanprog {

namespace {

QString plusMinus(bool plus) { return plus ? QStringLiteral("+") : QStringLiteral("-"); }

QString idChar(int nibble) {
    if (nibble == 14) return QStringLiteral("#");
    if (nibble == 15) return QStringLiteral("*");
    return QString(QChar(radiolink::HexDigits[nibble]));
}

// The brightness level whose code 5 x level - 4 the byte is; the byte itself otherwise.
int brightnessShown(std::uint8_t code) {
    // The level codes are 1, 6, 11, 16 and 21: 16 shows as 4, while 7 is no level code and shows
    // as 7.
    if (code >= 1 && code <= 21 && (code + 4) % 5 == 0) return (code + 4) / 5;
    return code;
}

QString frequencyCell(const std::uint8_t* word, bool receive, const BandValues& band) {
    // An empty result means the word holds no frequency; the cell then gets the repeater marker of
    // its direction.
    const std::optional<double> kHz = DecodeSynthWord({word[0], word[1], word[2]}, receive, band);
    if (kHz) return platform::Format("%6.2f", *kHz);
    return (receive ? RxRepeaterMarker : TxRepeaterMarker).toString();
}

QString numberOrNone(std::uint8_t value, int low, int high) {
    return value >= low && value <= high ? QString::number(value) : NoneText.toString();
}

} // namespace

void StoreReplyByte(RadioImage& image, int offset, std::uint8_t byte) {
    auto& g = image.GeneralSettings;
    // Offsets 8 and 9 park the Id in the FvCode and MinVolume bytes. Offsets 20 to 23 land on
    // bytes 8 to 11 and overwrite it, so IdNumberLine() must run before offset 20 is stored.
    if (offset < 10) g[offset] = byte;
    else if (offset < 20) image.ToneCodes[offset - 10] = byte;
    else if (offset < 24) g[offset - 12] = byte;
    else if (offset == 24) image.ModuleType = byte;
    else if (offset == 25) image.RadioType = byte;
}

QString SerialNumberLine(const RadioImage& image) {
    const auto& g = image.GeneralSettings;
    return SettingsLine(SerialNumberKey, radiolink::ByteToHex(g[SerialNumber0]) + radiolink::ByteToHex(g[SerialNumber1]) +
                                             radiolink::ByteToHex(g[SerialNumber2]));
}

QString IdNumberLine(const RadioImage& image) {
    QString id;
    // Each byte gives two characters, high nibble first: 0x12 and 0xEF become "12#*".
    for (std::uint8_t byte : {image.GeneralSettings[8], image.GeneralSettings[9]}) id += idChar(byte >> 4) + idChar(byte & 15);
    return SettingsLine(IdNumberKey, id);
}

// The product is computed as int, so code 255 gives 2550 and does not wrap.
QString ToneLine(int i, std::uint8_t code) { return SettingsLine(ToneKey(i), QString::number(code * 10)); }

QStringList SettingsLines(const RadioImage& image) {
    const auto& g = image.GeneralSettings;
    const std::uint8_t features = g[FeatureFlags];
    QStringList lines;
    const char* const watts[] = {"5", "10", "25", "40"};
    // The watts are fixed texts; nothing in the image supplies them.
    for (int i = 1; i <= 4; ++i) lines << SettingsLine(PowerKey(i), watts[i - 1]);
    // The order must match SettingsKeys() from the brightness on. Key beep shows "+" for the value
    // 200 alone; the last three lines each test one bit of the feature byte.
    return lines << SettingsLine(LedBrightnessKey, QString::number(brightnessShown(g[LedBrightness])))
                 << SettingsLine(VolumeKey, QString::number(g[Volume]))
                 << SettingsLine(MinVolumeKey, QString::number(g[MinVolume]))
                 << SettingsLine(KeyBeepKey, plusMinus(g[KeyBeep] == 200))
                 << SettingsLine(FvKey, radiolink::ByteToHex(g[FvCode]))
                 << SettingsLine(DcsCodeKey, plusMinus(g[DcsMode] == DcsModeInverted))
                 << SettingsLine(ScanFeatureKey, plusMinus(features & 0x02))
                 << SettingsLine(VFeatureKey, plusMinus(features & 0x04))
                 << SettingsLine(ModuleFeatureKey, plusMinus(features & 0x10));
}

QString SpecialChannelLine(const RadioImage& image, int channelCount) {
    // The byte is a 0-based record index, while the line shows that record's own channel number.
    // channelCount must not exceed MaxChannels, as it is the only bound checked.
    const int index = image.GeneralSettings[SpecialChannelIndex];
    return SettingsLine(SpecialChannelKey,
                        index < channelCount ? QString::number(image.ChannelRecords[index][ChannelNumber]) : QString());
}

// 8 records give 12.5, which rounds to 12.
std::uint8_t ReadGaugeStep(int n) { return static_cast<std::uint8_t>(platform::Round(100.0 / n)); }

ChannelRow DecodeChannelRow(const ChannelRecord& rec, std::uint8_t dcsMode, const BandValues& band) {
    ChannelRow row;
    auto& c = row.Cells;
    const std::uint8_t flags = rec[ChannelFlags];
    // One flag decides how both code bytes are read: as CTCSS when set, as DCS when clear. The
    // other pair of columns shows "none".
    const bool ctcss = flags & 0x08;
    const QString none = NoneText.toString();
    c[0] = QString::number(rec[ChannelNumber]);
    c[RxFreqColumn] = frequencyCell(&rec[RxWord], true, band);
    c[TxFreqColumn] = frequencyCell(&rec[TxWord], false, band);
    c[3] = ctcss ? CtcssTextOf(rec[RxCode]) : none;
    c[4] = ctcss ? CtcssTextOf(rec[TxCode]) : none;
    c[5] = ctcss ? none : DcsTextOf(rec[RxCode], dcsMode);
    c[6] = ctcss ? none : DcsTextOf(rec[TxCode], dcsMode);
    c[7] = numberOrNone(rec[RxToneNumber], 1, 10);
    c[8] = numberOrNone(rec[TxToneNumber], 1, 10);
    c[9] = QString::number(rec[SquelchLevel]);
    // The record stores the minimum power first, the table shows the maximum first.
    c[10] = QString::number(rec[MaxPowerLevel]);
    c[11] = QString::number(rec[MinPowerLevel]);
    c[13] = (flags & 0x40 ? Spacing12_5 : Spacing25).toString();
    const std::uint8_t low = rec[ActiveLowFlags];
    // A cleared bit selects a mode, and bit 0 wins over bit 2: 0xFE and 0xFA give mode 1, 0xFB
    // mode 2, 0xFF mode 0.
    c[15] = TxOffModes[!(low & 0x01) ? 1 : !(low & 0x04) ? 2 : 0].toString();
    c[16] = rec[TimeValue] == 0 ? none : QString::number(rec[TimeValue]);
    row.Scan = flags & 0x02;
    // Inverted, unlike the scan and active flags: a set bit 7 means the box is unchecked.
    row.IdTone = !(flags & 0x80);
    row.Active = flags & 0x04;
    return row;
}

} // namespace chanprog
