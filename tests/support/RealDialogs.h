// Puts the program's real Qt dialogs in place of the recorder for one test, and acts as the user in them.
#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>

class QWidget;

namespace support {

class RealDialogs {
public:
    RealDialogs();
    // The recorder answers the dialogs again.
    ~RealDialogs();
    RealDialogs(const RealDialogs&) = delete;
    RealDialogs& operator=(const RealDialogs&) = delete;

    // Each modal window that comes up from now on is handed to `user`, once, while it runs.
    void onModal(std::function<void(QWidget*)> user);

private:
    QTimer poll_;
    QPointer<QWidget> handled_;
    std::function<void(QWidget*)> user_;
};

} // namespace support
