/*
 * Turns an exception that leaves an event handler into an error box, so that the event loop goes
 * on. Both notify and the handlers joined by connectHandler run through guard, which gets the text
 * from errorText.
 */
#include "Application.h"

#include "Dialogs.h"
#include "Exception.h"

#include <cstring>

namespace platform {

QString errorText(const std::exception& e) {
    if (auto* own = dynamic_cast<const Exception*>(&e)) return own->message();
    return QString::fromUtf8(e.what());
}

QString systemErrorText(int osError) {
    // The C library returns null for a number it does not know; 9999 would then read "Error 9999".
    const char* reason = strerrordesc_np(osError);
    return reason ? QString::fromUtf8(reason) : QString("Error %1").arg(osError);
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) { setLanguage(QLocale::system()); }

void Application::setLanguage(const QLocale& locale) { language_.use(locale); }

bool Application::notify(QObject* receiver, QEvent* event) {
    // Stays false if the handler throws, so the event counts as not handled.
    bool result = false;
    guard([&] { result = QApplication::notify(receiver, event); });
    return result;
}

void Application::guard(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        ShowError(errorText(e));
    } catch (...) {
        ShowError(QStringLiteral("Unknown error"));
    }
}

} // namespace platform
