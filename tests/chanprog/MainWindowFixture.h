// A fresh channel programmer with its main window shown and the recorder cleared.
#pragma once

#include "chanprog/Program.h"
#include "support/UiRecorder.h"

#include <gtest/gtest.h>

struct MainWindowFixture : ::testing::Test {
    void SetUp() override {
        support::UiRecorder::instance().clear();
        main.show();
    }

    chanprog::Program program;
    TFormMain& main = program.FormMain;
};
