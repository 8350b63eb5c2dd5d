// The tuning window over a real pseudo-terminal, against the simulated radio.
#include "TunerRadio.h"

#include "support/UiRecorder.h"
#include "tuner/UnitMain.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

struct PtyTuner : ::testing::Test {
    void SetUp() override {
        support::UiRecorder::instance().clear();
        qputenv("COM2", radio.path().c_str());
    }

    radiosim::TunerRadio radio;
};

TEST_F(PtyTuner, ConnectReadingsStationTypeAndDisconnectReachTheRadio) {
    TForm1 form;
    form.show();
    form.BitBtn9->click();
    ASSERT_FALSE(form.BitBtn9->isEnabled());
    EXPECT_TRUE(radio.state().connected);

    form.BitBtn3->click();
    form.CheckBox1->click();
    ASSERT_EQ(form.MemoLines().size(), 3);
    EXPECT_EQ(form.MemoLines()[2], "VC=153=3,00В  AF1=102=2,00В  ");
    form.BitBtn5->click();
    EXPECT_EQ(form.MemoLines(), QStringList{"REFL= 12     FORW= 200"});
    form.Button1->click();
    EXPECT_EQ(form.Button1->text(), "Дата: 05.03.2004");
    form.BitBtn13->click();
    EXPECT_EQ(form.Edit8->text(), "0ABC01");
    form.ComboBox1->setCurrentIndex(2);
    form.BitBtn22->click();
    EXPECT_EQ(radio.state().stationType, 2);
    EXPECT_EQ(form.StationModel, "5T68");

    form.BitBtn10->click();
    radio.radio().settle();
    EXPECT_FALSE(radio.state().connected);
    EXPECT_TRUE(support::UiRecorder::instance().events.isEmpty());
    const Bytes expected{250, 90, 140, 170, 50, 60, 170, 50, 70, 125, 80, 0, 1, 80, 0, 2, 80, 0, 3, 65, 0, 97, 2, 200};
    EXPECT_EQ(radio.radio().received(), expected);
}

TEST_F(PtyTuner, SilentRadioLeavesTheNoteAndARepliedConnectAfterwardsWorks) {
    radiosim::Faults faults;
    faults.stopAfter = 0;
    radio.radio().setFaults(faults);
    TForm1 form;
    form.BitBtn9Click();
    EXPECT_EQ(form.MemoLines(), QStringList{"Нет соединения со станцией..."});
    EXPECT_TRUE(form.BitBtn9->isEnabled());

    radio.radio().setFaults({});
    radio.radio().clearLog();
    form.BitBtn9Click();
    EXPECT_FALSE(form.BitBtn9->isEnabled());
    EXPECT_EQ(radio.radio().received(), Bytes{250});
}

} // namespace
