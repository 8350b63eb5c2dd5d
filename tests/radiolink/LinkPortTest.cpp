/*
 * Tests the two kinds of link, and two small helpers beside them, on a scripted line without
 * hardware or real waiting. The fixture replaces the sleep function by a counter, so the number of
 * pauses shows exactly how many empty polls a wait went through. A test opens a link on the shared
 * line, queues answer bytes with their gaps, and then checks the result, the pauses, the line's
 * log and what the user was shown. The two links differ when an answer is lost: the programmer
 * link ends the transfer and closes its port, while the tuner link shows a message and keeps the
 * port open.
 */
#include "FakePort.h"

#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/Sleep.h"
#include "radiolink/ByteToHex.h"
#include "radiolink/LinkPort.h"
#include "radiolink/SerialComPort.h"
#include "support/UiRecorder.h"

#include <gtest/gtest.h>
#include <tuple>

using radiolink::ProgrammerLink;
using radiolink::TunerLink;
using support::FakeLine;
using support::UiRecorder;

namespace {

// Marks a case in which no byte is queued. It has to stay negative, since 0 is a real gap: an
// answer found by the first poll.
constexpr int Silent = -1;

// Counts the 1 ms pauses instead of taking them.
class LinkTest : public ::testing::Test {
protected:
    // The recorder is one instance shared by all tests, so events left by an earlier test have to
    // go first.
    void SetUp() override {
        UiRecorder::instance().clear();
        platform::setSleepHandler([this](unsigned ms) {
            EXPECT_EQ(ms, 1u);
            ++sleeps;
        });
    }
    // The handler holds a pointer to this fixture, which is destroyed after the test, so it must
    // not stay installed.
    void TearDown() override { platform::setSleepHandler({}); }

    // Clears the log after opening, so that a test can compare the whole log with just what its
    // own steps caused.
    template <class Link> void openOn(Link& link, int com = 1) {
        link.CreatePort();
        link.OpenPort(com);
        line.log.clear();
    }

    // Being a fixture member, the line outlasts the links made in the test bodies, whose ports
    // refer to it.
    FakeLine line;
    int sleeps = 0;
};

// One answer gap and its outcome. A pause follows each empty poll, the last one before giving up
// included, so a failed wait costs as many pauses as the link allows empty polls plus the one that
// ends it, or 250 in all for the tuner.
struct WaitCase {
    const char* name;
    int emptyPolls; // before the answer shows up; Silent for none
    bool answered;
    int pauses;
};

class ProgrammerWait : public LinkTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(ProgrammerWait, AcceptsAnAnswerWithin200EmptyPollsAndEndsTheTransferOnThe201st) {
    const WaitCase c = GetParam();
    ProgrammerLink link(line.factory());
    // Both flags start with the opposite of the expected value, so a callback that is never called
    // fails the checks below.
    bool portOpenForWindow = false;
    bool rtsOnForWindow = true;
    link.onReplyLost = [&] {
        line.log << "window";
        portOpenForWindow = line.open;
        rtsOnForWindow = line.rts;
    };
    openOn(link);
    if (c.emptyPolls != Silent) line.arrive(0x42, c.emptyPolls);

    EXPECT_EQ(link.WaitReply(), c.answered);
    EXPECT_EQ(sleeps, c.pauses);
    if (c.answered) {
        EXPECT_TRUE(line.log.isEmpty());
        EXPECT_TRUE(line.open);
        EXPECT_TRUE(line.rts);
    } else {
        // RTS drops first and the port closes last, so the callback still finds an open port with
        // RTS already off.
        EXPECT_EQ(line.log, (QStringList{"rts:off", "window", "close"}));
        EXPECT_TRUE(portOpenForWindow);
        EXPECT_FALSE(rtsOnForWindow);
        EXPECT_FALSE(link.Open());
        EXPECT_TRUE(UiRecorder::instance().events.isEmpty());
    }
}

// With a gap of 200 the 201st poll finds the byte after 200 pauses. With 201 that poll is empty
// too, and its pause brings the count to 201.
INSTANTIATE_TEST_SUITE_P(Polls, ProgrammerWait,
                         ::testing::Values(WaitCase{"AtOnce", 0, true, 0}, WaitCase{"After1", 1, true, 1},
                                           WaitCase{"After200", 200, true, 200},
                                           WaitCase{"After201", 201, false, 201},
                                           WaitCase{"Silent", Silent, false, 201}),
                         [](const auto& info) { return std::string(info.param.name); });

class TunerWait : public LinkTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(TunerWait, AcceptsAnAnswerWithin249EmptyPollsAndGivesUpOnThe250th) {
    const WaitCase c = GetParam();
    TunerLink link(line.factory());
    openOn(link);
    // A first answer gives LastReply a known value, which shows later that a lost answer leaves it
    // as it was. It is there at the first poll, so it adds no pause to the count.
    line.arrive(0x5A);
    ASSERT_TRUE(link.WaitReply());
    ASSERT_EQ(link.LastReply, 0x5A);
    if (c.emptyPolls != Silent) line.arrive(0xC3, c.emptyPolls);

