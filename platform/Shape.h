// A drawn figure without behaviour: a rectangle, a square or a rounded rectangle, outlined and filled.
#pragma once

#include <QBrush>
#include <QPen>
#include <QWidget>

namespace platform {

class Shape : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Rectangle, Square, RoundRect };

    explicit Shape(QWidget* parent = nullptr);

    Kind kind() const { return kind_; }
    void setKind(Kind kind);
    QBrush brush() const { return brush_; }
    void setBrush(const QBrush& brush);
    QPen pen() const { return pen_; }
    void setPen(const QPen& pen);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_ = Kind::Rectangle;
    QBrush brush_{Qt::white};
    QPen pen_{Qt::black};
};

} // namespace platform
