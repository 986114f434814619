#pragma once

#include "widgets/virtualres/VirtualResolutionDialog.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

class QVBoxLayout;

namespace QZWidgets {

class VirtualResolutionWidget;

// Holds content that can be shown as a normal window or, in virtual
// resolution mode, laid out at a chosen screen size inside a view window
// that scales it to whatever size that window has.
class HybridWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HybridWidget(QWidget* parent = nullptr);
    ~HybridWidget() override;

    void addWidget(QWidget* widget);
    void setTitle(const QString& title);
    bool isVirtualResolutionMode() const { return m_virtualMode; }

    VirtualResolutionWidget* viewWindow() const { return m_viewWindow; }
    QWidget* canvas() const { return m_canvas; }
    VirtualResolutionDialog* settingsDialog() const { return m_dialog; }

public slots:
    void slotSetVirtualResolutionMode(bool on);
    void slotShowFullScreenMode(bool on);
    void slotSetSize(QSize size);
    void slotSetMode(VirtualResolutionDialog::Mode mode);
    void slotSetSettings();
    void slotShowSettingsDialog();

private:
    void applyVirtualSize(const QSize& size);

    QPointer<QWidget> m_canvas;
    QPointer<VirtualResolutionWidget> m_viewWindow; // owned
    QVBoxLayout* m_layout = nullptr;
    bool m_virtualMode = false;
    QPointer<VirtualResolutionDialog> m_dialog; // owned
    QRect m_normalGeometry;
};

} // namespace QZWidgets
