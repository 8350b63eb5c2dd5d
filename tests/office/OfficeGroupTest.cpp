// The office's process group is signalled only while its number is ours: while its leader, the launcher, is
// not reaped. It runs while a thread of a member does, and once killed it leaves no pipe. Real offices and
// launchers that stand in for one; every signal the layer sends is recorded with whether the launcher was
// still unreaped at that moment.
#include "Processes.h"

#include "platform/Exception.h"
#include "platform/office/OfficeProcess.h"
#include "platform/office/ProcessGroup.h"
#include "support/QtPrint.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using platform::office::OfficeProcess;

struct Sent {
    pid_t group;
    int signal;
    bool leaderUnreaped;
};

// Shared with the offices' own threads, which may still probe after a test has ended.
struct SignalLog {
    std::mutex mutex;
    std::vector<Sent> sent;

    std::vector<Sent> all() {
        std::lock_guard lock(mutex);
        return sent;
    }
    void clear() {
        std::lock_guard lock(mutex);
        sent.clear();
    }
};

// Our child, running or a zombie: not reaped yet.
bool unreapedChild(pid_t pid) {
    siginfo_t info{};
    return ::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0;
}

// Our child, ended and not reaped.
bool zombieChild(pid_t pid) {
    siginfo_t info{};
    return ::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

bool processLives(pid_t pid) {
    return ::kill(pid, 0) == 0;
}

// A process in a session of its own that holds the given number, as an unrelated program may once the
// number is free; 0 where this machine does not let us choose the next number.
pid_t takeNumber(pid_t wanted) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int last = ::open("/proc/sys/kernel/ns_last_pid", O_WRONLY | O_CLOEXEC);
        const QByteArray number = QByteArray::number(wanted - 1);
        const bool set =
            last >= 0 && ::write(last, number.constData(), size_t(number.size())) == number.size();
        if (last >= 0) ::close(last);
        if (!set) return 0;
        char sleep[] = "/bin/sleep", seconds[] = "600";
        char* argv[] = {sleep, seconds, nullptr};
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
        pid_t pid = 0;
        int rc = ::posix_spawn(&pid, sleep, nullptr, &attr, argv, environ);
        posix_spawnattr_destroy(&attr);
        if (rc != 0) return 0;
        if (pid == wanted) return pid;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    return 0;
}

// What a start said when it failed; empty when it succeeded.
QString startError() {
    try {
        OfficeProcess::start(true);
    } catch (const platform::Exception& e) {
        return e.message();
    }
    return QString();
}

struct OfficeGroup : ::testing::Test {
    void SetUp() override {
        platform::office::launchOptions() = {};
        platform::office::launchOptions().signalGroup = [log = log](pid_t group, int signal) {
            {
                std::lock_guard lock(log->mutex);
                log->sent.push_back({group, signal, unreapedChild(group)});
            }
            return ::kill(-group, signal);
        };
    }

    void TearDown() override {
        platform::office::terminateStartedOffices();
        for (const Sent& s : log->all())
            EXPECT_TRUE(s.leaderUnreaped) << "signal " << s.signal << " to group " << s.group;
        platform::office::launchOptions() = {};
    }

