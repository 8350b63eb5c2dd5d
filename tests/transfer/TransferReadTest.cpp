// The radio read from the transfer window, against the simulated radio.
#include "TransferFixture.h"

#include "chanprog/CodeTables.h"
#include "chanprog/RadioWrite.h"
#include "chanprog/SynthWord.h"
#include "radiolink/FakePort.h"
#include "support/UiRecorder.h"

#include <QCheckBox>
#include <QTest>

using namespace chanprog;
using support::UiRecorder;

namespace transfer {
namespace {

namespace mem = radiosim::memory;

const QString None = NoneText.toString();

// The radio of the read examples: serial 01 AB 0F, Id 12 EF, a tone stored from 1989 Hz, module 2, the
// 30-60 MHz type, and three channels.
std::vector<std::uint8_t> heldMemory(std::uint8_t dcsMode) {
    std::vector<std::uint8_t> bytes = radiosim::Radio::blankMemory(0x01, 0xAB, 0x0F);
    const std::pair<std::size_t, std::uint8_t> header[] = {
        {mem::LedBrightness, 16}, {mem::Volume, 9}, {mem::ChannelCount, 3}, {mem::KeyBeep, 200},
        {mem::SpecialChannelIndex, 1}, {mem::IdCode, 0x12}, {mem::IdCode + 1, 0xEF}, {mem::FvCode, 0x21},
        {mem::MinVolume, 2}, {mem::DcsMode, dcsMode}, {mem::FeatureFlags, 0x06}, {mem::ModuleType, 2},
        {mem::RadioType, 1}, {26, 0xAA}, {27, 0xBB},
    };
    for (auto [offset, value] : header) bytes[offset] = value;
    const std::uint8_t tones[10] = {70, 199, 75, 100, 120, 140, 155, 170, 210, 255};
    std::copy(std::begin(tones), std::end(tones), bytes.begin() + mem::ToneCodes);
    const ChannelRecord records[] = {
        // CTCSS, scan; 144000 kHz both ways; codes 34 and 1; tone numbers 0 and 11; RSSI; no time.
        {0x08 | 0x02, 5, 0x11, 0xD8, 0x81, 0x11, 0x68, 0x01, 34, 1, 0, 11, 3, 1, 4, 0xFA, 0, 0},
        // DCS, active, 12,5 kHz; repeater markers on both sides whatever follows the zero; OFF; time 15.
        {0x04 | 0x40, 6, 0x00, 0x12, 0x34, 0x00, 0xD8, 0x81, 1, 84, 10, 1, 6, 2, 3, 0xFB, 15, 0},
        // CTCSS, Id tone off; 6,25 kHz higher; no codes; Норм; time 1.
        {0x08 | 0x80, 7, 0x11, 0xD8, 0x85, 0x11, 0x68, 0x05, 200, 56, 1, 1, 1, 1, 2, 0xFF, 1, 0},
    };
    for (const ChannelRecord& rec : records) bytes.insert(bytes.end(), rec.begin(), rec.end());
    return bytes;
}

// A radio of n channels numbered 1 to n, each record's bytes distinct.
std::vector<std::uint8_t> numberedMemory(int n) {
    std::vector<std::uint8_t> bytes = radiosim::Radio::blankMemory();
    bytes[mem::ChannelCount] = static_cast<std::uint8_t>(n);
    for (int r = 0; r < n; ++r) {
        ChannelRecord rec{0x08, static_cast<std::uint8_t>(r + 1), 0x11, 0xD8, 0x81, 0x11, 0x68, 0x01, 200, 200, 0, 0,
                          1, 1, 4, 0xFF, 0, static_cast<std::uint8_t>(r)};
        bytes.insert(bytes.end(), rec.begin(), rec.end());
    }
    return bytes;
}

class Read : public TransferWindow {
protected:
    void SetUp() override {
        TransferWindow::SetUp();
        // An earlier plan of five channels in the table, and a passed check.
        main.Edit1->setText("5");
        main.BitBtn1Click();
        checkPlan();
        main.SettingsDigitCount = 17;
        main.Image.ChannelRecords[3].fill(0x77);
        main.N9Click();
        UiRecorder::instance().clear();
        gauge.clear();
    }

