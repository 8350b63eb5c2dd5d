// The application object: the one place where an error that left an event handler is shown.
#pragma once

#include "SystemTexts.h"

#include <QApplication>
#include <functional>

namespace platform {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The toolkit's own texts and our stand-ins for the system's dialogs follow the locale's language;
    // the application starts with the user's.
    void setLanguage(const QLocale& locale);

    // Runs a handler as the event loop would: an exception ends it and its text goes to the error box.
    static void guard(const std::function<void()>& handler);

private:
    SystemLanguage language_;
};

// Connects a signal to a handler that runs under Application::guard, so that an error ends the handler
// where it started and never unwinds through the toolkit's frames.
template <typename Sender, typename Signal, typename Receiver>
QMetaObject::Connection connectHandler(Sender* sender, Signal signal, Receiver* receiver, void (Receiver::*handler)()) {
    return QObject::connect(sender, signal, receiver,
                            [receiver, handler] { Application::guard([&] { (receiver->*handler)(); }); });
}

} // namespace platform
