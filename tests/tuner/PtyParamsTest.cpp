// The calibration block over a real pseudo-terminal, against the simulated radio.
#include "TunerRadio.h"

#include "support/UiRecorder.h"
#include "tuner/OprosFile.h"
#include "tuner/ParamBlock.h"
#include "tuner/UnitMain.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

struct PtyParams : ::testing::Test {
    void SetUp() override {
        support::UiRecorder::instance().clear();
        QFile::remove(tuner::OprosFilePath());
        qputenv("COM2", radio.path().c_str());
        form.show();
        form.BitBtn9->click();
        ASSERT_FALSE(form.BitBtn9->isEnabled());
        radio.radio().settle();
        radio.radio().clearLog();
    }
    QStringList events() const { return support::UiRecorder::instance().events; }
    Bytes received() {
        radio.radio().settle();
        return radio.radio().received();
    }
    std::array<std::uint8_t, tuner::ParamCount> windowBlock() const {
        std::array<std::uint8_t, tuner::ParamCount> values{};
        std::copy(form.ParamBlock.begin(), form.ParamBlock.end(), values.begin());
        return values;
    }

    radiosim::TunerRadio radio;
    TForm1 form;
};

TEST_F(PtyParams, OneParameterAtATimeReachesTheRadioAtItsAddress) {
    form.Edit15Enter();
    form.Edit15->setText("121");
    QTest::keyClick(form.Edit15, Qt::Key_Return);
    form.RadioButton6->setChecked(true);
    form.BitBtn7->click();
    EXPECT_EQ(received(), (Bytes{55, 0, 82, 121, 55, 0, 82, 131}));
    EXPECT_EQ(radio.state().block[30], 131);
    EXPECT_EQ(form.Edit13->text(), "97");
    EXPECT_EQ(radio.state().block[28], 0); // the linked value stays in the window

    radio.radio().clearLog();
    form.StringGrid1->SetCurrentCell(2, 3);
    form.Edit7->setText("77");
    form.BitBtn11->click();
    EXPECT_EQ(received(), (Bytes{55, 0, 35, 77}));
    EXPECT_EQ(radio.state().block[8], 77);
    EXPECT_TRUE(events().isEmpty()) << events().join("|").toStdString();
}

TEST_F(PtyParams, WriteReadRestoreAndSeriesMoveTheWholeBlock) {
    // Every control a distinct value; the block write carries them all, 13 to 17 as 0.
    for (int col = 1; col <= 2; ++col)
        for (int row = 1; row <= 6; ++row)
            form.StringGrid1->SetCells(col, row, QString::number(10 + tuner::GridParam(col, row)));
    const auto edits = form.paramEdits();
    for (std::size_t i = 0; i < edits.size(); ++i)
        edits[i]->setText(QString::number(10 + tuner::ParamFields[i].param));
    form.BitBtn1->click();
    Bytes expected{60};
    for (int p = 1; p <= tuner::ParamCount; ++p)
        expected.push_back(p >= 13 && p <= 17 ? 0 : 10 + p);
    EXPECT_EQ(received(), expected);
    const auto written = windowBlock();
    EXPECT_TRUE(std::equal(written.begin(), written.end(), radio.state().block.begin()));
    EXPECT_TRUE(form.BitBtn1->isEnabled());
    QFile opros(tuner::OprosFilePath());
    ASSERT_TRUE(opros.open(QIODevice::ReadOnly));
    EXPECT_EQ(opros.readAll().count('\n'), 34);

    // The radio's own block and station type come back into the window.
    radiosim::TunerState state = radio.state();
    for (int k = 0; k < tuner::ParamCount; ++k)
        state.block[k] = std::uint8_t(200 + k);
    state.stationType = 4;
    radio.setState(state);
    radio.radio().clearLog();
    form.BitBtn2->click();
    EXPECT_EQ(received(), (Bytes{70, 170, 20, 97}));
    EXPECT_TRUE(std::equal(state.block.begin(), state.block.end(), form.ParamBlock.begin()));
    EXPECT_EQ(form.Edit19->text(), "217");
    EXPECT_EQ(form.StringGrid1->Cells(1, 1), "200");
    EXPECT_EQ(form.ComboBox1->currentIndex(), 4);
    EXPECT_TRUE(form.BitBtn2->isEnabled());

    // The last write comes back from its file, and a number series fills the block; neither sends.
    radio.radio().clearLog();
    form.BitBtn21->click();
    EXPECT_EQ(windowBlock(), written);
    EXPECT_EQ(form.Edit1->text(), "29");
    form.Edit20->setText(tuner::NumberSeries(state.block));
    form.BitBtn23->click();
    EXPECT_TRUE(std::equal(state.block.begin(), state.block.end(), form.ParamBlock.begin()));
    EXPECT_EQ(received(), Bytes{});

    // A column set to one value goes out with the whole block.
    form.StringGrid1->SetCurrentCell(1, 2);
    form.Edit7->setText("90");
    form.BitBtn15->click();
    EXPECT_EQ(received().size(), 35u);
    for (int p = 1; p <= 6; ++p)
        EXPECT_EQ(radio.state().block[p - 1], 90) << p;
    EXPECT_EQ(radio.state().block[6], 206);
    EXPECT_TRUE(form.BitBtn15->isEnabled());
    EXPECT_TRUE(events().isEmpty()) << events().join("|").toStdString();
}

