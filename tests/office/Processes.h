// What runs on the machine, read from /proc: for tests that check no office and no zombie is left behind.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <sys/types.h>
#include <vector>

namespace support {

// How long an office and its launcher may take to end, even on a loaded machine.
constexpr int EndBoundMs = 30000;
// Polls until `done` holds, at most EndBoundMs; false when it never did.
bool WaitUntil(const std::function<bool()>& done);

// Processes that have not ended (zombies do not count) whose command line holds the text.
int LiveProcessesMentioning(const QString& text);
// The process has a thread that has not ended: one whose main thread ended shows as a zombie and runs on.
bool Runs(pid_t pid);
// The state of the process's main thread as /proc shows it (R, S, Z...); empty once it is gone.
QByteArray StateOf(pid_t pid);
// Processes of the group, zombies too: while one is left, its number cannot go to another process.
int ProcessesInGroup(pid_t group);
// This program's children that have ended but were not reaped.
std::vector<pid_t> ZombieChildren();
// A process number that no process holds now.
pid_t EndedProcess();

} // namespace support
