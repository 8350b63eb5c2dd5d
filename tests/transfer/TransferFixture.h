// The channel programmer with its transfer window open, talking over a pseudo-terminal to the simulated radio.
#pragma once

#include "Radio.h"
#include "chanprog/Program.h"
#include "support/QtPrint.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

namespace transfer {

class TransferWindow : public ::testing::Test {
protected:
    void SetUp() override;

    // A plan of n channels (0 to 99, numbered 1 to n) whose cells and boxes differ from row to row, in
    // the table and the settings text.
    void fillPlan(int n);
    // Runs the check on the table and the settings text; the test fails unless it passes.
    void checkPlan();
    // A checked image of n channels. A plan without channels never passes the check (its special channel
    // is missing); such an image comes from a radio, as here.
    void checkedImage(int n);
    QStringList memoLines() const;
    // The rows of the table; the boxes of a row without boxes read as unchecked.
    chanprog::ChannelRows rows() const { return main.tableRows(); }
    // The image as the radio keeps it after a write: in the order of its read reply.
    static std::vector<std::uint8_t> radioMemoryOf(const chanprog::RadioImage& image, const std::vector<std::uint8_t>& before);

    radiosim::Radio radio;
    chanprog::Program program;
    TFormMain& main = program.FormMain;
    TForm1& form = program.Form1;
    // Every value set on the gauge, in order.
    std::vector<int> gauge;
};

} // namespace transfer
