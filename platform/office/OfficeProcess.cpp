#include "OfficeProcess.h"

#include "platform/Exception.h"

#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/uno/Exception.hpp>
#include <cppuhelper/bootstrap.hxx>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>
#include <QUrl>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace platform::office {

using namespace css;
using Clock = std::chrono::steady_clock;

QString fromUno(const rtl::OUString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getStr()), text.getLength());
}

rtl::OUString toUno(const QString& text) {
    return rtl::OUString(reinterpret_cast<const sal_Unicode*>(text.utf16()), text.size());
}

LaunchOptions& launchOptions() {
    static LaunchOptions options;
    return options;
}

namespace {

// Kills the process group of a call that outlasts its time; the call then fails with a disposed bridge.
class Watchdog {
public:
    static Watchdog& instance() {
        static Watchdog* dog = new Watchdog; // never destroyed: its thread runs until the program ends
        return *dog;
    }

    int arm(pid_t group, Clock::time_point deadline) {
        std::lock_guard lock(mutex_);
        int id = ++nextId_;
        armed_[id] = {group, deadline, false};
        changed_.notify_one();
        return id;
    }

    // True when the call ran out of time and its office was killed.
    bool disarm(int id) {
        std::lock_guard lock(mutex_);
        bool fired = armed_[id].fired;
        armed_.erase(id);
        return fired;
    }

private:
    struct Entry {
        pid_t group;
        Clock::time_point deadline;
        bool fired;
    };

    Watchdog() {
        std::thread([this] { run(); }).detach();
    }

    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            auto next = Clock::time_point::max();
            for (auto& [id, e] : armed_) {
                if (e.fired) continue;
                if (e.deadline <= Clock::now()) {
                    e.fired = true;
                    ::kill(-e.group, SIGKILL);
                } else {
                    next = std::min(next, e.deadline);
                }
            }
            if (next == Clock::time_point::max())
                changed_.wait(lock);
            else
                changed_.wait_until(lock, next);
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<int, Entry> armed_;
    int nextId_ = 0;
};

// Offices started by this program; kept for the program's life (never destroyed, as the offices outlive us).
std::vector<std::shared_ptr<OfficeProcess>>& started() {
    static auto* list = new std::vector<std::shared_ptr<OfficeProcess>>;
    return *list;
}

// Runs UNO work whose exceptions are no std::exception; they come out as ours, with what failed in front.
template <class Work> auto unoGuarded(const QString& failed, Work&& work) -> decltype(work()) {
    auto text = [&](const rtl::OUString& message) {
        return message.isEmpty() ? failed : failed + ": " + fromUno(message);
    };
    try {
        return work();
    } catch (const cppu::BootstrapException& e) {
        throw Exception(text(e.getMessage()));
    } catch (const uno::Exception& e) {
        throw Exception(text(e.Message));
    }
}

QString unusableRuntime(const QString& runtime) {
    return QString("The LibreOffice in %1 cannot be used").arg(runtime);
}

// The UNO runtime of the office in `runtime`; a failed load is tried again at the next start.
const uno::Reference<uno::XComponentContext>& localContext(const QString& runtime) {
    static uno::Reference<uno::XComponentContext>* context = nullptr;
    if (!context) {
        // Without it the desktop service crashes instead of throwing.
        qputenv("URE_BOOTSTRAP", QFile::encodeName("vnd.sun.star.pathname:" + runtime + "/fundamentalrc"));
        const rtl::OUString ini = toUno(QUrl::fromLocalFile(runtime + "/unorc").toString());
        context = new uno::Reference<uno::XComponentContext>(unoGuarded(
            unusableRuntime(runtime), [&] { return cppu::defaultBootstrap_InitialComponentContext(ini); }));
    }
    return *context;
}

// A process group has a member that is not a zombie (an orphaned zombie may never be reaped here).
bool groupAlive(pid_t group) {
    if (::kill(-group, 0) != 0 && errno == ESRCH) return false;
    const QStringList entries = QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool isPid = false;
        entry.toInt(&isPid);
        if (!isPid) continue;
        QFile stat("/proc/" + entry + "/stat");
        if (!stat.open(QIODevice::ReadOnly)) continue;
        QByteArray line = stat.readAll();
        int close = line.lastIndexOf(')');
        if (close < 0) continue;
        QList<QByteArray> fields = line.mid(close + 2).split(' '); // state ppid pgrp ...
        if (fields.size() < 3) continue;
        if (fields[2].toInt() == group && fields[0] != "Z" && fields[0] != "X") return true;
    }
    return false;
}

