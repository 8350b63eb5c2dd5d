// The link over a real pseudo-terminal, against the simulated radio.
#include "Radio.h"

#include "platform/Application.h"
#include "radiolink/LinkPort.h"
#include "support/UiRecorder.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <numeric>

using radiolink::ProgrammerLink;
using radiolink::TunerLink;
using support::UiRecorder;

namespace {

class PtyLink : public ::testing::Test {
protected:
    void SetUp() override {
        UiRecorder::instance().clear();
        qputenv("COM1", radio.path().c_str());
    }

    // A write of `records` channel records as the channel programmer sends it: header bytes 1 to 26,
    // then 18 bytes a record.
    static std::vector<std::uint8_t> writeBytes(std::uint8_t records) {
        std::vector<std::uint8_t> bytes(26 + 18 * records);
        std::iota(bytes.begin(), bytes.end(), std::uint8_t{0x40});
        bytes[0] = radiosim::WriteCommand;
        bytes[3] = records;
        return bytes;
    }

    // Opens COM1 and sends the bytes, each followed by its wait, until one is not answered. Gives the
    // number answered.
    static std::size_t writeAll(ProgrammerLink& link, const std::vector<std::uint8_t>& bytes) {
        link.CreatePort();
        link.OpenPort(1);
        return radiolink::SendAcknowledged(link, bytes);
    }

