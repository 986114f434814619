#pragma once

#include <QColor>
#include <QWidget>

namespace QZWidgets {

// The popup grid of 48 fixed colours under a colour swatch button. Each
// swatch keeps its colour in its icon only.
class ColorWidgetPopup : public QWidget
{
    Q_OBJECT
public:
    explicit ColorWidgetPopup(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    bool isHovered() const { return m_hovered; }
    // The swatch colours, row by row.
    static QVector<QColor> swatchColors();

signals:
    void colorChanged(const QColor& color);

private slots:
    void slotColorChanged();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_hovered = false;
};

// A small swatch button showing the current colour with a glossy highlight
// and a drop-down mark; a click opens the popup grid of colours.
class ColorWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ColorWidget(QWidget* parent = nullptr);

    // Sets the colour without announcing it.
    void setColor(const QColor& color);
    QColor color() const { return m_color; }
    void setPopupOpacity(float opacity);
    ColorWidgetPopup* popup() const { return m_popup; }

signals:
    void colorChanged(const QColor& color);

private slots:
    void slotColorChanged(const QColor& color);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ColorWidgetPopup* m_popup = nullptr;
    QColor m_color = Qt::green;
};

} // namespace QZWidgets
