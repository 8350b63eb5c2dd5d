/*
 * Drives the repeater panel of the main window the way a user does: a channel number in Edit4, a
 * side chosen by radio button, a click on BitBtn2. An accepted marking puts a marker in one
 * frequency cell of the row, unchecks its scan box if there is one, and keeps the displaced text
 * in SavedRepeaterFreq so that choosing the other side can put it back. The click also sets
 * DataChecked to 0, after which N11 refuses to open the panel until a new check, though a panel
 * already open goes on working. Two parameterised suites cover accepted and refused numbers; the
 * other tests cover smaller tables, missing boxes, the panel itself and the bytes a later check
 * encodes.
 */
#include "MainWindowFixture.h"
#include "chanprog/Program.h"
#include "support/UiRecorder.h"

#include <QCheckBox>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <vector>

using namespace chanprog;
using support::UiRecorder;

namespace {

// RxMarker stands in column 1 and TxMarker in column 2. The tests compare these texts and the
// messages below letter for letter.
const QString RxMarker = "РЕТР_ПП";
const QString TxMarker = "РЕТР_ПР";
const QString NotChecked = "Прежде чем производить настройку рентраслятора проверьте введеные данные !!!";
const QString NoNumber = "Вы не указали номер канала !!!";
const QString NoSuchChannel = "Такого номера канала нет в таблице !!!";

// Row r holds channel r: receive 135000 + 1000 r, transmit 139000 + 1000 r (row 5: 140000 and 144000).
QString rxOf(int r) { return QString::number(135000 + 1000 * r); }
QString txOf(int r) { return QString::number(139000 + 1000 * r); }

// Names the side that keeps its frequency: Receive puts the marker in the transmit column,
// Transmit puts it in the receive column.
enum Mode { Receive, Transmit };

struct Repeater : MainWindowFixture {
    // Ten channel rows and the records of a check over them; the scan boxes checked unless told otherwise.
    void fillPlan(bool boxes = true) {
        platform::StringGrid& grid = *main.StringGrid1;
        // One header row and ten channel rows; row r belongs to record r - 1, since the records
        // have no header.
        grid.SetRowCount(11);
        for (int r = 1; r <= 10; ++r) {
            grid.SetCells(0, r, QString::number(r));
            grid.SetCells(1, r, rxOf(r));
            grid.SetCells(2, r, txOf(r));
            if (boxes) {
                // Panel1 is the Qt parent and so deletes the box; the grid is handed the pointer
                // to find it by cell.
                auto* box = new QCheckBox(main.Panel1);
                box->setChecked(true);
                grid.SetObjects(ScanColumn, r, box);
            }
            main.Image.ChannelRecords[r - 1][ChannelNumber] = static_cast<std::uint8_t>(r);
        }
        main.Image.GeneralSettings[ChannelCount] = 10;
        main.Panel1->show();
        grid.show();
        // Takes the place of a passed check, without which N11 answers with a message and leaves
        // the panel closed. The recorder is cleared last, so a test sees only the events of its
        // own steps.
        main.DataChecked = 1;
        main.N11->trigger();
        UiRecorder::instance().clear();
    }

    void mark(const QString& number, Mode mode) {
        main.Edit4->setText(number);
        (mode == Receive ? main.RadioButton1 : main.RadioButton2)->setChecked(true);
        QTest::mouseClick(main.BitBtn2, Qt::LeftButton);
    }

