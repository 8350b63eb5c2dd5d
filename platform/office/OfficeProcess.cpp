#include "OfficeProcess.h"

#include "platform/Exception.h"
#include "platform/office/ProfileFolders.h"

#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/uno/Exception.hpp>
#include <cppuhelper/bootstrap.hxx>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <langinfo.h>
#include <locale.h>
#include <map>
#include <mutex>
#include <thread>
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
    // The office expands "$name" in the values of its -env: options; "\\", "{" and "}", which its macros
    // take too, come out of QUrl encoded already.
    return QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded()).replace('$', "%24");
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

bool noDisplay() {
    if (QGuiApplication::platformName() == "offscreen") return true;
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Ours, but for a runtime or temporary folder named by a relative path, which the office has to pass over
// too: with such a temporary folder it loads no document. It takes /tmp then.
std::vector<QByteArray> ownEnvironment() {
    std::vector<QByteArray> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    for (const char* folder : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        const QByteArray entry = QByteArray(folder) + "=";
        if (environmentFolder(folder).isEmpty())
            std::erase_if(env, [&](const QByteArray& e) { return e.startsWith(entry); });
    }
    return env;
}

// Our file names are UTF-8 whatever the locale, as the toolkit takes them; an office under a locale of
// another character set (C, for one) could not reach a profile or a document whose path holds letters
// outside ASCII. It gets the character type of C.UTF-8 then, with the rest of the locale unchanged.
std::vector<QByteArray> officeEnvironment() {
    std::vector<QByteArray> env = ownEnvironment();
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

    const QString name = newProfileName();
    const HeldFolder profile = newProfile(name, options.rootChosen);
    std::shared_ptr<OfficeProcess> office(new OfficeProcess);
    office->headless_ = headless.value_or(options.headless.value_or(noDisplay()));
    office->profileDir_ = profile.path();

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
    // Known by its name, the pipe it accepts us on goes with the group however the group ends.
    office->group_->removePipesAtEnd({officePipePath(pipe)});
    started().push_back(office);
    markProfile(profile, office->group_->id());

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
    removeProfile(profileDir_);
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