// The report writes the block as it stands: a series or a window that does not convert all through
// leaves it as the last write made it.
TEST_F(PtyParams, ASeriesOrAWindowWithALetterInItsThirdValueLeavesTheBlockAsItWas) {
    for (int col = 1; col <= 2; ++col)
        for (int row = 1; row <= 6; ++row)
            form.StringGrid1->SetCells(col, row, QString::number(100 + tuner::GridParam(col, row)));
    form.BitBtn1->click();
    ASSERT_EQ(received().size(), 35u);
    const QString before = tuner::NumberSeries(form.ParamBlock);
    radio.radio().clearLog();

    form.Edit20->setText("001002" + QString("0a3") + QString(93, '9'));
    form.BitBtn23->click();
    EXPECT_EQ(events(), QStringList{"error:'0a3' is not a valid integer value"});
    EXPECT_EQ(tuner::NumberSeries(form.ParamBlock), before);
    EXPECT_EQ(form.StringGrid1->Cells(1, 1), "101");

    // The cells read before the failing one show other values than the block.
    form.StringGrid1->SetCells(1, 1, "51");
    form.StringGrid1->SetCells(1, 2, "52");
    form.StringGrid1->SetCells(1, 3, "0a3");
    support::UiRecorder::instance().clear();
    form.BitBtn1->click();
    EXPECT_EQ(events(), QStringList{"error:'0a3' is not a valid integer value"});
    EXPECT_EQ(tuner::NumberSeries(form.ParamBlock), before);
    EXPECT_EQ(received(), Bytes{});
}

TEST_F(PtyParams, ShortBlockReplyChangesNothingAndItAndASilentRadioLeaveTheirButtonsOff) {
    for (int col = 1; col <= 2; ++col)
        for (int row = 1; row <= 6; ++row)
            form.StringGrid1->SetCells(col, row, "1");
    form.ReadParamsFromForm();
    const auto before = windowBlock();
    radiosim::TunerState state = radio.state();
    state.block.fill(9);
    radio.setState(state);
    radiosim::Faults faults;
    faults.shortReply = 20;
    radio.radio().setFaults(faults);
    form.BitBtn2->click();
    EXPECT_EQ(windowBlock(), before);
    EXPECT_EQ(form.BitBtn2->text(), "Нет чтения");
    EXPECT_FALSE(form.BitBtn2->isEnabled());
    EXPECT_TRUE(events().isEmpty()) << events().join("|").toStdString();

    faults = {};
    faults.stopAfter = 10;
    radio.radio().setFaults(faults);
    radio.radio().clearLog();
    form.BitBtn1->click();
    EXPECT_EQ(events(), QStringList{"message:" + radiolink::TunerLink::ReplyLostText});
    EXPECT_EQ(received().size(), 11u);
    EXPECT_FALSE(form.BitBtn1->isEnabled());
    EXPECT_FALSE(QFile::exists(tuner::OprosFilePath()));
}

