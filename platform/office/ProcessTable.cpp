/*
 * Reads process and thread states from /proc as text; an entry that vanishes between listing and
 * reading yields no fields and counts as ended.
 */
#include "ProcessTable.h"

#include <QDir>
#include <QFile>

namespace platform::office {

std::vector<pid_t> numberedEntries(const QString& dir) {
    std::vector<pid_t> numbers;
    for (const QString& entry : QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const pid_t n = entry.toInt(&isNumber);
        if (isNumber) numbers.push_back(n);
    }
    return numbers;
}

QList<QByteArray> statFields(const QString& path) {
    QFile stat(path);
    if (!stat.open(QIODevice::ReadOnly)) return {};
    const QByteArray line = stat.readAll();
    // The command's name may hold blanks and parentheses of its own.
    const int close = line.lastIndexOf(')');
    // Skips the last parenthesis and the blank after it: "7 (a) b) S 1 7" gives "S", "1", "7".
    return close < 0 ? QList<QByteArray>() : line.mid(close + 2).split(' ');
}

std::vector<pid_t> runningThreads(pid_t pid) {
    const QString tasks = QString("/proc/%1/task").arg(pid);
    std::vector<pid_t> running;
    for (pid_t task : numberedEntries(tasks)) {
        const QList<QByteArray> fields = statFields(QString("%1/%2/stat").arg(tasks).arg(task));
        // Z is a zombie and X a dead thread; any other state, sleeping or stopped included, counts
        // as running.
        if (!fields.isEmpty() && fields[0] != "Z" && fields[0] != "X") running.push_back(task);
    }
    return running;
}

} // namespace platform::office