    std::vector<QString> cells(int row) const {
        std::vector<QString> texts;
        for (int c = 0; c < ColumnCount; ++c) texts.push_back(main.StringGrid1->Cells(c, row));
        return texts;
    }

    bool idle() const {
        return form.BitBtn1->isEnabled() && form.BitBtn2->isEnabled() && form.BitBtn3->isEnabled();
    }
};

TEST_F(Read, TakesTheHeldImageIntoTheSettingsTextAndTheTable) {
    radio.setMemory(heldMemory(100));
    const RadioImage before = main.Image;
    form.BitBtn3->click();
    radio.settle();

    EXPECT_EQ(radio.received(), std::vector<std::uint8_t>{0x1E});
    EXPECT_EQ(memoLines(), (QStringList{"[Общие установки]", "Серийный номер=01AB0F", "Id_номер=12#*", "Тон1=700",
                                        "Тон2=1990", "Тон3=750", "Тон4=1000", "Тон5=1200", "Тон6=1400", "Тон7=1550",
                                        "Тон8=1700", "Тон9=2100", "Тон10=2550", "P_1=5", "P_2=10", "P_3=25", "P_4=40",
                                        "Яркость диодов=4", "Громкость=9", "МинГромкость=2", "Пик_кнопок=+", "ФВ=21",
                                        "Код_DCS=-", "Ф_Скан=+", "Ф_V=+", "ВУ=-", "СК=6"}));

    platform::StringGrid& grid = *main.StringGrid1;
    ASSERT_EQ(grid.RowCount(), 4);
    std::vector<QString> titles;
    for (QStringView t : ColumnTitles) titles.push_back(t.toString());
    EXPECT_EQ(cells(0), titles);
    EXPECT_EQ(cells(1), (std::vector<QString>{"5", "144000,00", "144000,00", "67,0", "67,0", None, None, None, None,
                                              "3", "4", "1", "", "25", "", "RSSI", None, ""}));
    EXPECT_EQ(cells(2), (std::vector<QString>{"6", "РЕТР_ПП", "РЕТР_ПР", None, None, "023", "754", "10", "1", "6", "3",
                                              "2", "", "12,5", "", "OFF", "15", ""}));
    EXPECT_EQ(cells(3), (std::vector<QString>{"7", "144006,25", "144006,25", None, None, None, None, "1", "1", "1", "2",
                                              "1", "", "25", "", "Норм", "1", ""}));
    const ChannelRows rows = this->rows();
    const std::array<bool, 3> scan{true, false, false}, idTone{true, true, false}, active{false, true, false};
    for (int r = 0; r < 3; ++r) {
        for (int col : {ScanColumn, IdToneColumn, ActiveColumn}) EXPECT_NE(main.checkBox(col, r + 1), nullptr);
        EXPECT_EQ(rows[r].Scan, scan[r]) << r;
        EXPECT_EQ(rows[r].IdTone, idTone[r]) << r;
        EXPECT_EQ(rows[r].Active, active[r]) << r;
    }
    EXPECT_TRUE(grid.isVisibleTo(main.Panel1));
    EXPECT_EQ(main.PrevRowCount, 4);

    const std::vector<std::uint8_t> held = heldMemory(100);
    const RadioImage& image = main.Image;
    const std::array<std::uint8_t, 12> settings{0x01, 0xAB, 0x0F, 16, 9, 3, 200, 1, 0x21, 2, 100, 0x06};
    EXPECT_EQ(image.GeneralSettings, settings);
    EXPECT_TRUE(std::equal(image.ToneCodes.begin(), image.ToneCodes.end(), held.begin() + mem::ToneCodes));
    for (int r = 0; r < 3; ++r)
        EXPECT_TRUE(std::equal(image.ChannelRecords[r].begin(), image.ChannelRecords[r].end(), held.begin() + 28 + 18 * r));
    EXPECT_EQ(image.ChannelRecords[3], before.ChannelRecords[3]);
    EXPECT_EQ(image.IdCode, before.IdCode);
    EXPECT_EQ(image.ModuleType, 2);
    EXPECT_EQ(image.RadioType, 1);
    EXPECT_TRUE(main.N12->isChecked());
    // The band stays the one the main window set: the type byte only travels.
    EXPECT_EQ(main.windowTitle(), "Тевлар 5Т-70");
    EXPECT_TRUE(main.N3063->isChecked());
    EXPECT_EQ(main.Band, Band144_174);
    EXPECT_EQ(main.DataChecked, 1);
    EXPECT_EQ(main.SettingsDigitCount, 17);

    EXPECT_EQ(gauge, (std::vector<int>{100, 67, 34, 1, 0}));
    EXPECT_EQ(form.StaticText1->text(), "- -");
    EXPECT_TRUE(idle());
    EXPECT_FALSE(form.LinkPort->Open());
    EXPECT_TRUE(UiRecorder::instance().events.isEmpty());
}

TEST_F(Read, DcsCodesShowThroughTheModeOfTheRadio) {
    const std::pair<std::uint8_t, std::array<const char*, 3>> cases[] = {
        {100, {"Код_DCS=-", "023", "754"}},
        {200, {"Код_DCS=+", "047", "116"}},
        {7, {"Код_DCS=-", "047", "116"}},
    };
    for (const auto& [mode, shown] : cases) {
        radio.setMemory(heldMemory(mode));
        form.BitBtn3Click();
        EXPECT_TRUE(memoLines().contains(shown[0])) << int(mode);
        EXPECT_EQ(main.StringGrid1->Cells(5, 2), shown[1]) << int(mode);
        EXPECT_EQ(main.StringGrid1->Cells(6, 2), shown[2]) << int(mode);
        EXPECT_EQ(form.StaticText1->text(), "- -");
    }
}

TEST_F(Read, ARadioWithoutChannelsLeavesTheHeaderRowAlone) {
    std::vector<std::uint8_t> bytes = radiosim::Radio::blankMemory();
    bytes[mem::ModuleType] = 7;
    radio.setMemory(bytes);
    form.BitBtn3Click();
    EXPECT_EQ(main.StringGrid1->RowCount(), 1);
    EXPECT_EQ(main.StringGrid1->Cells(2, 0), " Tx, кГц");
    EXPECT_EQ(main.PrevRowCount, 1);
    EXPECT_EQ(memoLines().size(), 27);
    EXPECT_EQ(memoLines().last(), "СК=");
    EXPECT_EQ(gauge, (std::vector<int>{100, 0}));
    EXPECT_EQ(form.StaticText1->text(), "- -");
    // A module the menu does not know leaves its check where it was.
    EXPECT_EQ(main.Image.ModuleType, 7);
    EXPECT_TRUE(main.N9->isChecked());
}

TEST_F(Read, AMissingByteEndsTheReadWithAKAndKeepsWhatCame) {
    struct Case {
        std::size_t bytesSent;
        int memoLines;
        int gauge;
    };
    const Case cases[] = {
        {3, 1, 100},            // in the serial number
        {14, 7, 100},           // after the fourth tone
        {27, 13, 100},          // the last header byte
        {28 + 18 + 5, 26, 67},  // in the second record
    };
    for (const Case& c : cases) {
        radio.setMemory(heldMemory(100));
        radiosim::Faults faults;
        faults.stopAfter = c.bytesSent;
        radio.setFaults(faults);
        radio.clearLog();
        const QString fourthRowBefore = main.StringGrid1->Cells(1, 3);
        form.BitBtn3Click();
        const QStringList memo = memoLines();
        EXPECT_EQ(memo.size(), c.memoLines) << c.bytesSent;
        EXPECT_EQ(form.StaticText1->text(), "AK") << c.bytesSent;
        EXPECT_EQ(form.Gauge1->Progress(), c.gauge) << c.bytesSent;
        EXPECT_TRUE(idle()) << c.bytesSent;
        EXPECT_FALSE(form.LinkPort->Open()) << c.bytesSent;
        EXPECT_TRUE(UiRecorder::instance().events.isEmpty()) << c.bytesSent;
        if (c.bytesSent == 14) {
            EXPECT_EQ(memo, (QStringList{"[Общие установки]", "Серийный номер=01AB0F", "Id_номер=12#*", "Тон1=700",
                                         "Тон2=1990", "Тон3=750", "Тон4=1000"}));
            EXPECT_EQ(main.Image.ToneCodes[3], 100);
        }
        if (c.bytesSent > 28) {
            // The table has its new row count and still its earlier texts; the first record is in.
            EXPECT_EQ(main.StringGrid1->RowCount(), 4);
            EXPECT_EQ(main.StringGrid1->Cells(1, 3), fourthRowBefore);
            EXPECT_EQ(main.Image.ChannelRecords[0][ChannelNumber], 5);
        }
        radio.setFaults({});
    }
}

// The scripted line shows the poll limits, 200 in the header and 100 in the records, and that a time-out
// closes the port without discarding the queues or touching RTS.
TEST_F(Read, TimeOutsCountTheirBlocksPollsAndOnlyCloseThePort) {
    const std::pair<int, int> cases[] = {{5, 201}, {28 + 3, 101}};
    const std::vector<std::uint8_t> held = numberedMemory(1);
    for (auto [delivered, emptyPolls] : cases) {
        support::FakeLine line;
        line.onSend = [&](std::uint8_t) {
            for (int i = 0; i < delivered; ++i) line.arrive(held[i]);
        };
        form.PortFactory = line.factory();
        form.BitBtn3Click();
        EXPECT_EQ(line.emptyPolls, emptyPolls) << delivered;
        EXPECT_EQ(line.log, (QStringList{"configure", "open:2", "discard:rx", "discard:tx", "send:30", "close"}))
            << delivered;
        EXPECT_EQ(form.StaticText1->text(), "AK");
    }
}

// The shorter table of a read moves the current cell into its last row, where a list opens on the old
// table's text; the read puts it away unwritten, and the row keeps what the radio sent.
TEST_F(Read, PutsAwayTheListThatOpensOverTheOldText) {
    radio.setMemory(heldMemory(100));
    main.StringGrid1->SetCells(3, 3, "82,5");
    main.StringGrid1->SetCurrentCell(3, 5);
    // The main window is minimised while the transfer window is up: the list is open, not in view.
    ASSERT_TRUE(main.ComboBox1->isVisibleTo(main.Panel1));
    form.BitBtn3->click();
    ASSERT_EQ(form.StaticText1->text(), "- -");
    EXPECT_EQ(main.StringGrid1->Row(), 3);
    EXPECT_FALSE(main.ComboBox1->isVisibleTo(main.Panel1));
    // Back in the main window, a click on another cell.
    form.BitBtn1->click();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    platform::StringGrid& grid = *main.StringGrid1;
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.viewport()->mapFrom(&grid, grid.CellRect(0, 1).center()));
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Cells(3, 3), None);
}

