// The offices' profile folders: the private root they live in, stale profiles, and each office's seeded one.
#pragma once

#include <QString>
#include <functional>
#include <sys/types.h>

namespace platform::office {

// The folder an environment variable names by an absolute path. A relative one names another folder in each
// working folder; as the base-directory rules have it, it is passed over: empty.
QString environmentFolder(const char* variable);

// A folder held by the descriptor it was opened and verified with, and the path it was found at. What is made
// in it goes through the descriptor, so whatever has been put at that path since is never reached.
class HeldFolder {
public:
    HeldFolder() = default;
    HeldFolder(QString path, int fd) : path_(std::move(path)), fd_(fd) {}
    HeldFolder(HeldFolder&& other) noexcept;
    HeldFolder& operator=(HeldFolder&& other) noexcept;
    ~HeldFolder();

    const QString& path() const { return path_; }
    int fd() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    QString path_;
    int fd_ = -1;
};

// A name for a new profile, unique in this program; a stale profile whose office never ran is told by it.
QString newProfileName();

// Makes the profile `name` for an office about to start, marked ours and seeded so that the office skips its
// first-start work, in a private root of ours (the session's runtime folder, else the temporary folder, else
// /tmp) cleared of stale profiles. `rootChosen`, when set, runs between the root's choice and the making; a
// root removed meanwhile is chosen again. platform::Exception says why when no profile can be made.
HeldFolder newProfile(const QString& name, const std::function<void(const QString& root)>& rootChosen);

// Marks a profile with the process group of the office that runs on it.
void markProfile(const HeldFolder& profile, pid_t group);

// Removes a profile; links inside are removed, never followed.
void removeProfile(const QString& profileDir);

} // namespace platform::office
