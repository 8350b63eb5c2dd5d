// A progress gauge: a bar that grows from its minimum to its maximum, with the percentage written over it.
#pragma once

#include <QColor>
#include <QWidget>

namespace platform {

class Gauge : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Horizontal, Vertical };

    explicit Gauge(QWidget* parent = nullptr);

    int Progress() const { return progress_; }
    // Kept within MinValue..MaxValue. A new value is painted at once, also while the caller holds the
    // window thread.
    void SetProgress(int value);
    int MinValue() const { return min_; }
    int MaxValue() const { return max_; }
    void SetRange(int minValue, int maxValue);
    // The share of the way from MinValue to MaxValue, 0 to 100.
    int PercentDone() const;

    Kind kind() const { return kind_; }
    void setKind(Kind kind);
    QColor backColor() const { return back_; }
    void setBackColor(const QColor& color);
    QColor foreColor() const { return fore_; }
    void setForeColor(const QColor& color);

signals:
    // Every setting of the progress, also of the value it already shows.
    void progressSet(int value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int min_ = 0;
    int max_ = 100;
    int progress_ = 0;
    Kind kind_ = Kind::Horizontal;
    QColor back_ = Qt::white;
    QColor fore_ = Qt::black;
};

} // namespace platform