    EXPECT_EQ(link.WaitReply(), c.answered);
    EXPECT_EQ(link.ReplyReceived, c.answered);
    EXPECT_EQ(sleeps, c.pauses);
    EXPECT_TRUE(link.Open());
    EXPECT_TRUE(line.log.isEmpty()); // neither RTS nor the port touched
    if (c.answered) {
        EXPECT_EQ(link.LastReply, 0xC3);
        EXPECT_TRUE(UiRecorder::instance().events.isEmpty());
    } else {
        EXPECT_EQ(link.LastReply, 0x5A);
        EXPECT_EQ(UiRecorder::instance().events, QStringList{"message:" + TunerLink::ReplyLostText});
    }
}

// The limit is one poll tighter in total than a round 250 empty ones: a gap of 249 is answered by
// the 250th poll, while a gap of 250 makes that poll the last.
INSTANTIATE_TEST_SUITE_P(Polls, TunerWait,
                         ::testing::Values(WaitCase{"AtOnce", 0, true, 0}, WaitCase{"After249", 249, true, 249},
                                           WaitCase{"After250", 250, false, 250},
                                           WaitCase{"Silent", Silent, false, 250}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinkTest, TunerWaitShowsTheTextOfTheLostConnection) {
    // The expected text is written as UTF-8 escapes, so the check does not depend on the encoding
    // the compiler assumes for the source.
    EXPECT_EQ(TunerLink::ReplyLostText,
              QString::fromUtf8("\xD0\xA1\xD0\xB2\xD1\x8F\xD0\xB7\xD1\x8C \xD1\x81\xD0\xBE \xD1\x81\xD1\x82\xD0\xB0"
                                "\xD0\xBD\xD1\x86\xD0\xB8\xD0\xB5\xD0\xB9 \xD0\xBF\xD1\x80\xD0\xB5\xD1\x80\xD0\xB2"
                                "\xD0\xB0\xD0\xBB\xD0\xB0\xD1\x81\xD1\x8C. \xD0\x9F\xD1\x80\xD0\xB5\xD0\xB4\xD1\x8B"
                                "\xD0\xB4\xD1\x83\xD1\x89\xD0\xB0\xD1\x8F \xD0\xBA\xD0\xBE\xD0\xBC\xD0\xB0\xD0\xBD"
                                "\xD0\xB4\xD0\xB0 \xD0\xBD\xD0\xB5 \xD0\xB2\xD1\x8B\xD0\xBF\xD0\xBE\xD0\xBB\xD0\xBD"
                                "\xD0\xB5\xD0\xBD\xD0\xB0."));
}

// The list of gaps may be longer or shorter than count. The field taken is the number of bytes
// stored before the call ends, equal to count when whole is true.
struct StreamCase {
    const char* name;
    std::vector<int> gaps; // empty polls before each byte
    std::size_t count;     // bytes asked for
    bool whole;
    std::size_t taken;
};

class ReceiveStream : public LinkTest, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(ReceiveStream, ReloadsThePollLimitForEveryByte) {
    const StreamCase& c = GetParam();
    ProgrammerLink link(line.factory());
    openOn(link);
    int expectedPauses = 0;
    for (std::size_t i = 0; i < c.gaps.size(); ++i) {
        line.arrive(static_cast<std::uint8_t>(0x10 + i), c.gaps[i]);
        // Gaps behind the byte that fails are never polled, so they add no pauses.
        if (i < c.taken) expectedPauses += c.gaps[i];
    }
    // The missing byte uses up the limit of 200 and one poll more. GapOf201InTheMiddle thus
    // expects 200 + 200 + 201 = 601 pauses.
    if (!c.whole) expectedPauses += 201;

    // The filler differs from every byte sent, which run from 0x10 upwards, so a place that was
    // not written can be told apart.
    std::vector<std::uint8_t> places(c.count, 0xEE);
    EXPECT_EQ(link.ReceiveBytes(places, 200), c.whole);
    EXPECT_EQ(sleeps, expectedPauses);
    for (std::size_t i = 0; i < places.size(); ++i)
        EXPECT_EQ(places[i], i < c.taken ? 0x10 + i : 0xEE) << "place " << i;
    EXPECT_TRUE(link.Open()); // the caller decides about the port
    EXPECT_TRUE(line.log.isEmpty());
}

// SlowStreamWhole waits 1337 polls in total, far beyond 200, and still succeeds because no single
// gap exceeds the limit.
INSTANTIATE_TEST_SUITE_P(
    Gaps, ReceiveStream,
    ::testing::Values(StreamCase{"SlowStreamWhole", {200, 200, 0, 200, 137, 200, 200, 200}, 8, true, 8},
                      StreamCase{"FastStreamWhole", {0, 0, 0, 0}, 4, true, 4},
                      StreamCase{"GapOf201AtTheStart", {201, 0, 0}, 3, false, 0},
                      StreamCase{"GapOf201InTheMiddle", {200, 200, 201, 0}, 4, false, 2},
                      StreamCase{"StreamEndsShort", {0, 0, 0}, 4, false, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinkTest, ReceiveHandsEachByteOnAsSoonAsItIsTaken) {
    ProgrammerLink link(line.factory());
    openOn(link);
    line.arrive(7, 3);
    line.arrive(8, 5);
    std::vector<std::tuple<std::size_t, int, int>> stored; // place, byte, pauses so far
    EXPECT_TRUE(link.ReceiveBytes(2, [&](std::size_t i, std::uint8_t b) { stored.emplace_back(i, b, sleeps); }, 100));
    // The pause counts prove the timing: the first byte is handed over after 3 pauses and the
    // second after 3 + 5 = 8. Delivery at the end would show 8 for both.
    EXPECT_EQ(stored, (std::vector<std::tuple<std::size_t, int, int>>{{0, 7, 3}, {1, 8, 8}}));
}

TEST_F(LinkTest, ASecondAnswerByteIsTakenByTheNextWait) {
    TunerLink link(line.factory());
    openOn(link);
    line.onSend = [&](std::uint8_t b) {
        line.arrive(b + 1, 10);
        if (b == 1) line.arrive(0x99); // two answers to the first byte
    };
    link.SendByte(1);
    ASSERT_TRUE(link.WaitReply());
    EXPECT_EQ(link.LastReply, 2);
    // The answer 6 is queued behind the left-over 0x99, so the next wait takes 0x99 without a
    // pause, and the one after it takes 6 after ten more.
    link.SendByte(5);
    ASSERT_TRUE(link.WaitReply());
    EXPECT_EQ(link.LastReply, 0x99);
    EXPECT_EQ(sleeps, 10);
    ASSERT_TRUE(link.WaitReply());
    EXPECT_EQ(link.LastReply, 6);
    EXPECT_EQ(sleeps, 20);

    ProgrammerLink programmer(line.factory());
    openOn(programmer);
    line.arrive(0x01);
    line.arrive(0x02);
    EXPECT_TRUE(programmer.WaitReply());
    std::uint8_t next = 0;
    // The wait above has taken its own answer off the queue, although the programmer link reports
    // only that one came. The next byte is already there, so a limit of 0 is enough.
    EXPECT_TRUE(programmer.ReceiveBytes({&next, 1}, 0));
    EXPECT_EQ(next, 0x02);
}

TEST_F(LinkTest, DiscardQueuesEmptiesTheReceiveQueueThenTheTransmitQueue) {
    ProgrammerLink link(line.factory());
    openOn(link);
    // Puts the bytes straight into the input, as if they had arrived before, because discarding
    // leaves bytes still in the script alone.
    line.input = {3, 4};
    link.DiscardQueues();
    EXPECT_EQ(line.log, (QStringList{"discard:rx", "discard:tx"}));
    std::uint8_t b = 0;
    EXPECT_FALSE(link.ReceiveBytes({&b, 1}, 0));
}

TEST_F(LinkTest, ProgrammerMakesAFreshPortObjectForEveryTransfer) {
    ProgrammerLink link(line.factory());
    link.CreatePort();
    EXPECT_EQ(line.settings, radiolink::RadioLine);
    EXPECT_EQ(line.settings.baud, 1200);
    EXPECT_EQ(line.settings.dataBits, 8);
    EXPECT_EQ(line.settings.parity, radiolink::Parity::None);
    EXPECT_EQ(line.settings.stopBits, 1);
    EXPECT_FALSE(line.settings.autoOpen);
    EXPECT_EQ(line.settings.inSize, 100);
    EXPECT_EQ(line.settings.outSize, 100);
    link.OpenPort(2);
    EXPECT_TRUE(line.rts);
    EXPECT_TRUE(line.dtr);
    EXPECT_FALSE(link.WaitReply()); // RTS off, port closed
    EXPECT_FALSE(line.rts);
    // Kept only to compare addresses. It must not be dereferenced after the next CreatePort, which
    // puts another object in its place.
    radiolink::ComPort* first = link.port();

    link.CreatePort();
    EXPECT_EQ(line.portsMade, 2);
    EXPECT_NE(link.port(), first);
    link.OpenPort(1);
    EXPECT_TRUE(line.rts); // the new transfer starts with RTS on again
    EXPECT_EQ(link.ComNumber(), 1);
    EXPECT_EQ(line.log.filter("open:"), (QStringList{"open:2", "open:1"}));
}

TEST_F(LinkTest, TunerKeepsItsPortObjectAndReopensAnOpenPort) {
    TunerLink link(line.factory());
    link.CreatePort();
    link.OpenPort(1);
    radiolink::ComPort* first = link.port();
    line.log.clear();

    link.CreatePort(); // a second connect: same object, still open
    EXPECT_EQ(link.port(), first);
    EXPECT_EQ(line.portsMade, 1);
    EXPECT_TRUE(link.Open());
    link.OpenPort(2);
    // The second CreatePort only configures the object again. The open port is then closed before
    // it opens under the new number.
    EXPECT_EQ(line.log, (QStringList{"configure", "close", "open:2"}));
    link.ClosePort();
    link.ClosePort();
    EXPECT_FALSE(link.Open());
    // One close comes from reopening and one from the first ClosePort; the second ClosePort finds
    // the port closed and logs nothing.
    EXPECT_EQ(line.log.count("close"), 2);
}

TEST_F(LinkTest, WorkOnAPortThatIsNotOpenRaisesTheErrorForTheUser) {
    const std::vector<std::pair<const char*, std::function<void(ProgrammerLink&)>>> operations = {
        {"SendByte", [](ProgrammerLink& l) { l.SendByte(1); }},
        {"WaitReply", [](ProgrammerLink& l) { (void)l.WaitReply(); }},
        {"ReceiveBytes", [](ProgrammerLink& l) { std::uint8_t b; (void)l.ReceiveBytes({&b, 1}, 5); }},
        {"DiscardQueues", [](ProgrammerLink& l) { l.DiscardQueues(); }},
    };
    for (const auto& [name, operation] : operations) {
        ProgrammerLink link(line.factory());
        link.CreatePort();
        // Opening and closing first gives the link the number 2, which the error text has to name.
        link.OpenPort(2);
        link.ClosePort();
        // With a byte queued, an operation cannot fail merely for lack of an answer; the closed
        // port has to be the reason.
        line.arrive(1);
        UiRecorder::instance().clear();
        platform::Application::guard([&] { operation(link); });
        EXPECT_EQ(UiRecorder::instance().events, QStringList{"error:COM2 is not open"}) << name;
        EXPECT_FALSE(link.Open()) << name;
    }
    EXPECT_TRUE(line.sent.empty());
    EXPECT_EQ(sleeps, 0);
}

TEST(ByteToHex, GivesTwoUpperCaseDigitsHighNibbleFirst) {
    // The pair 0x0F and 0xF0 would reveal swapped digits, and 0 and 10 a missing leading zero.
    const std::pair<std::uint8_t, const char*> cases[] = {{0, "00"}, {10, "0A"}, {171, "AB"}, {255, "FF"}, {0x0F, "0F"},
                                                           {0xF0, "F0"}};
    for (const auto& [byte, text] : cases) EXPECT_EQ(radiolink::ByteToHex(byte), QString(text)) << int(byte);
}

// A variable named like the port wins. Without it the device number is one lower than the port
// number, so COM2 becomes /dev/ttyS1.
TEST(ComDevice, ComesFromTheEnvironmentWithSerialDevicesAsDefault) {
    qputenv("COM1", "/dev/ttyUSB0");
    qunsetenv("COM2");
    EXPECT_EQ(radiolink::ComDevice(1), "/dev/ttyUSB0");
    EXPECT_EQ(radiolink::ComDevice(2), "/dev/ttyS1");
    qunsetenv("COM1");
    EXPECT_EQ(radiolink::ComDevice(1), "/dev/ttyS0");
}

} // namespace