TEST_F(Read, MoreChannelsThanTheImageHoldsAreTakenOffTheLineAndThe99KeptAreSaid) {
    radio.setMemory(numberedMemory(120));
    form.BitBtn3Click();
    radio.settle();
    EXPECT_EQ(radio.sent().size(), std::size_t(28 + 18 * 120));
    EXPECT_EQ(UiRecorder::instance().events, QStringList{"message:Станция передала 120 каналов, приняты первые 99."});
    EXPECT_EQ(form.StaticText1->text(), "- -");
    EXPECT_EQ(gauge.back(), 0);
    EXPECT_EQ(main.Image.GeneralSettings[ChannelCount], 99);
    EXPECT_EQ(main.Image.ChannelRecords[98][ChannelNumber], 99);
    EXPECT_EQ(main.StringGrid1->RowCount(), 100);
    EXPECT_EQ(main.StringGrid1->Cells(0, 99), "99");

    // The check of the earlier plan still holds, so the image goes back as the 99 channels it has.
    radio.clearLog();
    form.BitBtn2Click();
    radio.settle();
    const std::vector<std::uint8_t> received = radio.received();
    ASSERT_EQ(received.size(), std::size_t(26 + 18 * 99));
    EXPECT_EQ(received[3], 99);
}

// A plan made from a template, checked, written into the radio and read back passes a new check with the
// same image, but for the serial number that only a radio has.
TEST_F(TransferWindow, APlanReadBackChecksToTheImageItWasWrittenFrom) {
    main.Edit1->setText("99");
    main.BitBtn1Click();
    fillPlan(99);
    checkPlan();
    const RadioImage written = main.Image;
    form.BitBtn2Click();
    ASSERT_EQ(form.StaticText1->text(), "- -");
    main.Memo1->clear();
    main.StringGrid1->SetRowCount(1);
    form.BitBtn3Click();
    ASSERT_EQ(form.StaticText1->text(), "- -");
    checkPlan();
    RadioImage expected = written;
    expected.GeneralSettings[SerialNumber0] = 0x01;
    expected.GeneralSettings[SerialNumber1] = 0xAB;
    expected.GeneralSettings[SerialNumber2] = 0x0F;
    EXPECT_EQ(main.Image, expected);
    EXPECT_EQ(radio.received().size(), std::size_t(26 + 18 * 99 + 1));
}

} // namespace
} // namespace transfer

