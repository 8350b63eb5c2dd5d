/*
 * Answers questions about processes from /proc, read afresh for each call with nothing kept in
 * between. Queries by group, parent or command line walk one list of entries, while those about a
 * single process read its own folder. The list is built entry by entry, so processes may start or
 * end during the walk.
 */
#include "Processes.h"

#include "platform/office/ProcessTable.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace support {

namespace {

using platform::office::statFields;

struct ProcessEntry {
    pid_t pid = 0;
    QByteArray state; // R, S, Z...
    pid_t parent = 0;
    pid_t group = 0;
    QByteArray commandLine; // arguments joined by NUL
};

std::vector<ProcessEntry> processes() {
    std::vector<ProcessEntry> all;
    const QStringList entries = QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool isPid = false;
        pid_t pid = entry.toInt(&isPid);
        if (!isPid) continue;
        const QList<QByteArray> fields = statFields("/proc/" + entry + "/stat");
        // A process can end between the listing and this read; fewer than three fields would put
        // the indexes below out of range.
        if (fields.size() < 3) continue;
        QFile cmdline("/proc/" + entry + "/cmdline");
        QByteArray command = cmdline.open(QIODevice::ReadOnly) ? cmdline.readAll() : QByteArray();
        all.push_back({pid, fields[0], pid_t(fields[1].toInt()), pid_t(fields[2].toInt()), command});
    }
    return all;
}

} // namespace

bool WaitUntil(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        // Checked only after a failed test, so the condition is tried at least once, and a slow
        // one can overrun the bound.
        if (waited.elapsed() > EndBoundMs) return false;
        QThread::msleep(10);
    }
    return true;
}

int LiveProcessesMentioning(const QString& text) {
    // Matches within one argument: text with a blank does not match two arguments, which a NUL
    // separates.
    const QByteArray wanted = text.toLocal8Bit();
    int count = 0;
    for (const ProcessEntry& p : processes())
        count += p.commandLine.contains(wanted) && Runs(p.pid) ? 1 : 0;
    return count;
}

bool Runs(pid_t pid) {
    const QString tasks = QString("/proc/%1/task").arg(pid);
    // A process that is gone has no task folder, so the loop is skipped and the answer is false.
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QList<QByteArray> fields = statFields(tasks + "/" + task + "/stat");
        // One live thread is enough: main thread "Z" and another "S" gives true.
        if (!fields.isEmpty() && fields[0] != "Z" && fields[0] != "X") return true;
    }
    return false;
}

QByteArray StateOf(pid_t pid) {
    const QList<QByteArray> fields = statFields(QString("/proc/%1/stat").arg(pid));
    return fields.isEmpty() ? QByteArray() : fields[0];
}

int ProcessesInGroup(pid_t group) {
    int count = 0;
    for (const ProcessEntry& p : processes())
        count += p.group == group ? 1 : 0;
    return count;
}

std::vector<pid_t> ZombieChildren() {
    std::vector<pid_t> zombies;
    for (const ProcessEntry& p : processes()) {
        if (p.parent == ::getpid() && p.state == "Z") zombies.push_back(p.pid);
    }
    return zombies;
}

pid_t EndedProcess() {
    char name[] = "true";
    char* argv[] = {name, nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, name, nullptr, nullptr, argv, environ) != 0) return 0;
    ::waitpid(pid, nullptr, 0);
    // Once reaped, the child no longer holds its number, as a zombie would; the system may hand it
    // out again later.
    return pid;
}

} // namespace support
