/*
 * Starts a program as the leader of a new process group and follows that group until no member has
 * a running thread. Spawning hands the new object to a detached thread, which waits for the
 * launcher to end, polls the rest of the group, marks the end, removes the kept pipe sockets and
 * reaps the launcher. One mutex guards the end mark and the pipe list, and signals are sent under
 * it too, so sending and marking cannot overlap. Liveness and pipes are both worked out from
 * /proc.
 */
#include "ProcessGroup.h"

#include "platform/Exception.h"
#include "platform/office/ProcessTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace platform::office {

namespace {

struct GroupMember {
    pid_t pid;
    // Empty for a zombie, which is still listed as a member.
    std::vector<pid_t> running; // its threads that have not ended
};

// The processes of a group as /proc lists them, zombies too.
std::vector<GroupMember> groupMembers(pid_t group) {
    std::vector<GroupMember> members;
    for (pid_t pid : numberedEntries("/proc")) {
        const QList<QByteArray> fields = statFields(QString("/proc/%1/stat").arg(pid));
        // The fields start after the command's name, so index 2 is the process group. A process
        // that ended since the listing gives no fields and is skipped.
        if (fields.size() >= 3 && fields[2].toInt() == group) members.push_back({pid, runningThreads(pid)});
    }
    return members;
}

bool anyMemberRuns(pid_t group) {
    const std::vector<GroupMember> members = groupMembers(group);
    return std::any_of(members.begin(), members.end(),
                       [](const GroupMember& m) { return !m.running.empty(); });
}

// The list points into `texts`, which must stay alive and unchanged while it is used; the closing
// null is how exec finds the end.
std::vector<char*> pointers(std::vector<QByteArray>& texts) {
    std::vector<char*> list;
    for (QByteArray& t : texts)
        list.push_back(t.data());
    list.push_back(nullptr);
    return list;
}

pid_t spawnGroup(const QStringList& args, std::vector<QByteArray>& environment) {
    std::vector<QByteArray> bytes;
    for (const QString& a : args)
        bytes.push_back(a.toLocal8Bit());
    std::vector<char*> argv = pointers(bytes);
    std::vector<char*> envp = pointers(environment);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    // Nothing our own parent left open to us reaches the office.
    posix_spawn_file_actions_addclosefrom_np(&files, 3);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // An ignored signal and a blocked mask both survive exec, so the child gets an empty mask and
    // the default SIGPIPE whatever this program has set.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    // Group 0 makes the child the leader of a new group, so the returned pid is also the group's
    // number.
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &files, &attr, argv.data(), envp.data());
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&files);
    // posix_spawn returns the error number itself, so errno is not consulted.
    if (rc != 0) {
        throw Exception(QString("LibreOffice could not be started: %1").arg(systemErrorText(rc)));
    }
    return pid;
}

// How the office's pipe layer begins the names of the pipes it makes for us.
QByteArray pipePrefix() {
    return "OSL_PIPE_" + QByteArray::number(::getuid()) + "_";
}

void removeOurSockets(const QStringList& paths) {
    for (const QString& path : paths) {
        const QByteArray name = QFile::encodeName(path);
        struct stat st {};
        // lstat looks at the entry itself, so a link, an ordinary file or another user's socket at
        // that path stays.
        if (::lstat(name.constData(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::getuid())
            ::unlink(name.constData());
    }
}

} // namespace

int killGroup(pid_t group, int signal) {
    // A negative number addresses the whole group instead of one process.
    return ::kill(-group, signal);
}

bool groupAlive(pid_t group, const GroupSignal& probe) {
    // Only ESRCH proves the group empty; after another failure, or when only zombies answer the
    // probe, the scan of /proc decides.
    if (probe(group, 0) != 0 && errno == ESRCH) return false;
    // A scan lists /proc before it reads each process: a child forked after the listing is missed when its
    // parent ends before its turn. That child is listed by a second scan.
    return anyMemberRuns(group) || anyMemberRuns(group);
}

QStringList officePipes(pid_t group) {
    const QByteArray prefix = pipePrefix();
    std::map<QByteArray, QString> byInode;
    QFile table("/proc/net/unix");
    if (table.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : table.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' '); // ... Inode Path
            // Splitting gives the inode at index 6 and the path at index 7; a socket without a
            // path has fewer fields and is passed over.
            if (fields.size() >= 8 && fields[7].startsWith('/') &&
                QFileInfo(QFile::decodeName(fields[7])).fileName().toUtf8().startsWith(prefix))
                byInode[fields[6]] = QFile::decodeName(fields[7]);
        }
    }
    QStringList pipes;
    for (const GroupMember& member : groupMembers(group)) {
        // A process's descriptors are seen only through a thread that runs.
        if (member.running.empty()) continue;
        const QString fds = QString("/proc/%1/task/%2/fd").arg(member.pid).arg(member.running.front());
        for (const QString& fd : QDir(fds).entryList(QDir::System | QDir::NoDotAndDotDot)) {
            char target[64];
            const ssize_t length =
                ::readlink(QFile::encodeName(fds + "/" + fd).constData(), target, sizeof target - 1);
            const QByteArray link(target, int(std::max<ssize_t>(length, 0)));
            if (!link.startsWith("socket:[") || !link.endsWith(']')) continue;
            // Cuts the inode out of the link: "socket:[12345]" has 14 characters, so 5 are taken
            // from position 8, giving "12345".
            auto found = byInode.find(link.mid(8, link.size() - 9));
            if (found != byInode.end() && !pipes.contains(found->second)) pipes << found->second;
        }
    }
    return pipes;
}

