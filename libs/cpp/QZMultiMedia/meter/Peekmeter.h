#pragma once

#include <QWidget>

class QPainter;

namespace QZMultiMedia {

// A level meter: a red bar rising from the bottom in proportion to a level
// between -70 and 10.
class Peekmeter : public QWidget
{
    Q_OBJECT
public:
    explicit Peekmeter(QWidget* parent = nullptr);

    int value() const { return m_value; }
    // 0 at -70, 100 at 10.
    int percent() const;

    virtual void drawMeter(QPainter* painter);

public slots:
    // Limited to -70 .. 10 and painted at once.
    void slotSetValue(int value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_value = -70;
};

} // namespace QZMultiMedia