// After a short read, a refresh that finds the radio silent and a connect to a radio that answers, the
// read button reads again under its own caption.
TEST_F(PtyParams, AfterAShortReadAFailedRefreshAndANewConnectTheReadButtonReadsAgain) {
    radio.radio().setFaults({.shortReply = 20});
    form.BitBtn2->click();
    ASSERT_EQ(form.BitBtn2->text(), "Нет чтения");
    radio.radio().setFaults({.stopAfter = 0});
    form.CheckBox1->setChecked(true);
    form.BitBtn3->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return form.BitBtn9->isEnabled(); }, 10000));
    EXPECT_EQ(form.MemoLines(), QStringList{"Нет соединения со станцией..."});

    radiosim::TunerRadio fresh;
    radiosim::TunerState state = fresh.state();
    state.block.fill(7);
    fresh.setState(state);
    qputenv("COM2", fresh.path().c_str());
    form.BitBtn9->click();
    ASSERT_FALSE(form.BitBtn9->isEnabled());
    EXPECT_TRUE(form.BitBtn2->isEnabled());
    EXPECT_EQ(form.BitBtn2->text(), "Чтение");
    form.BitBtn2->click();
    EXPECT_EQ(windowBlock(), state.block);
    EXPECT_TRUE(form.BitBtn2->isEnabled());
    EXPECT_EQ(form.BitBtn2->text(), "Чтение");
    EXPECT_TRUE(events().isEmpty()) << events().join("|").toStdString();
}

TEST_F(PtyParams, ReadingAndRowRewriteLostToASilentRadioComeBackWithTheNextConnect) {
    radio.radio().setFaults({.stopAfter = 0});
    form.BitBtn13->click();
    form.StringGrid1->SetCurrentCell(1, 1);
    form.Edit7->setText("90");
    form.BitBtn15->click();
    EXPECT_EQ(events(), (QStringList{"message:" + radiolink::TunerLink::ReplyLostText,
                                     "message:" + radiolink::TunerLink::ReplyLostText}));
    EXPECT_EQ(received(), (Bytes{80, 60}));
    EXPECT_FALSE(form.BitBtn13->isEnabled());
    EXPECT_FALSE(form.BitBtn15->isEnabled());

    // A radio that answers, on a new line: the silent one still takes what it receives, so the
    // disconnect's 200 would finish its unanswered query and be answered.
    form.BitBtn10->click();
    radiosim::TunerRadio fresh;
    qputenv("COM2", fresh.path().c_str());
    form.BitBtn9->click();
    ASSERT_FALSE(form.BitBtn9->isEnabled());
    EXPECT_TRUE(fresh.state().connected);
    EXPECT_TRUE(form.BitBtn13->isEnabled());
    EXPECT_TRUE(form.BitBtn15->isEnabled());
    form.BitBtn13->click();
    EXPECT_EQ(form.Edit8->text(), "0ABC01");
}

// A handler that fails on a text before it has sent anything keeps its button for the next try.
TEST_F(PtyParams, ATextThatIsNoNumberSendsNothingAndKeepsTheButton) {
    struct Case {
        const char* name;
        QLineEdit* field;
        const char* text;
        QAbstractButton* button;
        const char* error;
    };
    const Case cases[] = {
        {"Переписать ряд with Edit7 empty", form.Edit7, "", form.BitBtn15, "error:'' is not a valid integer value"},
        {"Запись with a letter in Edit1", form.Edit1, "7q", form.BitBtn1, "error:'7q' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        support::UiRecorder::instance().clear();
        form.StringGrid1->SetCurrentCell(2, 4);
        c.field->setText(c.text);
        c.button->click();
        EXPECT_EQ(events(), QStringList{c.error});
        EXPECT_EQ(received(), Bytes{});
        EXPECT_TRUE(c.button->isEnabled());
        c.field->setText("12");
        c.button->click();
        EXPECT_EQ(received().size(), 35u);
        radio.radio().clearLog();
    }
}

} // namespace
