#pragma once

#include <QFrame>

class QHBoxLayout;
class QLayout;
class QPushButton;

namespace QZWidgets {

// A custom title bar: dragging it reports where the owner's window should
// go, and it offers a close button and a row of zoom tools, whose clicks it
// passes on as signals.
class WindowTitle : public QFrame
{
    Q_OBJECT
public:
    explicit WindowTitle(QWidget* parent = nullptr);

    // Puts the layout, in a row without margins, into the tools place.
    void setToolsLayout(QLayout* layout);
    bool isMenuVisible() const { return m_menuVisible; }

signals:
    // The new top-left corner of the owner's window.
    void changePosition(const QPoint& position);
    void closeWindow();
    void zoomInClicked();
    void zoomOutClicked();
    void hundredPercentClicked();
    void optimizeToggled(bool on);

private slots:
    void slotMenuAboutToShow();
    void slotMenuAboutToHide();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPushButton* m_optimizeButton = nullptr;
    QPushButton* m_hundredPercentButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    QPushButton* m_actionsButton = nullptr;
    QHBoxLayout* m_titleLayout = nullptr;
    int m_pressX = 0;
    int m_pressY = 0;
    QWidget* m_tools = nullptr;
    QFrame* m_titleBar = nullptr;
    bool m_menuVisible = false;
};

} // namespace QZWidgets
