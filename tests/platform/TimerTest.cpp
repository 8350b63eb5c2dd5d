// The window timer: its switch and interval, and ticks while it is on.
#include "platform/Timer.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(Timer, StartsOnAtOneSecondAndKeepsItsSettingsWhileOff) {
    platform::Timer timer;
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000);
    timer.SetEnabled(false);
    timer.SetInterval(700);
    EXPECT_FALSE(timer.Enabled()); // a new interval does not switch it on
    EXPECT_EQ(timer.Interval(), 700);
    timer.SetEnabled(true);
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 700);
}

TEST(Timer, TicksWhileOn) {
    platform::Timer timer;
    timer.SetEnabled(false);
    timer.SetInterval(5);
    QSignalSpy ticks(&timer, &platform::Timer::OnTimer);
    timer.SetEnabled(true);
    EXPECT_TRUE(ticks.wait(10000));
}

} // namespace