// The launcher is our child: it is reaped as soon as it ends, or it stays a zombie for the program's life.
// Only that child is waited for; the program's other children are left to whoever started them.
void reapWhenEnded(pid_t launcher) {
    std::thread([launcher] {
        while (::waitpid(launcher, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

// Waits until no live process is left in the group.
bool waitForGroupEnd(pid_t group, int timeoutMs) {
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (!groupAlive(group)) return true;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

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

// Profiles live in the session's runtime folder, else in a folder of the user's own under the temporary one.
// Anybody can plant a folder or a link of that name there: what is not private to us is never used, and a
// fresh folder of our own takes its place for the rest of the run.
QString profileRoot() {
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString parent = runtime.isEmpty() ? QDir::tempPath() : runtime;
    QString root = parent + (runtime.isEmpty() ? QString("/t70k-office-%1").arg(::getuid()) : "/t70k-office");
    ::mkdir(QFile::encodeName(root).constData(), 0700); // an existing one is checked as a new one is
    if (privateFolder(root)) return root;

    static QString refused, replacement;
    if (root != refused || !privateFolder(replacement)) {
        QByteArray name = QFile::encodeName(root + "-XXXXXX");
        if (!::mkdtemp(name.data())) {
            throw Exception(QString("No private folder for the office profiles can be made in %1: %2")
                                .arg(parent, systemErrorText(errno)));
        }
        refused = root;
        replacement = QFile::decodeName(name);
    }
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

// Profiles of offices that have ended, left by this or an earlier run. What is not proved ours stays.
void removeStaleProfiles(const QString& root) {
    const QStringList names = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& name : names) {
        QString dir = root + "/" + name;
        std::optional<QByteArray> marker = profileMarker(dir);
        if (!marker) continue;
        bool stale = false;
        if (pid_t group = marker->trimmed().toInt(); group > 0) {
            stale = !groupAlive(group);
        } else {
            // Its office was not started yet, or its starter died before it could.
            pid_t starter = name.section('-', 0, 0).toInt();
            stale = starter > 0 && starter != ::getpid() && ::kill(starter, 0) != 0 && errno == ESRCH;
        }
        // Links inside are removed, never followed.
        if (stale) QDir(dir).removeRecursively();
    }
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

bool noDisplay() {
    if (QGuiApplication::platformName() == "offscreen") return true;
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

pid_t spawnGroup(const QStringList& args) {
    std::vector<QByteArray> bytes;
    for (const QString& a : args)
        bytes.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &files, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) {
        throw Exception(
            QString("LibreOffice could not be started: %1").arg(systemErrorText(rc)));
    }
    return pid;
}

QString seconds(int ms) {
    return QString::number(ms / 1000.0, 'g', 3);
}

} // namespace

std::shared_ptr<OfficeProcess> OfficeProcess::start(std::optional<bool> headless) {
    const LaunchOptions& options = launchOptions();
    if (!QFileInfo(options.program).isExecutable()) {
        throw Exception(QString("LibreOffice is not installed: %1 was not found").arg(options.program));
    }
    // An office that dies mid-call must end that call with an error, not end our program: a write to its
    // closed pipe then fails instead of raising SIGPIPE.
    ::signal(SIGPIPE, SIG_IGN);
    const uno::Reference<uno::XComponentContext>& local = localContext(options.runtime);
    auto resolver =
        unoGuarded(unusableRuntime(options.runtime), [&] { return bridge::UnoUrlResolver::create(local); });

    static std::atomic<int> counter{0};
    QString root = profileRoot();
    removeStaleProfiles(root);
    QString name = QString("%1-%2").arg(::getpid()).arg(++counter);
    std::shared_ptr<OfficeProcess> office(new OfficeProcess);
    office->profileDir_ = root + "/" + name;
    office->headless_ = headless.value_or(options.headless.value_or(noDisplay()));
    QDir().mkpath(office->profileDir_ + "/user");
    writeMarker(office->profileDir_, {});
    seedProfile(office->profileDir_ + "/user");

    QString pipe = "t70k-office-" + name;
    QStringList args{options.program,
                     "--invisible",
                     "--norestore",
                     "--nologo",
                     "--nodefault",
                     "--accept=pipe,name=" + pipe + ";urp;",
                     "-env:UserInstallation=" + QUrl::fromLocalFile(office->profileDir_).toString()};
    if (office->headless_) args << "--headless";
    office->group_ = spawnGroup(args);
    reapWhenEnded(office->group_);
    started().push_back(office);
    writeMarker(office->profileDir_, QByteArray::number(office->group_));

    // Poll the pipe until the office answers, watching that it still runs and that it does so in time.
    auto deadline = Clock::now() + std::chrono::milliseconds(options.startTimeoutMs);
    int watch = Watchdog::instance().arm(office->group_, deadline);
    rtl::OUString url = toUno("uno:pipe,name=" + pipe + ";urp;StarOffice.ComponentContext");
    for (;;) {
        try {
            office->context_.set(resolver->resolve(url), uno::UNO_QUERY_THROW);
            break;
        } catch (const connection::NoConnectException&) {
        } catch (const uno::Exception&) {
        }
        bool late = Clock::now() >= deadline;
        if (late || !office->alive()) {
            bool fired = Watchdog::instance().disarm(watch);
            office->end();
            if (late || fired) {
                throw Exception(
                    QString("LibreOffice did not answer within %1 s").arg(seconds(options.startTimeoutMs)));
            }
            throw Exception(QString("LibreOffice ended before it answered (%1)").arg(options.program));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    Watchdog::instance().disarm(watch);
    return office;
}

OfficeProcess::~OfficeProcess() = default;

uno::Reference<frame::XDesktop2> OfficeProcess::desktop() const {
    return frame::Desktop::create(context_);
}

bool OfficeProcess::alive() {
    if (!ended_ && !groupAlive(group_)) ended_ = true;
    return !ended_;
}

void OfficeProcess::call(const std::function<void()>& work) {
    call(work, launchOptions().callTimeoutMs);
}

void OfficeProcess::call(const std::function<void()>& work, int timeoutMs) {
    int watch = Watchdog::instance().arm(group_, Clock::now() + std::chrono::milliseconds(timeoutMs));
    try {
        work();
    } catch (const lang::DisposedException& e) {
        // The connection went down: most likely the office is on its way out.
        bool fired = Watchdog::instance().disarm(watch);
        waitForGroupEnd(group_, 1000);
        throw Exception(errorText(fromUno(e.Message), fired, timeoutMs));
    } catch (const uno::Exception& e) {
        bool fired = Watchdog::instance().disarm(watch);
        throw Exception(errorText(fromUno(e.Message), fired, timeoutMs));
    } catch (const cppu::BootstrapException& e) {
        bool fired = Watchdog::instance().disarm(watch);
        throw Exception(errorText(fromUno(e.getMessage()), fired, timeoutMs));
    } catch (...) {
        Watchdog::instance().disarm(watch);
        throw;
    }
    Watchdog::instance().disarm(watch);
}

QString OfficeProcess::errorText(const QString& officeMessage, bool timedOut, int timeoutMs) {
    if (timedOut) return QString("LibreOffice did not answer within %1 s").arg(seconds(timeoutMs));
    if (!alive()) return QStringLiteral("LibreOffice has quit");
    if (officeMessage.isEmpty()) return QStringLiteral("LibreOffice could not carry out the call");
    return officeMessage;
}

void OfficeProcess::terminate() {
    if (alive()) {
        try {
            call([&] { desktop()->terminate(); }, 5000);
        } catch (const Exception&) {
        }
        // The launcher may go first; what is left of its group goes by force.
        waitForGroupEnd(group_, 5000);
    }
    end();
}

void OfficeProcess::end() {
    if (alive()) {
        ::kill(-group_, SIGKILL);
        waitForGroupEnd(group_, 5000);
    }
    QDir(profileDir_).removeRecursively();
}

void terminateStartedOffices() {
    for (auto& office : started())
        office->terminate();
}

int startedOfficesAlive() {
    int count = 0;
    for (auto& office : started())
        count += office->alive() ? 1 : 0;
    return count;
}

} // namespace platform::office
