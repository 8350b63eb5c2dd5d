// The offices' profile folders: the private root they live in, stale profiles, and each office's seeded one.
#pragma once

#include <QString>
#include <sys/types.h>

namespace platform::office {

// The folder an environment variable names by an absolute path. A relative one names another folder in each
// working folder; as the base-directory rules have it, it is passed over: empty.
QString environmentFolder(const char* variable);

// A private folder of ours for the profiles, in the session's runtime folder, else in the temporary folder,
// else in /tmp; platform::Exception says which were tried when none can be had.
QString profileRoot();

// Removes the profiles under `root` of offices that have ended, left by this or an earlier run. What is not
// proved ours stays.
void removeStaleProfiles(const QString& root);

// A name for a new profile, unique in this program; a stale profile whose office never ran is told by it.
QString newProfileName();

// Makes the profile `name` under `root` for an office about to start: marked ours and seeded so that the
// office skips its first-start work. Gives the profile's folder.
QString makeProfile(const QString& root, const QString& name);

// Marks a profile with the process group of the office that runs on it.
void markProfile(const QString& profileDir, pid_t group);

// Removes a profile; links inside are removed, never followed.
void removeProfile(const QString& profileDir);

} // namespace platform::office
