#include "platform/Shape.h"

#include <QPainter>
#include <algorithm>

namespace platform {

Shape::Shape(QWidget* parent) : QWidget(parent) {}

void Shape::setKind(Kind kind) {
    kind_ = kind;
    update();
}

void Shape::setBrush(const QBrush& brush) {
    brush_ = brush;
    update();
}

void Shape::setPen(const QPen& pen) {
    pen_ = pen;
    update();
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen_);
    painter.setBrush(brush_);
    QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (kind_ == Kind::Square) {
        const qreal side = std::min(area.width(), area.height());
        area = QRectF(area.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    }
    if (kind_ == Kind::RoundRect) {
        const qreal radius = std::min(area.width(), area.height()) / 4;
        painter.drawRoundedRect(area, radius, radius);
    } else {
        painter.drawRect(area);
    }
}

} // namespace platform
