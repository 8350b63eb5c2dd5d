// The radio write from the transfer window, against the simulated radio.
#include "TransferFixture.h"

#include "radiolink/FakePort.h"
#include "chanprog/RadioWrite.h"
#include "support/UiRecorder.h"

#include <QMouseEvent>
#include <QTest>

using namespace chanprog;
using support::UiRecorder;

namespace transfer {
namespace {

bool idle(const TForm1& form) {
    return form.BitBtn1->isEnabled() && form.BitBtn2->isEnabled() && form.BitBtn3->isEnabled();
}

// The gauge of a whole write of n records.
std::vector<int> writeGauge(int n) {
    // The header takes the first five values and ends by setting the gauge back to 0, so n = 0
    // gives 0, 33, 66, 100, 0, 100.
    std::vector<int> values{0, 33, 66, 100, 0};
    for (int j = 1; j <= n; ++j) values.push_back(WriteRecordGauge(j, n));
    // The closing 100 comes on top of the last record's own 100, so with records the list ends in
    // 100 twice.
    values.push_back(100);
    return values;
}

class Write : public TransferWindow, public ::testing::WithParamInterface<int> {};

TEST_P(Write, SendsTheCheckedImageInWireOrderWithOneAnswerEach) {
    const int n = GetParam();
    checkedImage(n);
    // Copied before the click, because the expected memory is built from the image and the radio's
    // earlier contents.
    const std::vector<std::uint8_t> before = radio.memory();
    form.BitBtn2->click();
    radio.settle();

    const std::vector<std::uint8_t> received = radio.received();
    // A 26-byte header and 18 bytes for each record: 26, 80, 170 and 1808 bytes for the four
    // parameters. It is an ASSERT because the received bytes are indexed below.
    ASSERT_EQ(received.size(), std::size_t(26 + 18 * n));
    EXPECT_EQ(received, WriteBytes(main.Image));
    EXPECT_EQ(received[0], 0x14);
    EXPECT_EQ(received[3], n);
    EXPECT_EQ(radio.sent().size(), received.size());
    // The radio sorted every byte into its place: the write's order is the one it knows.
    EXPECT_EQ(radio.memory(), radioMemoryOf(main.Image, before));

    EXPECT_EQ(gauge, writeGauge(n));
    EXPECT_EQ(form.StaticText1->text(), "- -");
    EXPECT_TRUE(idle(form));
    EXPECT_FALSE(form.LinkPort->Open());
    EXPECT_TRUE(UiRecorder::instance().events.isEmpty());
    EXPECT_EQ(main.DataChecked, 1);
}

INSTANTIATE_TEST_SUITE_P(Channels, Write, ::testing::Values(0, 3, 8, 99));

TEST_F(TransferWindow, WriteGaugeRunsThroughTheHeaderThenTheRecords) {
    // The values are written out here instead of taken from WriteRecordGauge, on which writeGauge
    // relies. With 8 records a step is 12.5, and halves go to the even number: 12.5 gives 12, 37.5
    // gives 38, 62.5 gives 62, 87.5 gives 88.
    const std::pair<int, std::vector<int>> cases[] = {
        {8, {0, 33, 66, 100, 0, 12, 25, 38, 50, 62, 75, 88, 100, 100}},
        {0, {0, 33, 66, 100, 0, 100}},
    };
    for (const auto& [n, expected] : cases) {
        checkedImage(n);
        gauge.clear();
        form.BitBtn2Click();
        EXPECT_EQ(gauge, expected) << n;
    }
}

TEST_F(TransferWindow, WriteRefusesAnUncheckedPlanAndTouchesNothing) {
    fillPlan(3);
    // A started write would set the gauge to 0, so the 42 and the AK show that the refusal comes
    // before the window is touched. The log is cleared after the 42 so that only the click could
    // fill it.
    form.Gauge1->SetProgress(42);
    form.StaticText1->setText("AK");
    gauge.clear();
    form.BitBtn2Click();
    EXPECT_EQ(UiRecorder::instance().events, QStringList{"message:Введенные данные не будут переданы, так как они не проверены."});
    // The refusal also comes before a port object is made, so LinkPort must not be dereferenced in
    // this test.
    EXPECT_EQ(form.LinkPort, nullptr);
    EXPECT_EQ(form.StaticText1->text(), "AK");
    EXPECT_EQ(form.Gauge1->Progress(), 42);
    EXPECT_TRUE(gauge.empty());
    EXPECT_TRUE(idle(form));
    radio.settle();
    EXPECT_TRUE(radio.received().empty());
}

TEST_F(TransferWindow, AMissingAnswerEndsTheWriteWithAKAndANewWriteStartsOver) {
    fillPlan(3);
    checkPlan();
    radiosim::Faults faults;
    faults.stopAfter = 4;
    radio.setFaults(faults);
    form.BitBtn2Click();
    radio.settle();
    const std::vector<std::uint8_t> all = WriteBytes(main.Image);
    // Each byte waits for its answer before the next goes out: four answers let a fifth byte
    // leave, and the write stops there.
    EXPECT_EQ(radio.received(), std::vector<std::uint8_t>(all.begin(), all.begin() + 5));
    EXPECT_EQ(radio.sent().size(), 4u);
    EXPECT_EQ(form.StaticText1->text(), "AK");
    EXPECT_EQ(gauge, std::vector<int>{0});
    EXPECT_TRUE(idle(form));
    EXPECT_FALSE(form.LinkPort->Open());
    EXPECT_TRUE(UiRecorder::instance().events.isEmpty());

    radio.setFaults({});
    radio.clearLog();
    gauge.clear();
    form.BitBtn2Click();
    radio.settle();
    EXPECT_EQ(radio.received(), WriteBytes(main.Image));
    EXPECT_EQ(form.StaticText1->text(), "- -");
    EXPECT_EQ(gauge, writeGauge(3));
}

// On the scripted line the order of the give-up shows: the fifth wait's 201 empty polls, RTS off, the
// port closed, nothing sent after.
TEST_F(TransferWindow, TheGiveUpDropsRtsAndClosesThePortBeforeAnythingMoreIsSent) {
    support::FakeLine line;
    line.onSend = [&](std::uint8_t) {
        // The byte being sent is already counted in sent, so sizes 1 to 4 get an answer and the
        // fifth byte gets none.
        if (line.sent.size() < 5) line.arrive(0x55);
    };
    form.PortFactory = line.factory();
    fillPlan(1);
    checkPlan();
    form.BitBtn2Click();
    EXPECT_EQ(line.sent.size(), 5u);
    // The first four answers are there at the first poll, so all 201 empty polls belong to the
    // fifth byte.
    EXPECT_EQ(line.emptyPolls, 201);
    ASSERT_GE(line.log.size(), 3);
    EXPECT_EQ(line.log.mid(line.log.size() - 3), (QStringList{"send:" + QString::number(main.Image.GeneralSettings[KeyBeep]), "rts:off", "close"}));
    EXPECT_FALSE(line.open);
    EXPECT_EQ(form.StaticText1->text(), "AK");
    EXPECT_TRUE(idle(form));
}

TEST_F(TransferWindow, ThePortChoiceNamesTheDevice) {
    checkedImage(0);
    qputenv("COM1", radio.path().c_str());
    // COM2 leads nowhere, so a write that ignored the radio button would end in an error box
    // instead of 26 received bytes.
    qputenv("COM2", "/dev/t70k-no-such-tty");
    form.RadioButton1->setChecked(true);
    form.BitBtn2Click();
    radio.settle();
    EXPECT_EQ(radio.received().size(), 26u);
    EXPECT_EQ(form.LinkPort->ComNumber(), 1);
    EXPECT_TRUE(UiRecorder::instance().events.isEmpty());
}

TEST_F(TransferWindow, APortThatCannotBeOpenedLeavesTheWindowIdle) {
    qputenv("COM2", "/dev/t70k-no-such-tty");
    fillPlan(2);
    checkPlan();
    const QStringList memo = memoLines();
    for (QPushButton* button : {form.BitBtn2, form.BitBtn3}) {
        UiRecorder::instance().clear();
        button->click();
        EXPECT_EQ(UiRecorder::instance().events, QStringList{"error:Cannot open COM2 (/dev/t70k-no-such-tty): no such device"});
        // A port that does not open means no transfer began, so the label keeps "- -" and does not
        // turn to "AK".
        EXPECT_EQ(form.StaticText1->text(), "- -");
        EXPECT_TRUE(idle(form));
        EXPECT_FALSE(form.LinkPort->Open());
        EXPECT_EQ(memoLines(), memo);
    }
}

// A line that goes dead in the middle of a write or a read ends it with the error box; the window is idle
// with "AK", since the transfer did not end normally.
TEST_F(TransferWindow, ALineLostMidTransferEndsItWithTheErrorAndAK) {
    checkedImage(3);
    for (QPushButton* button : {form.BitBtn2, form.BitBtn3}) {
        // Each pass needs a radio of its own, since the line of the one before is gone; COM2 is
        // pointed at the new device before the click.
        radiosim::Radio dying;
        qputenv("COM2", dying.path().c_str());
        dying.setMemory(radioMemoryOf(main.Image, radiosim::Radio::blankMemory()));
        radiosim::Faults faults;
        faults.closeAfter = 10;
        dying.setFaults(faults);
        UiRecorder::instance().clear();
        button->click();
        EXPECT_EQ(UiRecorder::instance().events,
                  QStringList{QStringLiteral("error:COM2 (%1): receiving failed: the device is gone").arg(dying.path().c_str())});
        EXPECT_EQ(form.StaticText1->text(), "AK");
        EXPECT_TRUE(idle(form));
        EXPECT_FALSE(form.LinkPort->Open());
    }
}

// The window thread is held while the write runs; the gauge still shows every new value at once, and a
// click on a button meanwhile starts nothing.
TEST_F(TransferWindow, TheGaugePaintsEachChangeAndClicksDuringTheWriteAreDropped) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    fillPlan(8);
    checkPlan();
    // Starting from 50 makes the write's first 0 a change, which is what gets painted.
    form.Gauge1->SetProgress(50);
    std::vector<int> painted;
    struct PaintSpy : QObject {
        std::function<void()> onPaint;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) onPaint();
            return false;
        }
    } spy;
    spy.onPaint = [&] { painted.push_back(form.Gauge1->Progress()); };
    form.Gauge1->installEventFilter(&spy);
    QObject::connect(form.Gauge1, &platform::Gauge::progressSet, &spy, [&](int v) {
        // 33 is set once in a write, so each button gets one click while the write is still
        // running. The events are posted, not sent, and wait in the queue until something
        // processes it.
        if (v != 33) return;
        for (QPushButton* button : {form.BitBtn1, form.BitBtn2, form.BitBtn3}) {
            const QPointF at = QRectF(button->rect()).center();
            QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, at, button->mapToGlobal(at),
                                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
            QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, at, button->mapToGlobal(at),
                                                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        }
    });
    form.BitBtn2->click();
    form.Gauge1->removeEventFilter(&spy);
    // Clicks still queued would be delivered here: BitBtn1 would hide the window and BitBtn2 would
    // send a second image, which the checks below would show.
    QCoreApplication::processEvents();
    radio.settle();

    // The gauge is set to 100 twice at the end, but the second time changes nothing and paints
    // nothing.
    EXPECT_EQ(painted, (std::vector<int>{0, 33, 66, 100, 0, 12, 25, 38, 50, 62, 75, 88, 100}));
    EXPECT_EQ(radio.received().size(), 26u + 18 * 8);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.StaticText1->text(), "- -");
}

TEST_F(TransferWindow, ExitAfterAFailedWriteKeepsTheWindowStateForItsReturn) {
    fillPlan(2);
    checkPlan();
    radiosim::Faults faults;
    faults.stopAfter = 20;
    radio.setFaults(faults);
    form.RadioButton2->setChecked(true);
    form.BitBtn2Click();
    ASSERT_EQ(form.StaticText1->text(), "AK");
    form.BitBtn1->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(main.isMinimized());
    EXPECT_TRUE(main.Panel1->isVisible());
    EXPECT_TRUE(main.Memo1->isVisible());
    EXPECT_TRUE(main.StringGrid1->isVisible());
    main.N17Click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.StaticText1->text(), "AK");
    // Twenty answers end the write inside the header, after the step to 66; reopening the window
    // keeps that value.
    EXPECT_EQ(form.Gauge1->Progress(), 66);
    EXPECT_TRUE(form.RadioButton2->isChecked());
}

} // namespace
} // namespace transfer