    radiosim::Radio radio;
};

TEST_F(PtyLink, AnAcknowledgedWriteReachesTheRadioWholeAndReadsBack) {
    const std::vector<std::uint8_t> write = writeBytes(2);
    ProgrammerLink link;
    ASSERT_EQ(writeAll(link, write), write.size());
    link.DiscardQueues();
    link.ClosePort();
    radio.settle();
    EXPECT_EQ(radio.received(), write);
    EXPECT_EQ(radio.sent(), write); // one answer a byte

    // The radio keeps its serial number and stores the rest in the order of its read reply.
    std::vector<std::uint8_t> expected = radiosim::Radio::blankMemory();
    const int writeToMemory[] = {3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                 8, 9, 20, 21, 22, 23, 24, 25, 26, 27};
    for (std::size_t i = 0; i < std::size(writeToMemory); ++i) expected[writeToMemory[i]] = write[i + 1];
    expected.insert(expected.end(), write.begin() + 26, write.end());
    EXPECT_EQ(radio.memory(), expected);

    link.CreatePort();
    link.OpenPort(1);
    link.DiscardQueues();
    link.SendByte(radiosim::ReadCommand);
    std::vector<std::uint8_t> reply(28 + 2 * 18, 0xEE);
    ASSERT_TRUE(link.ReceiveBytes(reply, 200));
    EXPECT_EQ(reply, expected);
    std::uint8_t more = 0;
    EXPECT_FALSE(link.ReceiveBytes({&more, 1}, 20)); // nothing beyond 28 + 18 n
    link.ClosePort();
}

TEST_F(PtyLink, ASilentRadioEndsTheWriteWithTheWindowToldAndThePortClosed) {
    radio.setFaults({.stopAfter = 4});
    ProgrammerLink link;
    int lost = 0;
    link.onReplyLost = [&] { ++lost; };
    EXPECT_EQ(writeAll(link, writeBytes(0)), 4u);
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(link.Open());
    radio.settle();
    EXPECT_EQ(radio.received().size(), 5u);
    EXPECT_TRUE(UiRecorder::instance().events.isEmpty());

    // The radio dropped the unfinished write when the port closed: the next one starts afresh.
    radio.setFaults({});
    radio.clearLog();
    EXPECT_EQ(writeAll(link, writeBytes(0)), 26u);
    link.ClosePort();
    EXPECT_EQ(radio.memory()[radiosim::memory::RadioType], writeBytes(0)[23]);
}

TEST_F(PtyLink, TheTunerWaitKeepsItsPortAndTakesASecondAnswerNext) {
    radio.setFaults({.answerTwice = 1});
    TunerLink link;
    link.CreatePort();
    link.OpenPort(1);
    link.SendByte(radiosim::WriteCommand);
    ASSERT_TRUE(link.WaitReply());
    link.SendByte(0x33);
    ASSERT_TRUE(link.WaitReply());
    EXPECT_EQ(link.LastReply, radiosim::WriteCommand); // the second answer to the command
    ASSERT_TRUE(link.WaitReply());
    EXPECT_EQ(link.LastReply, 0x33);
    EXPECT_FALSE(link.WaitReply()); // the radio waits for the next byte
    EXPECT_EQ(UiRecorder::instance().events, QStringList{"message:" + TunerLink::ReplyLostText});
    EXPECT_EQ(link.LastReply, 0x33);
    EXPECT_TRUE(link.Open());
}

TEST_F(PtyLink, ALinePausingWithinTheWaitIsWaitedFor) {
    radio.setFaults({.pauseBefore = 2, .pause = std::chrono::milliseconds(40)});
    ProgrammerLink link;
    EXPECT_EQ(writeAll(link, writeBytes(0)), 26u);
    link.ClosePort();
}

TEST_F(PtyLink, AShortReplyEndsTheReadOnTheFirstMissingByte) {
    std::vector<std::uint8_t> memory = radiosim::Radio::blankMemory();
    memory[radiosim::memory::ChannelCount] = 2;
    memory.resize(28 + 2 * 18, 0x77);
    radio.setMemory(memory);
    radio.setFaults({.shortReply = 30});
    ProgrammerLink link;
    link.CreatePort();
    link.OpenPort(1);
    link.SendByte(radiosim::ReadCommand);
    std::vector<std::uint8_t> reply(memory.size(), 0xEE);
    EXPECT_FALSE(link.ReceiveBytes(reply, 100));
    EXPECT_TRUE(std::equal(reply.begin(), reply.begin() + 30, memory.begin()));
    EXPECT_TRUE(std::all_of(reply.begin() + 30, reply.end(), [](std::uint8_t b) { return b == 0xEE; }));
    EXPECT_TRUE(link.Open());

    link.SendByte(radiosim::ReadCommand); // the radio goes on answering
    EXPECT_TRUE(link.ReceiveBytes({reply.data(), 30}, 100));
    link.ClosePort();
}

struct ClosedCase {
    const char* name;
    bool read; // the read's reply, else the write's answers
    std::size_t closeAfter;
};

class LineClosed : public PtyLink, public ::testing::WithParamInterface<ClosedCase> {};

TEST_P(LineClosed, MidExchangeIsACleanErrorAndClosesThePort) {
    const ClosedCase& c = GetParam();
    radio.setMemory(radiosim::Radio::blankMemory());
    radio.setFaults({.closeAfter = c.closeAfter});
    ProgrammerLink link;
    bool lost = false;
    link.onReplyLost = [&] { lost = true; };
    std::size_t done = 0;
    platform::Application::guard([&] {
        link.CreatePort();
        link.OpenPort(1);
        if (c.read) {
            link.SendByte(radiosim::ReadCommand);
            for (; done < 28; ++done) {
                std::uint8_t b = 0;
                if (!link.ReceiveBytes({&b, 1}, 200)) return;
            }
        } else {
            for (std::uint8_t byte : writeBytes(0)) {
                link.SendByte(byte);
                if (!link.WaitReply()) return;
                ++done;
            }
        }
    });
    EXPECT_EQ(done, c.closeAfter);
    EXPECT_FALSE(lost);
    EXPECT_FALSE(link.Open());
    EXPECT_EQ(UiRecorder::instance().messages(),
              QStringList{QStringLiteral("COM1 (%1): receiving failed: the device is gone").arg(radio.path().c_str())});

    // Reopening the vanished device is not tried here: with tests running side by side its terminal number
    // may already belong to another test's radio. A missing device has its own test below.
}

INSTANTIATE_TEST_SUITE_P(Exchanges, LineClosed,
                         ::testing::Values(ClosedCase{"WriteAfter3Answers", false, 3},
                                           ClosedCase{"WriteBeforeAnyAnswer", false, 0},
                                           ClosedCase{"ReadAfter10Bytes", true, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PtyLink, APortThatCannotBeOpenedSaysWhichPortWhichDeviceAndWhy) {
    qputenv("COM2", "/dev/t70k-no-such-tty");
    TunerLink holder;
    holder.CreatePort();
    holder.OpenPort(1);
    const std::pair<int, QString> cases[] = {
        {2, "Cannot open COM2 (/dev/t70k-no-such-tty): no such device"},
        {1, QStringLiteral("Cannot open COM1 (%1): the device is busy: another program holds it")
                .arg(radio.path().c_str())},
    };
    for (const auto& [com, text] : cases) {
        UiRecorder::instance().clear();
        ProgrammerLink link;
        platform::Application::guard([&] {
            link.CreatePort();
            link.OpenPort(com);
        });
        EXPECT_EQ(UiRecorder::instance().messages(), QStringList{text});
        EXPECT_FALSE(link.Open());
    }
    EXPECT_TRUE(holder.Open());
}

} // namespace
