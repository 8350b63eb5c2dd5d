/*
 * Brings up the main and transfer windows on a simulated radio and builds the plans that the tests
 * send and read. A plan goes from fillPlan() into the table and the settings text, and checkPlan()
 * then runs the program's own check on it, which the tests expect to leave a valid image in
 * main.Image. radioMemoryOf() turns such an image into the bytes expected in the radio.
 */
#include "TransferFixture.h"

#include "chanprog/CodeTables.h"
#include "platform/Rtl.h"
#include "platform/TextFile.h"
#include "support/UiRecorder.h"

#include <QCheckBox>

using namespace chanprog;

namespace transfer {

void TransferWindow::SetUp() {
    support::UiRecorder::instance().clear();
    qputenv("COM2", radio.path().c_str());
    qputenv("COM1", "/dev/t70k-no-such-tty");
    main.show();
    main.N17Click();
    // Connected last, so a value set on the gauge while the windows come up is not logged.
    QObject::connect(form.Gauge1, &platform::Gauge::progressSet, [this](int v) { gauge.push_back(v); });
}

void TransferWindow::fillPlan(int n) {
    const QString none = NoneText.toString();
    const QString txOff[] = {"Норм", "RSSI", "OFF"};
    platform::StringGrid& grid = *main.StringGrid1;
    grid.SetRowCount(n + 1);
    for (int r = 1; r <= n; ++r) {
        const QString rx = r % 9 == 0 ? QString("РЕТР_ПП") : platform::FloatToStr(140000 + 43.75 * r);
        const QString tx = r % 10 == 0 ? QString("РЕТР_ПР") : platform::FloatToStr(150000 + 1006.25 * (r % 20));
        const bool ctcss = r % 4 == 0;
        const bool dcs = r % 4 == 1;
        // A row has CTCSS tones, DCS codes or neither, never both. The indexes stay within 1 to 55
        // and 1 to 84, one rising while the other falls: row 4 takes tones 5 and 51, row 5 takes
        // codes 6 and 79.
        const QString cells[ColumnCount] = {
            QString::number(r), rx, tx,
            ctcss ? CtcssTones[1 + r % 55].toString() : none, ctcss ? CtcssTones[55 - r % 55].toString() : none,
            dcs ? DcsCodes[1 + r % 84].toString() : none, dcs ? DcsCodes[84 - r % 84].toString() : none,
            r % 11 == 0 ? none : QString::number(r % 11), r % 7 == 0 ? none : QString::number(r % 7 + 3),
            QString::number(1 + r % 6), QString::number(2 + r % 3), QString::number(1 + r % 3), "",
            r % 2 ? "12,5" : "25", "", txOff[r % 3], r % 16 == 0 ? none : QString::number(r % 16), ""};
        for (int c = 0; c < ColumnCount; ++c) grid.SetCells(c, r, cells[c]);
        const std::pair<int, bool> boxes[] = {{ScanColumn, r % 2 == 0}, {IdToneColumn, r % 3 == 0}, {ActiveColumn, r % 5 != 0}};
        for (auto [col, checked] : boxes) {
            // A box is made only where the row has none, so filling the table again reuses the old
            // ones; Panel1 owns them.
            if (!main.checkBox(col, r)) grid.SetObjects(col, r, new QCheckBox(main.Panel1));
            main.checkBox(col, r)->setChecked(checked);
        }
    }
    // Counts the header row too: 99 channels give 100, which fits the byte.
    main.PrevRowCount = static_cast<std::uint8_t>(n + 1);
    // СК at the end has to name a channel of the plan, so plans of one or two rows use 1 and
    // longer ones 3.
    main.Memo1->setPlainText("[Общие установки]\nId_номер=9#*A\nТон1=700\nТон2=750\nТон3=1000\nТон4=1200\nТон5=1400\n"
                             "Тон6=1550\nТон7=1700\nТон8=1989\nТон9=2100\nТон10=2550\nP_1=5\nP_2=10\nP_3=25\nP_4=40\n"
                             "Яркость диодов=3\nГромкость=12\nМинГромкость=2\nПик_кнопок=-\nФВ=41\nКод_DCS=+\n"
                             "Ф_Скан=-\nФ_V=+\nВУ=+\nСК=" +
                             QString::number(n < 3 ? 1 : 3));
}

// The log is cleared before the check so that its message stands alone, and after it so that the
// test starts with an empty one. A failed ASSERT leaves only this function; the calling test runs
// on.
void TransferWindow::checkPlan() {
    support::UiRecorder::instance().clear();
    main.N19Click();
    ASSERT_EQ(support::UiRecorder::instance().messages(), QStringList{"Все данные введены верно."});
    ASSERT_EQ(main.DataChecked, 1);
    support::UiRecorder::instance().clear();
}

void TransferWindow::checkedImage(int n) {
    fillPlan(std::max(n, 1));
    checkPlan();
    // The check ran on a plan of one row; only the count is set to 0, so that row stays in the
    // table and its record in the image.
    if (n == 0) main.Image.GeneralSettings[ChannelCount] = 0;
}

QStringList TransferWindow::memoLines() const { return platform::SplitLines(main.Memo1->toPlainText()); }

std::vector<std::uint8_t> TransferWindow::radioMemoryOf(const RadioImage& image, const std::vector<std::uint8_t>& before) {
    const auto& g = image.GeneralSettings;
    // The serial number comes from the radio's earlier memory, not from the image. The Id goes
    // high byte first: 0x12EF becomes 0x12, 0xEF.
    std::vector<std::uint8_t> bytes{before[0], before[1], before[2], g[LedBrightness], g[Volume], g[ChannelCount],
                                    g[KeyBeep], g[SpecialChannelIndex], static_cast<std::uint8_t>(image.IdCode >> 8),
                                    static_cast<std::uint8_t>(image.IdCode)};
    bytes.insert(bytes.end(), image.ToneCodes.begin(), image.ToneCodes.end());
    // The type byte fills offsets 25 to 27, which ends the 28-byte header; the channel records
    // follow, so three channels of 18 bytes make 82 bytes in all.
    bytes.insert(bytes.end(), {g[FvCode], g[MinVolume], g[DcsMode], g[FeatureFlags], image.ModuleType, image.RadioType,
                               image.RadioType, image.RadioType});
    for (int r = 0; r < g[ChannelCount]; ++r)
        bytes.insert(bytes.end(), image.ChannelRecords[r].begin(), image.ChannelRecords[r].end());
    return bytes;
}

} // namespace transfer
