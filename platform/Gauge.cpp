#include "platform/Gauge.h"

#include <QPainter>
#include <algorithm>

namespace platform {

Gauge::Gauge(QWidget* parent) : QWidget(parent) {}

void Gauge::SetProgress(int value) {
    value = std::clamp(value, min_, max_);
    const bool changed = value != progress_;
    progress_ = value;
    emit progressSet(value);
    if (changed) repaint();
}

void Gauge::SetRange(int minValue, int maxValue) {
    min_ = minValue;
    max_ = std::max(minValue, maxValue);
    progress_ = std::clamp(progress_, min_, max_);
    update();
}

int Gauge::PercentDone() const {
    if (max_ == min_) return 100;
    return static_cast<int>((static_cast<long long>(progress_ - min_) * 100) / (max_ - min_));
}

void Gauge::setKind(Kind kind) {
    kind_ = kind;
    update();
}

void Gauge::setBackColor(const QColor& color) {
    back_ = color;
    update();
}

void Gauge::setForeColor(const QColor& color) {
    fore_ = color;
    update();
}

void Gauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.fillRect(inner, back_);

    QRect bar = inner;
    if (kind_ == Kind::Vertical) bar.setTop(inner.bottom() + 1 - inner.height() * PercentDone() / 100);
    else bar.setWidth(inner.width() * PercentDone() / 100);
    painter.fillRect(bar, fore_);

    // The text takes the bar's colour where it stands on the background and the background's on the bar.
    const QString text = QString::number(PercentDone()) + "%";
    painter.setFont(font());
    QRegion onBar(bar);
    painter.setClipRegion(QRegion(inner).subtracted(onBar));
    painter.setPen(fore_);
    painter.drawText(inner, Qt::AlignCenter, text);
    painter.setClipRegion(onBar);
    painter.setPen(back_);
    painter.drawText(inner, Qt::AlignCenter, text);
}

} // namespace platform
