// A window timer as the programs expect it: switching on a running timer or setting the interval it
// already has changes nothing; a new interval while it runs starts the count again.
#pragma once

#include <QObject>
#include <QTimer>

namespace platform {

class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);

    bool Enabled() const;
    void SetEnabled(bool on);
    int Interval() const;
    void SetInterval(int ms);

signals:
    // One tick; runs between other handlers, like any window message.
    void OnTimer();

private:
    QTimer timer_;
    bool enabled_ = true;
};

} // namespace platform
