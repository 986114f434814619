#pragma once

#include <QSize>
#include <QWidget>

class QGraphicsProxyWidget;
class QGraphicsScene;
class QGraphicsView;

namespace QZWidgets {

// A window that lays one widget out at a virtual screen size and shows it
// scaled into the window, stretched in x and y independently.
class VirtualResolutionWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VirtualResolutionWidget(QWidget* parent = nullptr);

    // A process-wide view window, made on first use.
    static VirtualResolutionWidget* instance();

    // Puts the widget into the scene (the scene owns it from then on).
    void setWidget(QWidget* widget);
    QSize virtualSize() const { return m_virtualSize; }
    QGraphicsView* view() const { return m_view; }
    QGraphicsScene* scene() const { return m_scene; }
    QGraphicsProxyWidget* proxy() const { return m_proxy; }

public slots:
    void slotSetWidth(int width);
    void slotSetHeight(int height);
    void slotSetSize(QSize size);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();

    QGraphicsScene* m_scene = nullptr;
    QGraphicsView* m_view = nullptr;
    QGraphicsProxyWidget* m_proxy = nullptr;
    QSize m_virtualSize{-1, -1};
};

} // namespace QZWidgets
