/*
 * Draws a chosen button as a picture and keeps the real buttons in a popup window. addButton()
 * puts each button there beside a text button whose click is passed on to it. A click then runs
 * slotButtonClicked() and selectButton(), which hides the chosen row, closes the popup and stores
 * the pictures that paintEvent() and the hover handlers use.
 */
#include "widgets/pickers/UltraRadioBox.h"

#include "QZContext/AppContext.h"
#include "widgets/helpers/WidgetNaming.h"
#include "widgets/helpers/WindowOpacity.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace QZWidgets {

UltraRadioBoxPopup::UltraRadioBoxPopup(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
}

void UltraRadioBoxPopup::enterEvent(QEvent* event)
{
    m_hovered = true;
    QWidget::enterEvent(event);
}

void UltraRadioBoxPopup::leaveEvent(QEvent* event)
{
    m_hovered = false;
    QWidget::leaveEvent(event);
}

bool UltraRadioBoxPopup::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate)
        hide();
    return QWidget::event(event);
}

UltraRadioBox::UltraRadioBox(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    // Qt::Window makes the popup a window of its own, yet it stays a child of the box: it is
    // deleted with it, and findChildren() reaches the buttons inside.
    m_popup = new UltraRadioBoxPopup(this, Qt::Window | Qt::FramelessWindowHint);
    m_popup->hide();
    m_popup->setWindowOpacity(0.6);
    m_popupLayout = new QVBoxLayout(m_popup);
    m_popupLayout->setContentsMargins(0, 0, 0, 0);
    m_popupLayout->setSpacing(0);
}

QPushButton* UltraRadioBox::textButton(QAbstractButton* button) const
{
    return m_textButtons.value(button);
}

double UltraRadioBox::popupOpacity(int transparency)
{
    return opacityFromTransparency(transparency);
}

void UltraRadioBox::addButton(QAbstractButton* button, const QString& text)
{
    if (!button)
        return;
    auto* label = new QPushButton(text);
    m_textButtons.insert(button, label);
    styleDialogButton(label);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    row->addWidget(button);
    row->addWidget(label);
    m_popupLayout->addLayout(row);
    button->setCheckable(true);
    button->setChecked(false);
    connect(label, &QPushButton::clicked, button, &QAbstractButton::click);
    connect(button, &QAbstractButton::clicked, this, &UltraRadioBox::slotButtonClicked);
    // The box takes the size of the button added last, and shows its picture until one is
    // selected. Buttons should therefore have their size before they are added.
    setFixedSize(button->size());
    m_shown = button->grab();
    update();
}

void UltraRadioBox::setButtonVisible(QAbstractButton* button, bool visible)
{
    if (!button)
        return;
    button->setVisible(visible);
    if (QPushButton* label = textButton(button))
        label->setVisible(visible);
}

// Selecting from code emits no buttonClicked(); that signal comes only from slotButtonClicked().
void UltraRadioBox::selectButton(QAbstractButton* button)
{
    if (!button)
        return;
    m_selected = button;
    const QList<QAbstractButton*> buttons = findChildren<QAbstractButton*>();
    // The previous choice was hidden when it was selected, so the rows are shown again before the
    // new one is hidden.
    for (QAbstractButton* each : buttons) {
        each->setChecked(false);
        each->show();
    }
    for (const QPointer<QPushButton>& label : qAsConst(m_textButtons))
        if (label)
            label->show();
    // Order matters: this picture is taken unchecked for hovering, while m_normal is taken below,
    // after setChecked(true).
    m_hover = button->grab();
    button->setChecked(true);
    button->hide();
    QPushButton* label = textButton(button);
    if (label)
        label->hide();
    m_popup->hide();
    m_shown = button->grab();
    m_normal = m_shown;
    if (label)
        setToolTip(label->text());
    update();
}

void UltraRadioBox::hidePopup()
{
    m_popup->hide();
}

// Holds until the next press on the box, which sets the opacity from the setting again.
void UltraRadioBox::setPopupOpacity(float opacity)
{
    m_popup->setWindowOpacity(opacity);
}

void UltraRadioBox::mousePressEvent(QMouseEvent* event)
{
    m_popup->move(mapToGlobal(QPoint(0, 0)) + QPoint(0, height()));
    m_popup->raise();
    // A press toggles the popup, placed just under the box's lower left corner.
    m_popup->setVisible(!m_popup->isVisible());
    const int transparency
        = QZContext::AppContext::value(QStringLiteral("TransparencyParameters/UltraRadioPopups"), 35).toInt();
    m_popup->setWindowOpacity(popupOpacity(transparency));
    QWidget::mousePressEvent(event);
    emit actionPerformed();
}

void UltraRadioBox::enterEvent(QEvent* event)
{
    // Before a selection m_hover and m_normal are empty, and using them would blank the box.
    if (m_selected) {
        m_shown = m_hover;
        update();
    }
    QWidget::enterEvent(event);
}

void UltraRadioBox::leaveEvent(QEvent* event)
{
    if (m_selected) {
        m_shown = m_normal;
        update();
    }
    QWidget::leaveEvent(event);
}

void UltraRadioBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), m_shown);
    // The small arrow marks the lower right corner: in a 32 by 32 box it spans x 22 to 30 at y 24,
    // with its tip at (26, 28).
    painter.translate(width() - 10, height() - 8);
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygon({QPoint(0, 0), QPoint(8, 0), QPoint(4, 4)}));
}

void UltraRadioBox::slotButtonClicked()
{
    auto* button = qobject_cast<QAbstractButton*>(sender());
    if (!button)
        return;
    selectButton(button);
    emit buttonClicked();
}

void UltraRadioBox::slotFocusChanged(QWidget*, QWidget*) {}

} // namespace QZWidgets
