// A tuning window on a scripted line, with the pauses counted instead of taken.
#pragma once

#include "platform/Sleep.h"
#include "platform/TextFile.h"
#include "platform/WindowsDir.h"
#include "radiolink/FakePort.h"
#include "support/QtPrint.h"
#include "support/UiRecorder.h"
#include "tuner/UnitMain.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

struct TunerFixture : ::testing::Test {
    void SetUp() override {
        support::UiRecorder::instance().clear();
        QFile::remove(optionsPath());
        platform::setSleepHandler([this](unsigned ms) {
            if (ms != 1) pauses.push_back(ms);
        });
    }
    void TearDown() override {
        form.reset();
        platform::setSleepHandler({});
    }

    static QString optionsPath() { return platform::WindowsFile("T606Options.ini"); }
    static void writeOptions(const QStringList& lines) { platform::SaveLinesToFile(lines, optionsPath()); }

    TForm1& makeForm() {
        form = std::make_unique<TForm1>(line.factory());
        return *form;
    }

    // Every byte sent is answered with itself at once.
    void echoReplies() {
        line.onSend = [this](std::uint8_t byte) { line.arrive(byte); };
    }

    // A connect that the radio answers; the line's record and the message window start afresh after it.
    // As for a user, "Подключиться" must be on: a connected console is disconnected first.
    void connectForm() {
        if (!form) makeForm();
        ASSERT_TRUE(form->BitBtn9->isEnabled()) << "connecting a console that is connected";
        line.arrive(0x55);
        form->BitBtn9Click();
        ASSERT_FALSE(form->BitBtn9->isEnabled());
        line.log.clear();
        line.sent.clear();
        line.polls = line.emptyPolls = 0;
        pauses.clear();
        form->MemoClear();
        support::UiRecorder::instance().clear();
    }

    support::FakeLine line;
    // Pauses other than the 1 ms of an empty poll, in ms.
    std::vector<unsigned> pauses;
    std::unique_ptr<TForm1> form;
};
