// The directory that stands for the Windows directory: scratch and options files live there.
#pragma once

#include <QString>

namespace platform {

// $WINDIR when set, else the per-user data directory; created when missing. No trailing slash.
QString WindowsDirectory();
// A file name inside it, joined with "/".
QString WindowsFile(const QString& name);

} // namespace platform
