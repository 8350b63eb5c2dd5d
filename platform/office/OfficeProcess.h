// An office instance of our own: its start on a profile and pipe of its own, its UNO connection, a watchdog.
// Every call runs under the watchdog, so that a missing, slow or hung office ends in an error instead of a
// frozen window.
#pragma once

#include "platform/office/ProcessGroup.h"

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <sys/types.h>

namespace platform::office {

struct LaunchOptions {
    QString program = QStringLiteral(T70K_OFFICE_PROGRAM "/soffice");
    // The office's program folder whose UNO runtime we talk through; loaded once, at the first start that
    // gets that far.
    QString runtime = QStringLiteral(T70K_OFFICE_PROGRAM);
    int startTimeoutMs = 30000;
    int callTimeoutMs = 30000;
    // Unset: headless when our own windows cannot be seen (offscreen, or no display).
    std::optional<bool> headless;
    // Sends a signal to an office's process group (0 only asks whether it has a member); tests record them.
    GroupSignal signalGroup = killGroup;
    // Runs after the profiles' root is chosen and before a profile is made in it; tests change the root there.
    std::function<void(const QString& root)> rootChosen;
};

// The options the next start uses; tests point them at a missing or silent program.
LaunchOptions& launchOptions();

class OfficeProcess {
public:
    // Starts a new office and connects to it; an office that is missing, ends or does not answer in time
    // raises platform::Exception with a text that says so. `headless` overrides the launch options, for an
    // office whose documents are never shown.
    static std::shared_ptr<OfficeProcess> start(std::optional<bool> headless = std::nullopt);

    OfficeProcess(const OfficeProcess&) = delete;
    OfficeProcess& operator=(const OfficeProcess&) = delete;
    // Leaves the office running: documents handed to the user outlive us.
    ~OfficeProcess();

    const css::uno::Reference<css::uno::XComponentContext>& context() const { return context_; }
    css::uno::Reference<css::frame::XDesktop2> desktop() const;
    bool headless() const { return headless_; }
    pid_t processGroup() const;
    const QString& profileDir() const { return profileDir_; }
    // Some process of the office's group still runs.
    bool alive();

    // Runs one office call under the watchdog. An office error, a lost office or a call that outlasts the
    // time-out (the office is then killed) comes out as platform::Exception.
    void call(const std::function<void()>& work);
    void call(const std::function<void()>& work, int timeoutMs);

    // Ends the office: asks it to quit, waits, then kills what is left of its group and removes its profile.
    void terminate();
    // Ends the office at once, without asking it, and removes its profile: for an instance given up after an
    // error, whose documents nobody can reach any more.
    void end();

private:
    OfficeProcess() = default;
    QString errorText(const QString& officeMessage, bool timedOut, int timeoutMs);

    // Once the whole group has gone its number may be reused by others: it is never signalled again.
    std::shared_ptr<ProcessGroup> group_;
    QString profileDir_;
    bool headless_ = true;
    css::uno::Reference<css::uno::XComponentContext> context_;
};

// Ends every office this program started (tests and benchmarks clean up with it).
void terminateStartedOffices();
// How many of the offices this program started still have a live process.
int startedOfficesAlive();

// A file's URL as the office takes it: fully percent-encoded (blanks, "%", "#", "$", letters outside ASCII).
QString fileUrl(const QString& path);

QString fromUno(const rtl::OUString& text);
rtl::OUString toUno(const QString& text);

} // namespace platform::office
