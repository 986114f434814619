/*
 * Lets the user pick one of a fixed set of colours from a grid that drops down below a small
 * swatch. A press on the ColorWidget places and toggles its popup; a click on a swatch there reads
 * the colour back from the button's icon, emits it and hides the grid. The ColorWidget then stores
 * the colour, repaints and emits its own colorChanged(), which setColor() does not do.
 */
#include "widgets/imagenote/ColorWidget.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadialGradient>

namespace QZWidgets {

namespace {

constexpr int Rows = 6;
constexpr int Columns = 8;
constexpr int SwatchSize = 20;

// Light to dark by row; grey first, then red, orange, yellow, green, cyan,
// blue and magenta.
const int SwatchTable[Rows][Columns][3] = {
    {{255, 255, 255},
     {255, 192, 192},
     {255, 224, 192},
     {255, 255, 192},
     {192, 255, 192},
     {192, 255, 255},
     {192, 192, 255},
     {255, 192, 255}},
    {{224, 224, 224},
     {255, 128, 128},
     {255, 192, 128},
     {255, 255, 128},
     {128, 255, 128},
     {128, 255, 255},
     {128, 128, 255},
     {255, 128, 255}},
    {{192, 192, 192},
     {255, 0, 0},
     {255, 128, 0},
     {255, 255, 0},
     {0, 255, 0},
     {0, 255, 255},
     {0, 0, 255},
     {255, 0, 255}},
    {{128, 128, 128}, {192, 0, 0}, {192, 64, 0}, {192, 192, 0}, {0, 192, 0}, {0, 192, 192}, {0, 0, 192}, {192, 0, 192}},
    {{64, 64, 64}, {128, 0, 0}, {128, 64, 0}, {128, 128, 0}, {0, 128, 0}, {0, 128, 128}, {0, 0, 128}, {128, 0, 128}},
    {{0, 0, 0}, {64, 0, 0}, {128, 64, 64}, {64, 64, 0}, {0, 64, 0}, {0, 64, 64}, {0, 0, 64}, {64, 0, 64}},
};

} // namespace

ColorWidgetPopup::ColorWidgetPopup(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    // This replaces the flags handed to the base class, so the window is a Qt::Popup whatever the
    // caller passed, and Qt closes it on a press outside.
    setWindowFlags(Qt::Popup);
    setObjectName(QStringLiteral("ColorWidgetPopup"));
    setMinimumSize(30, 15);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(5, 5, 5, 5);
    grid->setSpacing(2);
    const QVector<QColor> colors = swatchColors();
    for (int index = 0; index < colors.size(); ++index) {
        auto* swatch = new QPushButton;
        swatch->setFlat(true);
        swatch->setFixedSize(SwatchSize, SwatchSize);
        QPixmap face(SwatchSize, SwatchSize);
        face.fill(colors.at(index));
        swatch->setIcon(QIcon(face));
        swatch->setIconSize(QSize(SwatchSize, SwatchSize));
        connect(swatch, &QPushButton::clicked, this, &ColorWidgetPopup::slotColorChanged);
        // The grid is installed on this widget, so adding a swatch also makes the popup its owner.
        // Index 10 lands in row 1, column 2, the same place it has in the table.
        grid->addWidget(swatch, index / Columns, index % Columns);
    }
}

QVector<QColor> ColorWidgetPopup::swatchColors()
{
    QVector<QColor> colors;
    for (const auto& row : SwatchTable)
        for (const auto& rgb : row)
            colors.append(QColor(rgb[0], rgb[1], rgb[2]));
    return colors;
}

void ColorWidgetPopup::slotColorChanged()
{
    // sender() is set only while a signal is being delivered; in a direct call the cast gives
    // null, and the popup just hides.
    if (auto* swatch = qobject_cast<QPushButton*>(sender())) {
        const QImage face = swatch->icon().pixmap(SwatchSize, SwatchSize, QIcon::Normal, QIcon::Off).toImage();
        if (!face.isNull()) {
            QColor color = face.pixelColor(0, 0);
            color.setAlpha(255);
            emit colorChanged(color);
        }
    }
    m_hovered = false;
    hide();
}

void ColorWidgetPopup::enterEvent(QEvent* event)
{
    m_hovered = true;
    QWidget::enterEvent(event);
}

void ColorWidgetPopup::leaveEvent(QEvent* event)
{
    // Qt sends no leave event when the pointer moves onto a child, so crossing the swatches keeps
    // the grid open; leaving the window closes it.
    m_hovered = false;
    hide();
    QWidget::leaveEvent(event);
}

ColorWidget::ColorWidget(QWidget* parent)
    : QWidget(parent)
{
    m_popup = new ColorWidgetPopup(this, Qt::ToolTip);
    setAttribute(Qt::WA_MouseTracking);
    setMinimumSize(10, 10);
    setPopupOpacity(1.0f);
    connect(m_popup, &ColorWidgetPopup::colorChanged, this, &ColorWidget::slotColorChanged);
}

void ColorWidget::setColor(const QColor& color)
{
    m_color = color;
    repaint();
}

void ColorWidget::setPopupOpacity(float opacity)
{
    m_popup->setWindowOpacity(opacity);
}

void ColorWidget::slotColorChanged(const QColor& color)
{
    m_color = color;
    repaint();
    emit colorChanged(color);
}

void ColorWidget::mousePressEvent(QMouseEvent* event)
{
    // Moved before it is shown, with its top left corner at the swatch's bottom left: a 22 high
    // swatch at (100,200) on the screen opens the grid at (100,222).
    m_popup->move(mapToGlobal(QPoint(0, 0)) + QPoint(0, height()));
    if (m_popup->isVisible())
        m_popup->hide();
    else
        m_popup->show();
    QWidget::mousePressEvent(event);
}

void ColorWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    const QRect frame(QPoint(0, 0), QPoint(width() - 1, height() - 1));
    painter.setBrush(QBrush(m_color));
    painter.drawRect(frame);

    // A soft highlight in the top-left corner.
    QRadialGradient gloss(QPointF(5, 5), width() / 2, QPointF(5, 5));
    gloss.setColorAt(0, Qt::white);
    gloss.setColorAt(1, Qt::gray);
    // Half opacity lets the chosen colour show through the gloss; it is set back to 1.0 before the
    // mark is drawn.
    painter.setOpacity(0.5);
    painter.setBrush(gloss);
    painter.drawRect(frame);

    // The drop-down mark in the bottom-right corner.
    painter.setOpacity(1.0);
    painter.setBrush(Qt::white);
    // In a 22 by 22 swatch the origin moves to (12,14), so the triangle's tip is at (16,18).
    painter.translate(width() - 10, height() - 8);
    const QPoint triangle[3] = {QPoint(0, 0), QPoint(8, 0), QPoint(4, 4)};
    painter.drawPolygon(triangle, 3);
}

} // namespace QZWidgets