    // A launcher that stands in for the office's: a shell script run as the office program.
    void launcher(const QByteArray& script) {
        QFile file(dir.filePath("soffice"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("#!/bin/sh\ncd " + QFile::encodeName(dir.path()) + "\n" + script + "\n");
        file.close();
        file.setPermissions(file.permissions() | QFile::ExeOwner);
        platform::office::launchOptions().program = file.fileName();
    }

    QByteArray textIn(const QString& name) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    pid_t numberIn(const QString& name) { return pid_t(textIn(name).trimmed().toInt()); }

    std::shared_ptr<SignalLog> log = std::make_shared<SignalLog>();
    QTemporaryDir dir;
};

// An office that dies on its own, its launcher then reaped: its number may go to any program, which no later
// end of ours may reach.
TEST_F(OfficeGroup, AnOfficeKilledFromOutsideIsNeverSignalledAgain) {
    auto office = OfficeProcess::start(true);
    office->call([&] { office->desktop(); });
    const pid_t group = office->processGroup();
    ASSERT_EQ(::kill(-group, SIGKILL), 0);
    ASSERT_TRUE(support::WaitUntil([&] { return !unreapedChild(group); }));
    log->clear();

    // The number is free once the system has also reaped the office's orphans, which stay in its group.
    const pid_t taker =
        support::WaitUntil([&] { return support::ProcessesInGroup(group) == 0; }) ? takeNumber(group) : 0;
    EXPECT_FALSE(office->alive());
    office->terminate();
    office->end();
    EXPECT_FALSE(office->alive());
    EXPECT_TRUE(log->all().empty());
    if (taker != 0) {
        EXPECT_TRUE(processLives(taker));
        int status = 0;
        EXPECT_EQ(::waitpid(taker, &status, WNOHANG), 0)
            << "the process that took the number ended: " << status;
        ::kill(taker, SIGKILL);
        ::waitpid(taker, nullptr, 0);
    }
}

// The launcher may go first: it stays a zombie, holding the number, as long as a member of its group runs,
// and is reaped once none is left.
TEST_F(OfficeGroup, ALauncherThatEndsFirstIsReapedOnlyOnceItsGroupHasGone) {
    launcher("sleep 600 &\necho $! > member\necho $$ > launcher\nexit 0");
    platform::office::launchOptions().startTimeoutMs = 10 * support::EndBoundMs;
    auto started = std::async(std::launch::async, [] { return startError(); });
    ASSERT_TRUE(support::WaitUntil([&] { return numberIn("launcher") != 0 && numberIn("member") != 0; }));
    const pid_t launched = numberIn("launcher"), member = numberIn("member");
    ASSERT_TRUE(support::WaitUntil([&] { return zombieChild(launched); }));
    EXPECT_TRUE(processLives(member));
    EXPECT_TRUE(zombieChild(launched));

    ::kill(member, SIGKILL);
    EXPECT_EQ(started.get(), "LibreOffice ended before it answered (" + dir.filePath("soffice") + ")");
    EXPECT_TRUE(support::WaitUntil([&] { return !unreapedChild(launched); }));
}

// A start-up time-out that a stand-in outlasts by far, whatever the machine's load: it is ready long before.
constexpr int StartTimeOutMs = 10000;
const char* const TimedOut = "LibreOffice did not answer within 10 s";

// A member whose main thread has ended shows as a zombie while its other thread runs on: it still counts, and
// its launcher, gone first, stays unreaped for it.
TEST_F(OfficeGroup, AMemberWhoseMainThreadEndedStillRuns) {
    launcher(T70K_OFFICE_STANDIN " main-thread-ends &\necho $! > member\necho $$ > launcher\nexit 0");
    platform::office::launchOptions().startTimeoutMs = 10 * support::EndBoundMs;
    auto started = std::async(std::launch::async, [] { return startError(); });
    ASSERT_TRUE(support::WaitUntil([&] { return numberIn("launcher") != 0 && numberIn("member") != 0; }));
    const pid_t launched = numberIn("launcher"), member = numberIn("member");
    ASSERT_TRUE(support::WaitUntil([&] {
        return support::StateOf(member) == "Z" && (zombieChild(launched) || !unreapedChild(launched));
    }));
    ASSERT_TRUE(support::Runs(member));
    EXPECT_TRUE(platform::office::groupAlive(launched, platform::office::killGroup));
    EXPECT_TRUE(zombieChild(launched));
    EXPECT_EQ(started.wait_for(std::chrono::seconds(0)), std::future_status::timeout);

    ::kill(member, SIGKILL);
    EXPECT_EQ(started.get(), "LibreOffice ended before it answered (" + dir.filePath("soffice") + ")");
    EXPECT_TRUE(support::WaitUntil([&] { return !unreapedChild(launched); }));
}

// Such a member goes with its group when the office does not answer in time.
TEST_F(OfficeGroup, AMemberWhoseMainThreadEndedGoesWithItsGroupAtTheStartTimeOut) {
    launcher(T70K_OFFICE_STANDIN " main-thread-ends &\necho $! > member\necho $$ > launcher\nexit 0");
    platform::office::launchOptions().startTimeoutMs = StartTimeOutMs;
    EXPECT_EQ(startError(), TimedOut);
    const pid_t launched = numberIn("launcher"), member = numberIn("member");
    ASSERT_NE(member, 0);
    const std::vector<Sent> sent = log->all();
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [&](const Sent& s) {
        return s.group == launched && s.signal == SIGKILL && s.leaderUnreaped;
    }));
    EXPECT_TRUE(support::WaitUntil([&] { return !unreapedChild(launched); }));
    EXPECT_FALSE(support::Runs(member));
    EXPECT_EQ(support::ZombieChildren(), std::vector<pid_t>{});
}

