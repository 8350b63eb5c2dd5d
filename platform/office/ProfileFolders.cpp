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
#include <utility>
#include <vector>

namespace platform::office {

namespace {

// Marks a profile folder as ours; it holds the office's process group once the office runs.
const char* const ProfileMarker = "owner";
// A root removed this often while a profile was to be made in it is given up.
constexpr int RootChoices = 3;

// Opens the folder `name` in `folder` itself, never what a link of that name points to; -1 when it is no
// folder.
int openFolderIn(int folder, const QString& name) {
    return ::openat(folder, QFile::encodeName(name).constData(),
                    O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

int openFolder(const QString& path) {
    return openFolderIn(AT_FDCWD, path);
}

// The opened folder `fd` when it is fit for profiles: the user's own, closed to everybody else. Else it is
// closed and -1 given.
int keepIfPrivate(int fd) {
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
        (st.st_mode & 0777) == 0700)
        return fd;
    ::close(fd);
    errno = EPERM;
    return -1;
}

// The folder at `path` when it is a real folder (no link) fit for profiles; empty otherwise.
HeldFolder privateFolder(const QString& path) {
    return {path, keepIfPrivate(openFolder(path))};
}

// Makes the folder `name` in `folder`, or takes the one there, private to us; empty with errno set when
// neither can be had.
HeldFolder privateFolderIn(const HeldFolder& folder, const QString& name) {
    if (::mkdirat(folder.fd(), QFile::encodeName(name).constData(), 0700) != 0 && errno != EEXIST) return {};
    return {folder.path() + "/" + name, keepIfPrivate(openFolderIn(folder.fd(), name))};
}

// Writes the file `name` in `folder`, ours alone; a link of that name is never followed.
void writeFileIn(const HeldFolder& folder, const char* name, const QByteArray& text) {
    int fd = ::openat(folder.fd(), name, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return;
    for (qsizetype done = 0; done < text.size();) {
        ssize_t written = ::write(fd, text.constData() + done, size_t(text.size() - done));
        if (written <= 0) break;
        done += written;
    }
    ::close(fd);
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

// Removes the profiles under `root` of offices that have ended, left by this or an earlier run. What is not
// proved ours stays.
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
HeldFolder profileRootIn(const QString& parent, const QString& name, QString& reason) {
    const QString root = parent + "/" + name;
    ::mkdir(QFile::encodeName(root).constData(), 0700); // an existing one is checked as a new one is
    if (HeldFolder own = privateFolder(root)) return own;

    HeldFolder replacement;
    const QStringList made =
        QDir(parent).entryList({name + "-??????"}, QDir::Dirs | QDir::NoSymLinks | QDir::Hidden, QDir::Name);
    for (const QString& entry : made) {
        replacement = privateFolder(parent + "/" + entry);
        if (replacement) break;
    }
    if (!replacement) {
        QByteArray path = QFile::encodeName(root + "-XXXXXX");
        replacement = ::mkdtemp(path.data()) ? privateFolder(QFile::decodeName(path)) : HeldFolder();
        if (!replacement) {
            reason = systemErrorText(errno);
            return {};
        }
    }
    removeReplacementsAtExit(replacement.path());
    return replacement;
}

// A private folder of ours for the profiles, in the session's runtime folder, else in the temporary folder,
// else in /tmp; platform::Exception says which were tried when none can be had.
HeldFolder profileRoot() {
    QStringList seen, tried;
    for (const RootCandidate& c : rootCandidates()) {
        const QString parent = QDir::cleanPath(c.parent);
        if (c.parent.isEmpty() || seen.contains(parent)) continue;
        seen << parent;
        QString reason = unusableParent(parent, c.mustBeOurs);
        if (reason.isEmpty()) {
            if (HeldFolder root = profileRootIn(parent, c.name, reason)) return root;
        }
        tried << parent + " (" + reason + ")";
    }
    throw Exception(
        QString("No private folder for the office profiles can be made in %1").arg(tried.join(", ")));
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
void seedProfile(const HeldFolder& user) {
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
    writeFileIn(user, "registrymodifications.xcu", xml.toUtf8());
}

// Makes the profile `name` in `root`, its folders private to us, all through the root's descriptor: a root
// removed since it was verified (and perhaps made again by somebody else, or a link put in its place) is
// never reached. Empty when the root has been removed.
HeldFolder makeProfile(const HeldFolder& root, const QString& name) {
    HeldFolder profile = privateFolderIn(root, name);
    if (!profile && errno == ENOENT) return {};
    HeldFolder user = profile ? privateFolderIn(profile, QStringLiteral("user")) : HeldFolder();
    if (!user) {
        const int error = errno;
        if (profile) removeProfile(profile.path());
        throw Exception(QString("The office profile %1/%2 cannot be made: %3")
                            .arg(root.path(), name, systemErrorText(error)));
    }
    writeFileIn(profile, ProfileMarker, {});
    seedProfile(user);
    return profile;
}

} // namespace

QString environmentFolder(const char* variable) {
    const QString folder = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(folder) ? folder : QString();
}

HeldFolder::HeldFolder(HeldFolder&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)) {}

HeldFolder& HeldFolder::operator=(HeldFolder&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        path_ = std::move(other.path_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

HeldFolder::~HeldFolder() {
    if (fd_ >= 0) ::close(fd_);
}

QString newProfileName() {
    static std::atomic<int> counter{0};
    return QString("%1-%2").arg(::getpid()).arg(++counter);
}

HeldFolder newProfile(const QString& name, const std::function<void(const QString& root)>& rootChosen) {
    for (int choice = 1;; ++choice) {
        HeldFolder root = profileRoot();
        removeStaleProfiles(root.path());
        if (rootChosen) rootChosen(root.path());
        if (HeldFolder profile = makeProfile(root, name)) return profile;
        if (choice == RootChoices) {
            throw Exception(QString("The folder for the office profiles %1 was removed each time before a "
                                    "profile could be made in it")
                                .arg(root.path()));
        }
    }
}

void markProfile(const HeldFolder& profile, pid_t group) {
    writeFileIn(profile, ProfileMarker, QByteArray::number(group));
}

void removeProfile(const QString& profileDir) {
    QDir(profileDir).removeRecursively();
}

} // namespace platform::office