namespace transfer {
namespace {

// A frequency that the raster test let pass just below a raster point goes into the radio as that point, and
// a read shows it so, on either model.
TEST_F(TransferWindow, AFrequencyJustBelowTheRasterGoesInAsTheRasterPointAndReadsBackSo) {
    struct Channel {
        const char *typed, *readBack;
        SynthWord rx, tx;
    };
    const struct {
        bool lowBand;
        const char* start;
        Channel channels[2];
    } cases[] = {
        {false, "140000",
         {{"140012,496", "140012,50", {0x11, 0xCE, 0x89}, {0x11, 0x5E, 0x09}},
          {"140199,996", "140200,00", {0x11, 0xCF, 0x01}, {0x11, 0x5E, 0x81}}}},
        {true, "30000",
         {{"40012,496", "40012,50", {0x12, 0x66, 0x09}, {0x11, 0x90, 0x09}},
          {"40199,996", "40200,00", {0x12, 0x68, 0x01}, {0x11, 0x92, 0x01}}}},
    };
    auto word = [](const ChannelRecord& rec, int at) { return SynthWord{rec[at], rec[at + 1], rec[at + 2]}; };
    for (const auto& c : cases) {
        if (c.lowBand) main.N3062Click();
        else main.N3063Click();
        main.N2Click();
        main.Edit1->setText("2");
        main.Edit2->setText(c.start);
        main.Edit3->setText("1000");
        main.BitBtn1->click();
        for (int r = 1; r <= 2; ++r)
            for (int col : {RxFreqColumn, TxFreqColumn}) main.StringGrid1->SetCells(col, r, c.channels[r - 1].typed);
        checkPlan();
        for (int r = 1; r <= 2; ++r) {
            const ChannelRecord& rec = main.Image.ChannelRecords[r - 1];
            EXPECT_EQ(word(rec, RxWord), c.channels[r - 1].rx) << c.channels[r - 1].typed;
            EXPECT_EQ(word(rec, TxWord), c.channels[r - 1].tx) << c.channels[r - 1].typed;
        }

        form.BitBtn2Click();
        ASSERT_EQ(form.StaticText1->text(), "- -");
        main.StringGrid1->SetRowCount(1);
        form.BitBtn3Click();
        ASSERT_EQ(form.StaticText1->text(), "- -");
        ASSERT_EQ(main.StringGrid1->RowCount(), 3);
        for (int r = 1; r <= 2; ++r)
            for (int col : {RxFreqColumn, TxFreqColumn})
                EXPECT_EQ(main.StringGrid1->Cells(col, r), c.channels[r - 1].readBack) << col;
    }
}

} // namespace
} // namespace transfer
