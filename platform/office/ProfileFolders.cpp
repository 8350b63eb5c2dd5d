#include "ProfileFolders.h"

#include "platform/Exception.h"
#include "platform/office/ProcessGroup.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform::office {

namespace {

// Marks a profile folder as ours; it holds the office's process group once the office runs.
const char* const ProfileMarker = "owner";

// Opens a folder itself, never what a link of that name points to; -1 when it is no folder.
int openFolder(const QString& path) {
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// A folder fit for profiles: a real folder (no link), the user's own, closed to everybody else.
bool privateFolder(const QString& path) {
    int fd = openFolder(path);
    if (fd < 0) return false;
    struct stat st {};
    bool fit = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
               (st.st_mode & 0777) == 0700;
    ::close(fd);
    return fit;
}

struct RootCandidate {
    QString parent;
    QString name;
    bool mustBeOurs;
};

// Where the root may go, first choice first: the session's runtime folder, the temporary folder, /tmp.
std::vector<RootCandidate> rootCandidates() {
    const QString own = QString("t70k-office-%1").arg(::getuid());
    return {
        {environmentFolder("XDG_RUNTIME_DIR"), "t70k-office", true},
        {environmentFolder("TMPDIR"), own, false},
        {QStringLiteral("/tmp"), own, false},
    };
}

// A folder the profiles' root may go into: a real folder we can write to and, for the session's runtime
// folder, our own (after `sudo -E` it is somebody else's). The empty reason means usable.
QString unusableParent(const QString& parent, bool mustBeOurs) {
    if (parent.isEmpty() || QDir::cleanPath(parent) == "/") return QStringLiteral("not a folder for us");
    const QByteArray path = QFile::encodeName(parent);
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) return systemErrorText(errno);
    if (!S_ISDIR(st.st_mode)) return systemErrorText(ENOTDIR);
    if (mustBeOurs && st.st_uid != ::getuid()) return QStringLiteral("not the user's own");
    if (::access(path.constData(), W_OK | X_OK) != 0) return systemErrorText(errno);
    return {};
}

// Replacement roots this run used; each goes when the program ends, unless a profile of a running office is
// still in it, and is found again by a later run until then.
void removeReplacementsAtExit(const QString& replacement) {
    static auto* replacements = new QStringList;
    if (replacements->contains(replacement)) return;
    if (replacements->isEmpty()) {
        std::atexit([] {
            for (const QString& root : *replacements) {
                removeStaleProfiles(root);
                ::rmdir(QFile::encodeName(root).constData());
            }
        });
    }
    replacements->append(replacement);
}

// Under `parent`, the root named `name` when it is a private folder of ours. Anybody can plant a folder or a
// link of that name in a shared folder: what is not private to us is never used, and a folder of our own
// beside it, made once and found again, takes its place. Empty, with the reason, when neither can be had.
QString profileRootIn(const QString& parent, const QString& name, QString& reason) {
    const QString root = parent + "/" + name;
    ::mkdir(QFile::encodeName(root).constData(), 0700); // an existing one is checked as a new one is
    if (privateFolder(root)) return root;

    QString replacement;
    const QStringList made =
        QDir(parent).entryList({name + "-??????"}, QDir::Dirs | QDir::NoSymLinks | QDir::Hidden, QDir::Name);
    for (const QString& entry : made) {
        if (privateFolder(parent + "/" + entry)) {
            replacement = parent + "/" + entry;
            break;
        }
    }
    if (replacement.isEmpty()) {
        QByteArray path = QFile::encodeName(root + "-XXXXXX");
        if (!::mkdtemp(path.data())) {
            reason = systemErrorText(errno);
            return {};
        }
        replacement = QFile::decodeName(path);
    }
    removeReplacementsAtExit(replacement);
    return replacement;
}

// The marker of a profile folder of ours: a real folder and a real marker file in it, both the user's own;
// nothing when the folder cannot be proved ours.
std::optional<QByteArray> profileMarker(const QString& dir) {
    int folder = openFolder(dir);
    if (folder < 0) return std::nullopt;
    std::optional<QByteArray> marker;
    struct stat st {};
    if (::fstat(folder, &st) == 0 && st.st_uid == ::getuid()) {
        int fd = ::openat(folder, ProfileMarker, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            char text[32];
            ssize_t length = 0;
            if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid())
                length = ::read(fd, text, sizeof text);
            if (length >= 0) marker = QByteArray(text, int(length));
            ::close(fd);
        }
    }
    ::close(folder);
    return marker;
}

