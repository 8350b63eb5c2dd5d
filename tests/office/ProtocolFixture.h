// The channel programmer with a checked plan made from the template, the protocol window open, the calls that
// reach the office layer recorded, and every office it started ended afterwards.
#pragma once

#include "chanprog/Program.h"
#include "chanprog/SettingsText.h"
#include "platform/Application.h"
#include "platform/office/OfficeProcess.h"
#include "platform/office/Word.h"
#include "support/QtPrint.h"
#include "support/UiRecorder.h"

#include <QCheckBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace support {

struct ProtocolFixture : ::testing::Test {
    void SetUp() override {
        UiRecorder::instance().clear();
        platform::office::launchOptions() = {};
        platform::office::launchOptions().headless = true;
        platform::setWordCallObserver([this](const QString& call) { calls << call; });
        main.show();
    }

    void TearDown() override {
        platform::setWordCallObserver({});
        platform::office::terminateStartedOffices();
        EXPECT_EQ(platform::office::startedOfficesAlive(), 0);
    }

    // A template of n channels 12,5 kHz apart; with a serial number line the settings text has 27 lines, as a
    // plan file or a radio gives it. Then the check, which has to pass.
    void makeCheckedPlan(int channels, bool serialLine = false) {
        main.N2Click();
        main.Edit1->setText(QString::number(channels));
        main.Edit2->setText("140000");
        main.Edit3->setText("12,5");
        main.BitBtn1Click();
        if (serialLine) {
            QStringList lines = main.Memo1->toPlainText().split('\n');
            lines.insert(1, chanprog::SettingsLine(chanprog::SerialNumberKey, "0A1B2C"));
            main.Memo1->setPlainText(lines.join('\n'));
        }
        main.N19Click();
        ASSERT_EQ(main.DataChecked, 1) << UiRecorder::instance().events.join('\n').toStdString();
        UiRecorder::instance().clear();
    }

    QCheckBox& box(int col, int row) { return *main.checkBox(col, row); }

    // "Создать" as the user presses it: an error goes to the error box.
    void create() {
        platform::Application::guard([&] { protokol.BitBtn1Click(); });
    }

    QString memoLine(int index) const { return main.Memo1->toPlainText().split('\n').at(index); }

    QTemporaryDir dir;
    chanprog::Program program;
    TFormMain& main = program.FormMain;
    TFormProtokol& protokol = program.FormProtokol;
    QStringList calls;
};

} // namespace support