    // False means either an unchecked box or no box at all, so a test about missing boxes has to
    // ask checkBox itself.
    bool scanChecked(int row) const {
        QCheckBox* box = main.checkBox(ScanColumn, row);
        return box && box->isChecked();
    }
};

// The two frequency texts a row must show once the last step is done.
struct MarkedRow {
    int row;
    QString rx;
    QString tx;
};

struct MarkCase {
    const char* name;
    std::vector<std::pair<int, int>> numbers; // records whose channel number differs from their row
    // Channel number as typed and the side chosen, played in this order on the same window.
    std::vector<std::pair<QString, Mode>> steps;
    std::vector<MarkedRow> marked; // every other row keeps its texts and its checked box
    // Displaced frequencies left at the end, keyed by row and column: {5, 2} is the transmit cell
    // of row 5.
    std::map<std::pair<int, int>, QString> saved;
};

// Channel 5 marked for Receive saves "144000" under {5, 2}. Transmit then writes it back to column
// 2, drops that entry and saves "140000" under {5, 1}. Repeating Receive must not save the marker
// over "144000". The number 300 is 256 + 44, so it finds the record that holds 44.
const MarkCase MarkCases[] = {
    {"ReceiveMarksTheTransmitCell", {}, {{"5", Receive}}, {{5, "140000", TxMarker}}, {{{5, 2}, "144000"}}},
    {"TransmitThenPutsTheTransmitFrequencyBack",
     {},
     {{"5", Receive}, {"5", Transmit}},
     {{5, RxMarker, "144000"}},
     {{{5, 1}, "140000"}}},
    {"TheSameSideTwiceKeepsTheFrequency",
     {},
     {{"5", Receive}, {"5", Receive}, {"5", Transmit}},
     {{5, RxMarker, "144000"}},
     {{{5, 1}, "140000"}}},
    {"EachChannelKeepsItsOwnFrequency",
     {},
     {{"3", Receive}, {"7", Receive}, {"3", Transmit}},
     {{3, RxMarker, "142000"}, {7, "142000", TxMarker}},
     {{{3, 1}, "138000"}, {{7, 2}, "146000"}}},
    {"LeadingZero", {}, {{"05", Transmit}}, {{5, RxMarker, "144000"}}, {{{5, 1}, "140000"}}},
    // The search reads the records, not column 0: row 9 still shows "9".
    {"TheLowByteOfTheNumber", {{9, 44}}, {{"300", Receive}}, {{9, "144000", TxMarker}}, {{{9, 2}, "148000"}}},
    {"TheFirstOfTwoEqualNumbers", {{6, 4}}, {{"4", Receive}}, {{4, "139000", TxMarker}}, {{{4, 2}, "143000"}}},
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

struct Marking : Repeater, ::testing::WithParamInterface<MarkCase> {};

struct RefusalCase {
    const char* name;
    QString number;
    // Goes into the image only; the table keeps its ten rows, so a refusal comes from the number
    // of records and not from a missing row.
    int channelCount;
    QString event;
};

// With a count of 9 the search ends before the tenth record, although that record and row 10 both
// still hold channel 10. The number 99999999999 is above the 32-bit limit of 2147483647, so it
// fails in the conversion and gives an error event instead of a message.
const RefusalCase RefusalCases[] = {
    {"EmptyField", "", 10, "message:" + NoNumber},
    {"NoSuchNumber", "42", 10, "message:" + NoSuchChannel},
    {"NoRecords", "1", 0, "message:" + NoSuchChannel},
    {"BeyondTheRecordsOfTheCheck", "10", 9, "message:" + NoSuchChannel},
    {"TooLongForANumber", "99999999999", 10, "error:'99999999999' is not a valid integer value"},
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

struct Refusal : Repeater, ::testing::WithParamInterface<RefusalCase> {};

} // namespace

TEST_P(Marking, MarksTheRowOfTheRecordAndKeepsItsFrequency) {
    const MarkCase& c = GetParam();
    fillPlan();
    // Comes after fillPlan, which writes the plain numbers 1 to 10 into the records.
    for (auto [row, number] : c.numbers) main.Image.ChannelRecords[row - 1][ChannelNumber] = static_cast<std::uint8_t>(number);
    for (const auto& [number, mode] : c.steps) {
        mark(number, mode);
        // Checked after each step: from the second step on the flag is already 0, and the marking
        // must work all the same.
        EXPECT_EQ(main.DataChecked, 0);
    }
    EXPECT_EQ(UiRecorder::instance().events, QStringList{});
    for (int r = 1; r <= 10; ++r) {
        // Starts from the untouched texts; a row listed in the case replaces them, so a marker in
        // a wrong row fails as well.
        MarkedRow expected{r, rxOf(r), txOf(r)};
        bool marked = false;
        for (const MarkedRow& m : c.marked)
            if (m.row == r) expected = m, marked = true;
        EXPECT_EQ(main.StringGrid1->Cells(1, r), expected.rx) << r;
        EXPECT_EQ(main.StringGrid1->Cells(2, r), expected.tx) << r;
        EXPECT_EQ(scanChecked(r), !marked) << r;
        EXPECT_EQ(main.StringGrid1->Cells(0, r), QString::number(r)) << r;
    }
    // Compares the whole map, so an entry left over after a frequency was put back fails too.
    EXPECT_EQ(main.SavedRepeaterFreq, c.saved);
    EXPECT_TRUE(main.Panel3->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Repeater, Marking, ::testing::ValuesIn(MarkCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(Refusal, ClearsTheFlagAndChangesNothingElse) {
    const RefusalCase& c = GetParam();
    fillPlan();
    // Has to follow fillPlan, which sets the count to 10.
    main.Image.GeneralSettings[ChannelCount] = static_cast<std::uint8_t>(c.channelCount);
    main.Edit4->setText(c.number);
    QTest::mouseClick(main.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(UiRecorder::instance().events, QStringList{c.event});
    // The flag drops even when the number is refused and the table stays as it was.
    EXPECT_EQ(main.DataChecked, 0);
    for (int r = 1; r <= 10; ++r) {
        EXPECT_EQ(main.StringGrid1->Cells(1, r), rxOf(r)) << r;
        EXPECT_EQ(main.StringGrid1->Cells(2, r), txOf(r)) << r;
        EXPECT_TRUE(scanChecked(r)) << r;
    }
    EXPECT_TRUE(main.SavedRepeaterFreq.empty());
    EXPECT_TRUE(main.Panel3->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Repeater, Refusal, ::testing::ValuesIn(RefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The records still name ten channels; the table now has four.
TEST_F(Repeater, ATableRebuiltSmallerRefusesOnlyTheRowsItLost) {
    fillPlan();
    // Five rows are the header and channels 1 to 4, so the record of channel 5 is still found but
    // has no row to mark.
    main.StringGrid1->SetRowCount(5);
    mark("5", Receive);
    EXPECT_EQ(UiRecorder::instance().events, QStringList{"message:" + NoSuchChannel});
    // Row 5 is outside the table now, yet its text can still be read and must be unchanged.
    EXPECT_EQ(main.StringGrid1->Cells(2, 5), txOf(5));
    UiRecorder::instance().clear();
    mark("4", Receive);
    EXPECT_EQ(UiRecorder::instance().events, QStringList{});
    EXPECT_EQ(main.StringGrid1->Cells(2, 4), TxMarker);
    EXPECT_FALSE(scanChecked(4));
}

TEST_F(Repeater, ARowWithoutABoxIsMarkedAllTheSame) {
    fillPlan(false);
    mark("5", Receive);
    EXPECT_EQ(UiRecorder::instance().events, QStringList{});
    EXPECT_EQ(main.StringGrid1->Cells(1, 5), "140000");
    EXPECT_EQ(main.StringGrid1->Cells(2, 5), TxMarker);
    // The marking must not create a box for the row either.
    EXPECT_EQ(main.checkBox(ScanColumn, 5), nullptr);
}

TEST_F(Repeater, PanelOpensOnlyAfterACheckAndKeepsItsInputs) {
    // Asks for the panel's own state relative to Panel1, because isVisible would be false for as
    // long as Panel1 itself is hidden.
    EXPECT_FALSE(main.Panel3->isVisibleTo(main.Panel1));
    EXPECT_EQ(main.Label6->text(), "НАСТРОЙКА РАБОТЫ РЕТРАНСЛЯТОРА");
    EXPECT_EQ(main.Label4->text(), "Номер канала");
    EXPECT_EQ(main.Label4->buddy(), main.Edit4);
    EXPECT_EQ(main.Label5->text(), "Рерим работы ретранслятора");
    EXPECT_EQ(main.RadioButton1->text(), "Прием");
    EXPECT_EQ(main.RadioButton2->text(), "Передача");
    EXPECT_EQ(main.BitBtn2->text(), "Запись");
    EXPECT_EQ(main.BitBtn3->text(), "Закрыть");
    EXPECT_TRUE(main.RadioButton1->isChecked());
    EXPECT_TRUE(main.Edit4->text().isEmpty());

    main.Panel1->show();
    main.N11->trigger();
    EXPECT_EQ(UiRecorder::instance().events, QStringList{"message:" + NotChecked});
    EXPECT_FALSE(main.Panel3->isVisible());

    fillPlan();
    EXPECT_TRUE(main.Panel3->isVisible());
    // Number and side are set but not written, to see that closing and reopening the panel keeps
    // both.
    main.Edit4->setText("7");
    main.RadioButton2->setChecked(true);
    QTest::mouseClick(main.BitBtn3, Qt::LeftButton);
    EXPECT_FALSE(main.Panel3->isVisible());
    main.N11->trigger();
    EXPECT_TRUE(main.Panel3->isVisible());
    EXPECT_EQ(main.Edit4->text(), "7");
    EXPECT_TRUE(main.RadioButton2->isChecked());
    // Opening and closing the panel leaves the check valid; only the write button clears it in
    // this file.
    EXPECT_EQ(main.DataChecked, 1);
}

// After a marking the plan needs a new check: what requires one refuses, while the panel stays usable.
TEST_F(Repeater, AMarkingAsksForANewCheck) {
    fillPlan();
    mark("5", Receive);
    ASSERT_EQ(main.DataChecked, 0);
    // The three actions answer in this order, and the expected list below depends on it.
    QTest::mouseClick(program.Form1.BitBtn2, Qt::LeftButton);
    main.N22->trigger();
    main.N11->trigger();
    EXPECT_EQ(UiRecorder::instance().events,
              (QStringList{"message:Введенные данные не будут переданы, так как они не проверены.",
                           "message:Пока не будет произведена проверка данных, протокол создаваться не будет!!!",
                           "message:" + NotChecked}));
    EXPECT_TRUE(program.Form1.BitBtn2->isEnabled());
    EXPECT_TRUE(main.Panel3->isVisible());
    mark("6", Receive);
    EXPECT_EQ(main.StringGrid1->Cells(2, 6), TxMarker);
}

// The whole road: a template, its check, a marking typed in, and the check that encodes the marker.
TEST_F(Repeater, AMarkedTemplateChannelPassesTheNextCheckAsARepeaterChannel) {
    main.N2->trigger();
    QTest::mouseClick(main.BitBtn1, Qt::LeftButton);
    main.N19->trigger();
    main.N11->trigger();
    ASSERT_EQ(UiRecorder::instance().messages(), QStringList{"Все данные введены верно."});
    ASSERT_TRUE(main.Panel3->isVisible());
    // Channel 5 is record 4. The copy is taken before the marking, so that later records can be
    // compared with it byte for byte.
    const ChannelRecord before = main.Image.ChannelRecords[4];

    QTest::keyClicks(main.Edit4, "5");
    QTest::mouseClick(main.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(main.StringGrid1->Cells(1, 5), "144000");
    EXPECT_EQ(main.StringGrid1->Cells(2, 5), TxMarker);
    EXPECT_FALSE(scanChecked(5));
    EXPECT_TRUE(scanChecked(4));

    UiRecorder::instance().clear();
    main.N19->trigger();
    EXPECT_EQ(UiRecorder::instance().messages(), QStringList{"Все данные введены верно."});
    ChannelRecord expected = before;
    // A marker is encoded as three zero bytes, the form that DecodeSynthWord reads as no
    // frequency. With a transmit marker bit 0x10 of ActiveLowFlags is cleared, with a receive
    // marker bit 0x20; bit 0x02 of ChannelFlags is cleared for both.
    expected[TxWord] = expected[TxWord + 1] = expected[TxWord + 2] = 0;
    expected[ChannelFlags] &= ~0x02;
    expected[ActiveLowFlags] &= ~0x10;
    EXPECT_EQ(main.Image.ChannelRecords[4], expected);

    // Edit4 still holds "5", so changing the side is enough to move the marker to the other cell.
    QTest::mouseClick(main.RadioButton2, Qt::LeftButton);
    QTest::mouseClick(main.BitBtn2, Qt::LeftButton);
    UiRecorder::instance().clear();
    main.N19->trigger();
    EXPECT_EQ(UiRecorder::instance().messages(), QStringList{"Все данные введены верно."});
    EXPECT_EQ(main.StringGrid1->Cells(2, 5), "144000");
    // Starts again from the unmarked record: the transmit word and bit 0x10 must be back, not
    // merely joined by the receive marker.
    expected = before;
    expected[RxWord] = expected[RxWord + 1] = expected[RxWord + 2] = 0;
    expected[ChannelFlags] &= ~0x02;
    expected[ActiveLowFlags] &= ~0x20;
    EXPECT_EQ(main.Image.ChannelRecords[4], expected);
}

// A band choice puts the boxes away; "Создать шаблон" shows the table and the open panel again.
TEST_F(Repeater, AfterABandChoiceTheRowWithoutABoxIsMarked) {
    main.N2->trigger();
    QTest::mouseClick(main.BitBtn1, Qt::LeftButton);
    main.N19->trigger();
    main.N11->trigger();
    main.N3063->trigger();
    EXPECT_FALSE(main.Panel3->isVisible());
    main.N2->trigger();
    ASSERT_TRUE(main.Panel3->isVisible());
    // Makes sure the row really has no box, since the marking below is meant to run without one.
    ASSERT_EQ(main.checkBox(ScanColumn, 5), nullptr);
    UiRecorder::instance().clear();
    main.Edit4->setText("5");
    QTest::mouseClick(main.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(UiRecorder::instance().events, QStringList{});
    EXPECT_EQ(main.StringGrid1->Cells(2, 5), TxMarker);
}

TEST_F(Repeater, ANewTableForgetsTheFrequenciesTheOldOneDisplaced) {
    fillPlan();
    mark("1", Receive);
    ASSERT_EQ(main.StringGrid1->Cells(2, 1), TxMarker);
    // A new table whose row 1 carries a transmit marker of its own, as a plan file or a radio read brings it.
    main.StringGrid1->SetRowCount(11);
    main.AddCheckBoxes();
    main.AddCheckBoxes_1();
    main.AddCheckBoxes_2();
    main.DataChecked = 1;
    mark("1", Transmit);
    EXPECT_EQ(main.StringGrid1->Cells(1, 1), RxMarker);
    // There is no saved text to put back, so the cell becomes empty. An entry kept from the old
    // table would bring back its "140000" here.
    EXPECT_EQ(main.StringGrid1->Cells(2, 1), "");
}