QString officePipePath(const QString& name) {
    const char* folder = ::access("/tmp", W_OK) == 0 ? "/tmp" : "/var/tmp";
    return QString(folder) + "/" + QString::fromLatin1(pipePrefix()) + name;
}

std::shared_ptr<ProcessGroup> ProcessGroup::spawn(const QStringList& args,
                                                  std::vector<QByteArray> environment, GroupSignal send) {
    auto group = std::make_shared<ProcessGroup>(spawnGroup(args, environment), std::move(send));
    watch(group);
    return group;
}

void ProcessGroup::signal(int sig) {
    whileOurs([&] {
        if (sig == SIGKILL || sig == SIGTERM) keepPipes(officePipes(id_));
        send_(id_, sig);
    });
}

void ProcessGroup::keepPipes(const QStringList& pipes) {
    for (const QString& pipe : pipes)
        if (!pipes_.contains(pipe)) pipes_ << pipe;
}

// The mutex is not recursive, so `work` must not call back into a method that locks it.
bool ProcessGroup::whileOurs(const std::function<void()>& work) {
    std::lock_guard lock(mutex_);
    if (ended_) return false;
    work();
    return true;
}

bool ProcessGroup::alive() {
    std::lock_guard lock(mutex_);
    return !ended_ && groupAlive(id_, send_);
}

bool ProcessGroup::waitForEnd(int timeoutMs) {
    std::unique_lock lock(mutex_);
    // Returns at once when the end is already marked, and false when the time runs out first.
    return endedChanged_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return ended_; });
}

void ProcessGroup::removePipesAtEnd(const QStringList& pipes) {
    // The check and the keeping share one lock: either the list is extended before the watcher
    // reads it, or the end is already marked and the caller removes the sockets itself.
    if (!whileOurs([&] { keepPipes(pipes); })) removeOurSockets(pipes);
}

void ProcessGroup::removePipesAtEnd() {
    whileOurs([&] { keepPipes(officePipes(id_)); });
}

void ProcessGroup::watch(const std::shared_ptr<ProcessGroup>& group) {
    // The thread's copy of the pointer keeps the object alive until the end is marked, even when
    // every other owner has let go.
    std::thread([group] { group->reapWhenEnded(); }).detach();
}

void ProcessGroup::reapWhenEnded() {
    siginfo_t info{};
    int rc = 0;
    // WNOWAIT leaves the ended launcher a zombie, which keeps its number from being reused while
    // other members may still run.
    while ((rc = ::waitid(P_PID, id_t(id_), &info, WEXITED | WNOWAIT)) < 0 && errno == EINTR) {
    }
    // Without a launcher to wait for (somebody else reaped it) its number is no longer known to be ours.
    bool lost = rc < 0;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (lost || !groupAlive(id_, send_)) {
                // Marked before waitpid frees the number; the other way round, a signal could
                // reach a stranger's group.
                ended_ = true;
                // Before the reap, so that a reaped launcher means its pipes have gone.
                removeOurSockets(pipes_);
                if (!lost) {
                    while (::waitpid(id_, nullptr, 0) < 0 && errno == EINTR) {
                    }
                }
                endedChanged_.notify_all();
                return;
            }
        }
        // The lock is free during the pause, so signals and liveness checks get their turn.
        // Polling is needed because waitid covered the launcher alone.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace platform::office
