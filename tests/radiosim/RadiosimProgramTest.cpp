// The radiosim program as a person uses it: it prints its terminal, and a program talks to it there.
#include "radiolink/LinkPort.h"

#include <QProcess>
#include <gtest/gtest.h>

TEST(RadiosimProgram, PrintsItsTerminalAndAnswersAWriteThere) {
    QProcess radiosim;
    radiosim.start(QStringLiteral(RADIOSIM_PROGRAM), {});
    ASSERT_TRUE(radiosim.waitForStarted());
    ASSERT_TRUE(radiosim.waitForReadyRead(10000));
    const QString path = QString::fromLocal8Bit(radiosim.readLine()).trimmed();
    EXPECT_TRUE(path.startsWith("/dev/pts/")) << path.toStdString();
    qputenv("COM2", path.toLocal8Bit());

    radiolink::ProgrammerLink link;
    link.CreatePort();
    link.OpenPort(2);
    const std::uint8_t header[26] = {0x14, 1, 2, 0}; // no channels
    for (std::uint8_t byte : header) {
        link.SendByte(byte);
        ASSERT_TRUE(link.WaitReply());
    }
    link.ClosePort();

    radiosim.terminate();
    EXPECT_TRUE(radiosim.waitForFinished(10000));
    EXPECT_EQ(radiosim.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(radiosim.exitCode(), 0);
}
