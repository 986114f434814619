/*
 * Builds a frameless window with its own title bar and can run it as a modal dialog. The
 * constructor places the buttons and icon inside the title label and leaves bodyLayout for the
 * content of derived windows. exec() shows the window and waits in its own event loop; accept()
 * and reject() end that loop with 1 or 0, which exec() returns. The Close button and, from the
 * first exec() on, the Escape key both go through reject().
 */
#include "widgets/windows/TopWidget.h"

#include "widgets/app/App.h"
#include "widgets/helpers/WidgetNaming.h"
#include "widgets/windows/IconLabel.h"
#include "widgets/windows/TitleLabel.h"

#include <QAction>
#include <QBitmap>
#include <QHBoxLayout>
#include <QMovie>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace QZWidgets {

namespace {

QPushButton* newTitleButton(const QString& name, const QString& toolTip, QStyle::StandardPixmap icon, QStyle* style)
{
    auto* button = new QPushButton;
    setNameAndToolTip(button, name, toolTip);
    button->setFixedSize(24, 24);
    button->setFlat(true);
    // No style rule pictures these buttons: the style's own title-bar icons.
    button->setIcon(style->standardIcon(icon));
    return button;
}

} // namespace

TopWidget::TopWidget(bool separateContentArea, QWidget* parent)
    : QFrame(parent)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);

    closeButton
        = newTitleButton(QStringLiteral("TopWidgetClose"), tr("Close"), QStyle::SP_TitleBarCloseButton, style());
    maximizeButton
        = newTitleButton(QStringLiteral("TopWidgetMaximize"), tr("Maximize"), QStyle::SP_TitleBarMaxButton, style());
    minimizeButton
        = newTitleButton(QStringLiteral("TopWidgetMinimize"), tr("Minimize"), QStyle::SP_TitleBarMinButton, style());
    titleLabel = new TitleLabel;
    titleLabel->setAlignment(Qt::AlignCenter);
    iconLabel = new IconLabel;
    iconLabel->setFixedSize(24, 24);
    // Takes no room in the title bar until setIcon() shows it.
    iconLabel->hide();

    setNameAndToolTip(titleLabel, QStringLiteral("TopWidgetTitle"), tr("Title"));
    titleLabel->setFixedHeight(28);
    titleLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    connect(closeButton, &QPushButton::clicked, this, &TopWidget::reject);
    connect(maximizeButton, &QPushButton::clicked, this, &TopWidget::showMaximized);
    connect(minimizeButton, &QPushButton::clicked, this, &TopWidget::showMinimized);

    // The layout belongs to the label, so the buttons and icon become its children and lie on top
    // of the title text.
    auto* titleBar = new QHBoxLayout(titleLabel);
    titleBar->setContentsMargins(1, 1, 1, 1);
    titleBar->setSpacing(1);
    if (App::isStoreBuild()) {
        titleBar->addWidget(closeButton);
        titleBar->addWidget(maximizeButton);
        titleBar->addWidget(minimizeButton);
        titleBar->addStretch();
        titleBar->addWidget(iconLabel);
        titleBar->addStretch();
    } else {
        titleBar->addWidget(iconLabel);
        titleBar->addStretch();
        titleBar->addWidget(minimizeButton);
        titleBar->addWidget(maximizeButton);
        titleBar->addWidget(closeButton);
    }

    bodyLayout = new QVBoxLayout;
    // In both forms the title label is a direct child of this window, which dragging needs because
    // TitleLabel moves its parent. With a separate area bodyLayout holds content alone; otherwise
    // the title is its first item, so content inserted at index 0 would land above the title.
    if (separateContentArea) {
        auto* content = new QWidget;
        content->setObjectName(QStringLiteral("TopOverWidget"));
        bodyLayout->setContentsMargins(0, 0, 0, 0);
        bodyLayout->setSpacing(0);
        content->setLayout(bodyLayout);
        auto* windowLayout = new QVBoxLayout(this);
        windowLayout->setContentsMargins(0, 0, 0, 0);
        windowLayout->setSpacing(0);
        windowLayout->addWidget(titleLabel);
        windowLayout->addWidget(content);
    } else {
        bodyLayout->setContentsMargins(1, 1, 1, 1);
        bodyLayout->setSpacing(1);
        bodyLayout->addWidget(titleLabel);
        setLayout(bodyLayout);
    }
}

TopWidget::~TopWidget() = default;

void TopWidget::setTitle(const QString& title)
{
    titleLabel->setText(title);
    setWindowTitle(title);
}

void TopWidget::setTitleHeight(int height)
{
    titleLabel->setFixedHeight(height);
}

void TopWidget::hideCloseButton()
{
    closeButton->hide();
}
void TopWidget::hideMaximizeButton()
{
    maximizeButton->hide();
}
void TopWidget::hideMinimizeButton()
{
    minimizeButton->hide();
}
void TopWidget::showCloseButton()
{
    closeButton->show();
}
void TopWidget::showMaximizeButton()
{
    maximizeButton->show();
}
void TopWidget::showMinimizeButton()
{
    minimizeButton->show();
}

void TopWidget::setIcon(const QPixmap& pixmap)
{
    // Stretched to the label's 24 x 24 whatever its shape, so a 48 x 24 picture is squeezed to
    // half its width.
    iconLabel->setPixmap(pixmap.scaled(24, 24, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    iconLabel->show();
}

void TopWidget::setTitleOverlay(QWidget* widget, const QPoint& offset)
{
    titleLabel->setOverlay(widget, offset);
}

void TopWidget::setTitlePixmap(const QPixmap& pixmap, const QPoint& offset)
{
    auto* label = new QLabel;
    label->setPixmap(pixmap);
    // Hands the new label to the title label, which deletes it when another overlay replaces it or
    // the title goes.
    setTitleOverlay(label, offset);
    label->setFixedSize(pixmap.size());
    label->setAutoFillBackground(false);
    // An opaque picture has no mask and shows whole.
    if (!pixmap.mask().isNull())
        label->setMask(pixmap.mask());
}

void TopWidget::setTitleMovie(QMovie* movie, const QPoint& offset)
{
    auto* label = new QLabel;
    label->setMovie(movie);
    setTitleOverlay(label, offset);
    // Started first so that there is a current frame to read. The overlay's size and mask come
    // from that one frame and stay for the whole animation; the movie itself is not owned by the
    // overlay.
    movie->start();
    const QPixmap frame = movie->currentPixmap();
    label->setFixedSize(frame.size());
    label->setAutoFillBackground(false);
    if (!frame.mask().isNull())
        label->setMask(frame.mask());
}

int TopWidget::exec()
{
    // Modality has to be set before the window is shown to take effect.
    setAttribute(Qt::WA_ShowModal, true);
    show();
    // Made once, so repeated exec() calls do not add a second Escape shortcut.
    if (!escapeAction) {
        escapeAction = new QAction(this);
        escapeAction->setShortcut(QKeySequence(Qt::Key_Escape));
        connect(escapeAction, &QAction::triggered, this, &TopWidget::reject);
        addAction(escapeAction);
    }
    const int result = eventLoop.exec(QEventLoop::DialogExec);
    hide();
    return result;
}

void TopWidget::accept()
{
    // Without a running exec() there is nothing to end, and the window stays as it is.
    if (eventLoop.isRunning())
        eventLoop.exit(1);
}

void TopWidget::reject()
{
    // A window opened with plain show() has no loop to end, so Close just hides it and keeps the
    // object.
    if (eventLoop.isRunning())
        eventLoop.exit(0);
    else
        hide();
}

} // namespace QZWidgets