struct PipeCase {
    const char* name;
    QByteArray standIn;
    // Pipes the stand-in listens on besides the one it accepts us on.
    QByteArray otherPipes;
    // Its group is killed from outside once it listens, while the start waits; else the start times out.
    bool killedFromOutside;
    QString error;
};

void PrintTo(const PipeCase& c, std::ostream* os) {
    *os << c.name;
}

const PipeCase PipeCases[] = {
    {"StartTimesOut", "listen", " other-$$", false, TimedOut},
    {"KilledAfterStart", "listen", "", true, "LibreOffice ended before it answered (%1)"},
    // Its pipes are found through the thread that runs on.
    {"StartTimesOutWithTheMainThreadEnded", "listen-main-thread-ends", " other-$$", false, TimedOut},
};

struct OfficeGroupPipes : OfficeGroup, ::testing::WithParamInterface<PipeCase> {};

// An office that never answered leaves no pipe behind, whoever killed it.
TEST_P(OfficeGroupPipes, AnOfficeThatNeverAnsweredLeavesNoPipe) {
    const PipeCase& c = GetParam();
    launcher("echo $$ > launcher\nexec " T70K_OFFICE_STANDIN " " + c.standIn + " \"$@\"" + c.otherPipes +
             " > pipes");
    platform::office::launchOptions().startTimeoutMs =
        c.killedFromOutside ? 10 * support::EndBoundMs : StartTimeOutMs;
    auto started = std::async(std::launch::async, [] { return startError(); });
    if (c.killedFromOutside) {
        ASSERT_TRUE(support::WaitUntil([&] { return textIn("pipes").endsWith("listening\n"); }));
        ASSERT_EQ(::kill(-numberIn("launcher"), SIGKILL), 0);
    }
    EXPECT_EQ(started.get(), c.error.arg(dir.filePath("soffice")));
    const pid_t launched = numberIn("launcher");
    ASSERT_TRUE(support::WaitUntil([&] { return !unreapedChild(launched); }));
    ASSERT_TRUE(textIn("pipes").endsWith("listening\n")) << "the stand-in was killed before it listened";

    // The stand-in names each pipe before it binds it.
    QStringList pipes = QString::fromLocal8Bit(textIn("pipes")).split('\n', Qt::SkipEmptyParts);
    pipes.removeAll("listening");
    EXPECT_FALSE(pipes.isEmpty());
    for (const QString& pipe : pipes)
        EXPECT_FALSE(QFileInfo::exists(pipe)) << pipe.toStdString();
    EXPECT_EQ(support::ProcessesInGroup(launched), 0);
    EXPECT_EQ(support::ZombieChildren(), std::vector<pid_t>{});
}

INSTANTIATE_TEST_SUITE_P(Ends, OfficeGroupPipes, ::testing::ValuesIn(PipeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A descriptor the program holds without close-on-exec, as one from its own parent, does not reach the
// office.
TEST_F(OfficeGroup, TheOfficeInheritsNoDescriptorOfOurs) {
    const int inherited = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(inherited, 3);
    launcher("if [ -e /proc/$$/fd/" + QByteArray::number(inherited) +
             " ]; then echo open > fd; else echo closed > fd; fi\nexit 3");
    EXPECT_THROW(OfficeProcess::start(true), platform::Exception);
    QFile fd(dir.filePath("fd"));
    ASSERT_TRUE(fd.open(QIODevice::ReadOnly));
    EXPECT_EQ(fd.readAll().trimmed(), "closed");
    ::close(inherited);
}

} // namespace
