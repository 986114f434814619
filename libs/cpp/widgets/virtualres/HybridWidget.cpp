/*
 * Moves a widget and its content between being a window of its own and sitting inside a scaled
 * view window. The constructor puts an empty canvas into the view window, and switching to virtual
 * resolution makes this widget a child of that canvas. The settings dialog is made on first
 * request, and its changeSettings signal leads back here, where mode and size are read from it.
 * m_virtualMode decides which window full screen acts on and whether a new size is applied.
 */
#include "widgets/virtualres/HybridWidget.h"

#include "widgets/virtualres/VirtualResolutionWidget.h"

#include <QVBoxLayout>

namespace QZWidgets {

HybridWidget::HybridWidget(QWidget* parent)
    : QWidget(parent)
{
    m_canvas = new QWidget;
    m_viewWindow = new VirtualResolutionWidget;
    m_viewWindow->setWidget(m_canvas);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

HybridWidget::~HybridWidget()
{
    // In virtual resolution mode this widget is a child of the canvas that
    // the view window owns: step out first, so deleting the view window
    // does not reach it a second time.
    if (m_canvas && parentWidget() == m_canvas)
        setParent(nullptr);
    delete m_viewWindow.data();
    delete m_dialog.data();
}

void HybridWidget::addWidget(QWidget* widget)
{
    m_layout->addWidget(widget);
}

void HybridWidget::setTitle(const QString& title)
{
    setWindowTitle(title);
    if (m_viewWindow)
        m_viewWindow->setWindowTitle(title);
}

void HybridWidget::applyVirtualSize(const QSize& size)
{
    if (!m_viewWindow || !m_canvas)
        return;
    m_viewWindow->slotSetSize(size);
    setGeometry(QRect(QPoint(0, 0), m_canvas->size()));
}

void HybridWidget::slotSetVirtualResolutionMode(bool on)
{
    if (on == m_virtualMode || !m_viewWindow || !m_canvas)
        return;
    if (on) {
        // Only the size is kept: on the way back the window is placed at (50, 50) whatever its
        // earlier position.
        m_normalGeometry = QRect(QPoint(0, 0), size());
        hide();
        m_canvas->setFixedSize(size());
        setParent(m_canvas);
        m_viewWindow->show();
        // setParent() hides a widget, so it has to be shown again in its new place.
        show();
        // Called directly because slotSetSize() ignores sizes until m_virtualMode is set below.
        applyVirtualSize(m_dialog ? m_dialog->resolution() : QSize(1280, 800));
        setGeometry(QRect(QPoint(0, 0), m_canvas->size()));
        m_virtualMode = true;
    } else {
        setParent(nullptr);
        setGeometry(m_normalGeometry);
        move(50, 50);
        show();
        m_viewWindow->hide();
        m_virtualMode = false;
    }
}

void HybridWidget::slotShowFullScreenMode(bool on)
{
    QWidget* window = m_virtualMode ? static_cast<QWidget*>(m_viewWindow.data()) : this;
    if (!window)
        return;
    if (on)
        window->showFullScreen();
    else
        window->showNormal();
}

void HybridWidget::slotSetSize(QSize size)
{
    if (m_virtualMode)
        applyVirtualSize(size);
}

void HybridWidget::slotSetMode(VirtualResolutionDialog::Mode mode)
{
    slotSetVirtualResolutionMode(mode == VirtualResolutionDialog::VirtualResolutionMode);
}

void HybridWidget::slotSetSettings()
{
    if (!m_dialog)
        return;
    slotSetMode(m_dialog->mode());
    // Needed when the mode was already on: slotSetMode() then returns early without applying a new
    // size.
    if (m_virtualMode)
        applyVirtualSize(m_dialog->resolution());
}

void HybridWidget::slotShowSettingsDialog()
{
    if (!m_dialog) {
        m_dialog = new VirtualResolutionDialog;
        connect(m_dialog.data(), &VirtualResolutionDialog::changeSettings, this, &HybridWidget::slotSetSettings);
    }
    m_dialog->raise();
    m_dialog->activateWindow();
    m_dialog->show();
}

} // namespace QZWidgets
