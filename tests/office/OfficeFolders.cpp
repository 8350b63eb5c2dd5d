/*
 * Builds folders under a base folder, points the environment at them, and looks for the profiles
 * made there. ProfileFolderCases pairs values of XDG_RUNTIME_DIR and TMPDIR with the folder
 * expected to be chosen and, where a path could be misread, the stray place to watch.
 * FolderEnvironment puts a case into the process environment and restores both variables when
 * destroyed, so it must outlive the code that reads them.
 */
#include "OfficeFolders.h"

#include "Processes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace support {

namespace {

// Asks first whether the variable is set, since qgetenv gives an empty value for an unset and an
// empty one alike. Restoring has to tell them apart.
std::optional<QByteArray> variable(const char* name) {
    if (!qEnvironmentVariableIsSet(name)) return std::nullopt;
    return qgetenv(name);
}

void setVariable(const char* name, const std::optional<QByteArray>& value) {
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

QString folder(const QString& path,
               QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) {
    QDir().mkpath(path);
    // Set separately because the mode from mkpath depends on the umask, and a folder that already
    // exists would keep its old one.
    QFile::setPermissions(path, mode);
    return path;
}

} // namespace

std::vector<FolderCase> ProfileFolderCases(const QString& base) {
    const QString temporary = folder(base + "/tmp");
    QFile file(base + "/a file");
    // Opening for writing creates the empty file, which later stands where a runtime folder is
    // expected.
    file.open(QIODevice::WriteOnly);
    // Somebody else's runtime folder, as after sudo -E; without the right to give it away, one we cannot
    // write to.
    const QString theirs = folder(base + "/theirs");
    // Giving a folder away normally takes root rights. When it fails, removing the write
    // permission yields the other case, and notOurs names the one in force.
    const bool givenAway = ::chown(QFile::encodeName(theirs).constData(), 4242, 4242) == 0;
    if (!givenAway) QFile::setPermissions(theirs, QFile::ReadOwner | QFile::ExeOwner);

    std::vector<FolderCase> cases;
    for (const QString name : {"a b", "50%41", "#1", "Протоколы"}) {
        const QString path = folder(base + "/" + name);
        cases.push_back({"temporary folder \"" + name + "\"", std::nullopt, path, path, {}});
    }
    // The office expands "$b" to nothing and drops a "\\" that escapes the next letter.
    const std::pair<QString, QString> misread[] = {{"a$b", "a"}, {"a\\b", "ab"}};
    for (const auto& [name, stray] : misread) {
        const QString path = folder(base + "/" + name);
        cases.push_back({"temporary folder \"" + name + "\"", std::nullopt, path, path, base + "/" + stray});
    }
    const QString runtime = folder(base + "/run");
    const QString notOurs =
        givenAway ? "runtime folder of another user" : "runtime folder we cannot write to";
    cases.push_back({"runtime folder", runtime, temporary, runtime, {}});
    cases.push_back({"runtime folder that is a file", file.fileName(), temporary, temporary, {}});
    cases.push_back({"runtime folder that does not exist", base + "/no-runtime", temporary, temporary, {}});
    cases.push_back({notOurs, theirs, temporary, temporary, {}});
    cases.push_back({"temporary folder that does not exist", std::nullopt, base + "/no-tmp", "/tmp", {}});
    // Relative paths, whose folder exists from the working folder on: the base-directory rules have them
    // passed over.
    const QString relative = QDir::current().relativeFilePath(folder(base + "/relative"));
    const QString runtimeRoot = base + "/relative/t70k-office";
    // fileName drops the leading slash, so the root-level name can be placed under the relative
    // folder.
    const QString temporaryRoot = base + "/relative/" + QFileInfo(RootLevelProfileFolder()).fileName();
    cases.push_back({"relative runtime folder", relative, temporary, temporary, runtimeRoot});
    cases.push_back({"relative temporary folder", std::nullopt, relative, "/tmp", temporaryRoot});
    return cases;
}

FolderEnvironment::FolderEnvironment()
    : runtime_(variable("XDG_RUNTIME_DIR")), temporary_(variable("TMPDIR")) {}

FolderEnvironment::~FolderEnvironment() {
    setVariable("XDG_RUNTIME_DIR", runtime_);
    setVariable("TMPDIR", temporary_);
}

void FolderEnvironment::use(const FolderCase& c) {
    auto encoded = [](const std::optional<QString>& path) -> std::optional<QByteArray> {
        if (!path) return std::nullopt;
        return QFile::encodeName(*path);
    };
    // Both variables are set or unset each time, so nothing of the previous case remains.
    setVariable("XDG_RUNTIME_DIR", encoded(c.runtime));
    setVariable("TMPDIR", encoded(c.temporary));
}

QString RootLevelProfileFolder() {
    return QString("/t70k-office-%1").arg(::getuid());
}

QStringList ProgramProfiles(const QString& parent) {
    QStringList profiles;
    const QDir::Filters real = QDir::Dirs | QDir::NoSymLinks | QDir::Hidden;
    for (const QString& root : QDir(parent).entryList({"t70k-office*"}, real)) {
        const QDir dir(parent + "/" + root);
        // Matches the process id at the start of the name, so profiles of other running processes
        // are left out.
        for (const QString& profile : dir.entryList({QString("%1-*").arg(::getpid())}, real))
            profiles << dir.filePath(profile);
    }
    return profiles;
}

bool OfficeWroteProfile(const QString& profileDir) {
    return WaitUntil([&] {
        QStringList written = QDir(profileDir + "/user").entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        // This file alone does not count as a written profile. A missing user folder lists as
        // empty, so the wait simply goes on.
        written.removeAll("registrymodifications.xcu");
        return !written.isEmpty();
    });
}

} // namespace support