void writeMarker(const QString& profileDir, const QByteArray& text) {
    QFile marker(profileDir + "/" + ProfileMarker);
    if (marker.open(QIODevice::WriteOnly)) marker.write(text);
}

QString bootstrapValue(const QString& file, const QString& key) {
    QFile f(QStringLiteral(T70K_OFFICE_PROGRAM "/") + file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QTextStream in(&f);
    while (!in.atEnd()) {
        QString line = in.readLine();
        if (line.startsWith(key + "=")) return line.mid(key.size() + 1).trimmed();
    }
    return {};
}

// A profile that already knows this office version skips the first-start work and its restart.
void seedProfile(const QString& userDir) {
    QString build = bootstrapValue("versionrc", "buildid").toHtmlEscaped();
    QString version = bootstrapValue("bootstraprc", "ProductKey").section(' ', -1).toHtmlEscaped();
    auto item = [](const QString& path, const QString& prop, const QString& value) {
        return QString("<item oor:path=\"%1\"><prop oor:name=\"%2\" "
                       "oor:op=\"fuse\"><value>%3</value></prop></item>\n")
            .arg(path, prop, value);
    };
    QString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
                  "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                  "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n";
    if (!build.isEmpty()) xml += item("/org.openoffice.Setup/Office", "LastCompatibilityCheckID", build);
    if (!version.isEmpty()) xml += item("/org.openoffice.Setup/Product", "ooSetupLastVersion", version);
    xml += item("/org.openoffice.Office.Common/Misc", "FirstRun", "false");
    xml += item("/org.openoffice.Office.Common/Misc", "ShowTipOfTheDay", "false");
    xml += "</oor:items>\n";
    QFile file(userDir + "/registrymodifications.xcu");
    if (file.open(QIODevice::WriteOnly)) file.write(xml.toUtf8());
}

} // namespace

QString environmentFolder(const char* variable) {
    const QString folder = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(folder) ? folder : QString();
}

QString profileRoot() {
    QStringList seen, tried;
    for (const RootCandidate& c : rootCandidates()) {
        const QString parent = QDir::cleanPath(c.parent);
        if (c.parent.isEmpty() || seen.contains(parent)) continue;
        seen << parent;
        QString reason = unusableParent(parent, c.mustBeOurs);
        if (reason.isEmpty()) {
            QString root = profileRootIn(parent, c.name, reason);
            if (!root.isEmpty()) return root;
        }
        tried << parent + " (" + reason + ")";
    }
    throw Exception(
        QString("No private folder for the office profiles can be made in %1").arg(tried.join(", ")));
}

void removeStaleProfiles(const QString& root) {
    const QStringList names = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& name : names) {
        QString dir = root + "/" + name;
        std::optional<QByteArray> marker = profileMarker(dir);
        if (!marker) continue;
        bool stale = false;
        if (pid_t group = marker->trimmed().toInt(); group > 0) {
            stale = !groupAlive(group, killGroup);
        } else {
            // Its office was not started yet, or its starter died before it could.
            pid_t starter = name.section('-', 0, 0).toInt();
            stale = starter > 0 && starter != ::getpid() && ::kill(starter, 0) != 0 && errno == ESRCH;
        }
        if (stale) removeProfile(dir);
    }
}

QString newProfileName() {
    static std::atomic<int> counter{0};
    return QString("%1-%2").arg(::getpid()).arg(++counter);
}

QString makeProfile(const QString& root, const QString& name) {
    const QString dir = root + "/" + name;
    QDir().mkpath(dir + "/user");
    writeMarker(dir, {});
    seedProfile(dir + "/user");
    return dir;
}

void markProfile(const QString& profileDir, pid_t group) {
    writeMarker(profileDir, QByteArray::number(group));
}

void removeProfile(const QString& profileDir) {
    QDir(profileDir).removeRecursively();
}

} // namespace platform::office
