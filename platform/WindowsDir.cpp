/*
 * Picks the directory from the environment on each call and makes sure it exists, so even asking
 * for a file's path can create folders or throw EInOutError.
 */
#include "WindowsDir.h"

#include "Exception.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

QString WindowsDirectory() {
    QString dir = qEnvironmentVariable("WINDIR");
    if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/t70k";
    while (dir.size() > 1 && dir.endsWith('/')) dir.chop(1);
    if (!QDir().mkpath(dir)) throw EInOutError("Cannot create directory " + dir);
    return dir;
}

QString WindowsFile(const QString& name) { return WindowsDirectory() + "/" + name; }

} // namespace platform
