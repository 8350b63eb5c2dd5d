#include "RealDialogs.h"

#include "UiRecorder.h"

#include <QApplication>
#include <QWidget>

namespace support {

RealDialogs::RealDialogs() {
    platform::setDialogs(nullptr);
    poll_.setInterval(10);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == handled_ || !modal->isVisible() || !user_) return;
        handled_ = modal;
        // Not from the poll itself: what the user does may open a nested window, which the poll must see.
        QTimer::singleShot(0, modal, [this, modal] { user_(modal); });
    });
    poll_.start();
}

RealDialogs::~RealDialogs() {
    poll_.stop();
    platform::setDialogs(&UiRecorder::instance());
}

void RealDialogs::onModal(std::function<void(QWidget*)> user) { user_ = std::move(user); }

} // namespace support
