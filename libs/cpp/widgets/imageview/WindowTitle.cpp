/*
 * Builds the title strip of a picture window and turns its clicks and drags into signals; the
 * owner does the zooming, moving and closing. The zoom, 100 percent, optimize and close buttons
 * are wired straight to signals. Dragging works in two steps: the press stores where the strip was
 * held, and each move reports the position that keeps this point under the mouse. The owner can
 * place its own tools at the left through setToolsLayout().
 */
#include "widgets/imageview/WindowTitle.h"

#include "widgets/helpers/WidgetNaming.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace QZWidgets {

WindowTitle::WindowTitle(QWidget* parent)
    : QFrame(parent)
{
    // The actions menu is kept, hidden and unconnected, for owners that
    // show its button and connect its entries.
    m_actionsButton = new QPushButton(QStringLiteral("Actions"), this);
    m_actionsButton->setObjectName(QStringLiteral("Actions"));
    m_actionsButton->setFlat(true);
    // The button is the parent because setMenu() does not take ownership of the menu.
    auto* menu = new QMenu(m_actionsButton);
    menu->addAction(tr("Save as..."));
    menu->addAction(tr("Open with default program"));
    menu->addSeparator();
    menu->addAction(tr("Forward via e-mail"));
    m_actionsButton->setMenu(menu);
    m_actionsButton->hide();
    connect(menu, &QMenu::aboutToShow, this, &WindowTitle::slotMenuAboutToShow);
    connect(menu, &QMenu::aboutToHide, this, &WindowTitle::slotMenuAboutToHide);

    m_closeButton = makeFlatButton(QStringLiteral("CloseButton"));
    connect(m_closeButton, &QPushButton::clicked, this, &WindowTitle::closeWindow);

    QPushButton* zoomIn = makeFlatButton(QStringLiteral("ZoomInButton"));
    QPushButton* zoomOut = makeFlatButton(QStringLiteral("ZoomOutButton"));
    m_hundredPercentButton = makeFlatButton(QStringLiteral("100PercentButton"));
    m_optimizeButton = makeFlatButton(QStringLiteral("AlwaysOptimizeButton"));
    m_optimizeButton->setCheckable(true);
    // Checked before toggled is connected, so optimizeToggled is not sent for the starting state;
    // the owner has to begin with it switched on.
    m_optimizeButton->setChecked(true);
    m_optimizeButton->setFixedSize(32, 32);
    // As in the viewer's zoom bar: "ZoomInButton" comes first and lowers
    // the zoom, "ZoomOutButton" raises it.
    connect(zoomIn, &QPushButton::clicked, this, &WindowTitle::zoomOutClicked);
    connect(zoomOut, &QPushButton::clicked, this, &WindowTitle::zoomInClicked);
    connect(m_hundredPercentButton, &QPushButton::clicked, this, &WindowTitle::hundredPercentClicked);
    connect(m_optimizeButton, &QPushButton::toggled, this, &WindowTitle::optimizeToggled);

    m_tools = new QWidget;
    m_tools->setObjectName(QStringLiteral("WindowTitleTools"));
    m_titleBar = new QFrame;
    m_titleBar->setObjectName(QStringLiteral("WindowTitleBar"));
    // A cursor of its own keeps the bar from taking over one set on a parent.
    m_titleBar->setCursor(Qt::ArrowCursor);

    auto* inner = new QHBoxLayout;
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    inner->addWidget(zoomIn);
    inner->addWidget(zoomOut);
    inner->addWidget(m_hundredPercentButton);
    inner->addWidget(m_optimizeButton);
    inner->addStretch();
    m_titleLayout = new QHBoxLayout(m_titleBar);
    m_titleLayout->setContentsMargins(5, 5, 5, 5);
    m_titleLayout->setSpacing(3);
    m_titleLayout->addWidget(m_tools);
    m_titleLayout->addLayout(inner);
    m_titleLayout->addWidget(m_closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_titleBar);
}

void WindowTitle::setToolsLayout(QLayout* layout)
{
    // A widget holds one layout at a time, so the old row must go before the new one is made. The
    // layout passed in earlier is deleted with it and must not be used again; its widgets stay
    // children of m_tools. On the first call there is nothing to delete.
    delete m_tools->layout();
    auto* row = new QHBoxLayout(m_tools);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addLayout(layout);
}

void WindowTitle::slotMenuAboutToShow()
{
    m_menuVisible = true;
}

void WindowTitle::slotMenuAboutToHide()
{
    m_menuVisible = false;
}

void WindowTitle::mousePressEvent(QMouseEvent* event)
{
    m_pressX = event->pos().x();
    m_pressY = event->pos().y();
    QFrame::mousePressEvent(event);
}

void WindowTitle::mouseMoveEvent(QMouseEvent* event)
{
    // Gives the new top left corner of this widget on the screen: held at (20, 10) with the mouse
    // now at (500, 300), it is (480, 290).
    emit changePosition(event->globalPos() - QPoint(m_pressX, m_pressY));
    QFrame::mouseMoveEvent(event);
    // The base class ignores the event, which would send it on to the parent, so it is accepted
    // after that call.
    event->accept();
}

} // namespace QZWidgets
