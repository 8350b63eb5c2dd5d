// What /proc shows of the machine's processes: their numbers, their stat lines, the threads of each that run.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <sys/types.h>
#include <vector>

namespace platform::office {

// The numbered entries of a /proc folder: the processes in /proc, a process's threads in its task folder.
std::vector<pid_t> numberedEntries(const QString& dir);

// The fields of a /proc stat file after the command's name (state, parent, group...); empty once it is gone.
QList<QByteArray> statFields(const QString& path);

// The process's threads that have not ended. A process whose main thread has ended shows as a zombie while
// its other threads run on.
std::vector<pid_t> runningThreads(pid_t pid);

} // namespace platform::office
