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
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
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

QString fileUrl(const QString& path) {
    return QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded());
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

    int arm(std::shared_ptr<ProcessGroup> group, Clock::time_point deadline) {
        std::lock_guard lock(mutex_);
        int id = ++nextId_;
        armed_[id] = {std::move(group), deadline, false};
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
        std::shared_ptr<ProcessGroup> group;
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
                    e.group->signal(SIGKILL);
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
        const rtl::OUString ini = toUno(fileUrl(runtime + "/unorc"));
        context = new uno::Reference<uno::XComponentContext>(unoGuarded(
            unusableRuntime(runtime), [&] { return cppu::defaultBootstrap_InitialComponentContext(ini); }));
    }
    return *context;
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

// Profiles of offices that have ended, left by this or an earlier run. What is not proved ours stays.
void removeStaleProfiles(const QString& root);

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

// Profiles live in the session's runtime folder, else in the temporary folder, else in /tmp; a folder that is
// not set, missing or unusable is passed over.
QString profileRoot() {
    struct Candidate {
        QString parent;
        QString name;
        bool mustBeOurs;
    };
    const QString own = QString("t70k-office-%1").arg(::getuid());
    const Candidate candidates[] = {
        {qEnvironmentVariable("XDG_RUNTIME_DIR"), "t70k-office", true},
        {QDir::tempPath(), own, false},
        {QStringLiteral("/tmp"), own, false},
    };
    QStringList seen, tried;
    for (const Candidate& c : candidates) {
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

// Our file names are UTF-8 whatever the locale, as the toolkit takes them; an office under a locale of
// another character set (C, for one) could not reach a profile or a document whose path holds letters
// outside ASCII. It gets the character type of C.UTF-8 then, with the rest of the locale unchanged.
std::vector<QByteArray> officeEnvironment() {
    std::vector<QByteArray> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    locale_t asked = ::newlocale(LC_CTYPE_MASK, "", locale_t(0));
    const bool utf8 = asked && QByteArray(::nl_langinfo_l(CODESET, asked)) == "UTF-8";
    if (asked) ::freelocale(asked);
    if (utf8) return env;
    const QByteArray all = qgetenv("LC_ALL");
    std::erase_if(env, [&](const QByteArray& e) {
        return e.startsWith("LC_CTYPE=") ||
               (!all.isEmpty() && (e.startsWith("LC_") || e.startsWith("LANG=")));
    });
    // LC_ALL stood over every category: its value now stands for all but the character type.
    if (!all.isEmpty()) env.push_back("LANG=" + all);
    env.push_back("LC_CTYPE=C.UTF-8");
    return env;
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
                     "-env:UserInstallation=" + fileUrl(office->profileDir_)};
    if (office->headless_) args << "--headless";
    office->group_ = ProcessGroup::spawn(args, officeEnvironment(), options.signalGroup);
    started().push_back(office);
    writeMarker(office->profileDir_, QByteArray::number(office->group_->id()));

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
            // A killed office leaves its pipes behind; they go with the group.
            office->group_->removePipesAtEnd();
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
    office->group_->removePipesAtEnd();
    return office;
}

OfficeProcess::~OfficeProcess() = default;

uno::Reference<frame::XDesktop2> OfficeProcess::desktop() const {
    return frame::Desktop::create(context_);
}

pid_t OfficeProcess::processGroup() const {
    return group_->id();
}

bool OfficeProcess::alive() {
    return group_->alive();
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
        group_->waitForEnd(1000);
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
        group_->waitForEnd(5000);
    }
    end();
}

void OfficeProcess::end() {
    group_->signal(SIGKILL);
    group_->waitForEnd(5000);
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
