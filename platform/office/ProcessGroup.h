// The office's process group: its spawn, the thread that watches it end, its signals, members and pipes.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <sys/types.h>
#include <vector>

namespace platform::office {

// Sends a signal to a process group (0 only asks whether it has a member).
using GroupSignal = std::function<int(pid_t group, int signal)>;

// The group signal of the system.
int killGroup(pid_t group, int signal);

// A process group has a member that runs: one with a thread that has not ended (a member whose main thread
// ended shows as a zombie; an orphaned zombie may never be reaped here). `probe` sends signal 0 to the group;
// a group with no member at all fails it.
bool groupAlive(pid_t group, const GroupSignal& probe);

// The office's own pipes, which a killed office leaves behind: the sockets the group's processes listen on.
QStringList officePipes(pid_t group);
// Where the office's pipe layer puts the pipe of that name: in /tmp, or in /var/tmp where /tmp is not
// writable.
QString officePipePath(const QString& name);

// The office's process group, named by its launcher's number. That number is ours only while the launcher is
// unreaped or another member lives: the launcher, once ended, is left a zombie until no member runs, the end
// is marked, and only then reaped. Every signal checks the mark under the same lock, so a group whose leader
// we reaped is never signalled again.
class ProcessGroup {
public:
    // Starts `args` as the leader of a group of its own, with the environment given and nothing of ours open
    // to it, and watches it; a program that cannot be started raises platform::Exception.
    static std::shared_ptr<ProcessGroup> spawn(const QStringList& args, std::vector<QByteArray> environment,
                                               GroupSignal send);

    ProcessGroup(pid_t launcher, GroupSignal send) : id_(launcher), send_(std::move(send)) {}

    pid_t id() const { return id_; }

    // Sends the signal while the group is ours. One that ends the group first takes the office's pipes as
    // they are, to remove them once it has ended: once killed, nobody holds them and they cannot be found.
    void signal(int sig);
    // Some member still runs, and the group is ours.
    bool alive();
    // Waits until the end is marked.
    bool waitForEnd(int timeoutMs);
    // Removes these pipes, where they are sockets of ours, once the group has ended, whoever ended it (at
    // once when it has).
    void removePipesAtEnd(const QStringList& pipes);
    // Takes the office's pipes as they are now and removes them once the group has ended.
    void removePipesAtEnd();

private:
    // Runs the work under the lock while the group's number is ours; false once the group has ended.
    bool whileOurs(const std::function<void()>& work);
    // Adds to the pipes removed at the end; under the lock.
    void keepPipes(const QStringList& pipes);
    // Watches the launcher, our child, from a thread of its own, and reaps it once the whole group has gone.
    // Only that child is waited for; the program's other children are left to whoever started them.
    static void watch(const std::shared_ptr<ProcessGroup>& group);
    void reapWhenEnded();

    const pid_t id_;
    const GroupSignal send_;
    std::mutex mutex_;
    std::condition_variable endedChanged_;
    bool ended_ = false;
    QStringList pipes_;
};

} // namespace platform::office
