#include "widgets/frames/DropWidget.h"

#include "ZDesktop/Os.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

namespace QZWidgets {

DropWidget::DropWidget(QWidget* parent)
    : Label(parent)
{
    setAcceptDrops(true);
    setPixmap(QPixmap(QStringLiteral(":/droparea.png")));
    setObjectName(QStringLiteral("DropArea"));
    setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    setText(QStringLiteral("<H1>") + tr("Drop the photos here") + QStringLiteral("</H1>"));
    // A narrow area breaks the title rather than cutting it.
    setWordWrap(true);

    m_openButton = new QPushButton(tr("Click to open the photos"), this);
    m_openButton->setObjectName(QStringLiteral("PushButton"));
    m_openButton->setIcon(QIcon(QStringLiteral(":/openfiles.png")));
    m_openButton->setFixedHeight(32);
    connect(m_openButton, &QPushButton::clicked, this, &DropWidget::slotOpenClicked);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch();
    column->addWidget(m_openButton);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(column);
}

void DropWidget::resizeEvent(QResizeEvent* event)
{
    Label::resizeEvent(event);
    keepInsidePicture();
}

void DropWidget::keepInsidePicture()
{
    // The title and the button stand inside the picture as it is drawn,
    // clear of its edge, where a frame runs: over it in a wide or tall area
    // the picture fills only the middle, and the title would sit on the
    // frame and the button run across it.
    QRect picture = rect();
    const QSize pictureSize = this->pictureSize();
    if (!pictureSize.isEmpty())
        picture = placement(size(), 1.0, pictureSize, currentScaleMode()).target & rect();
    const int inset = qRound(qMin(picture.width(), picture.height()) * InsetShare);
    setContentsMargins(picture.left() + inset, picture.top() + inset, width() - 1 - picture.right() + inset,
                       height() - 1 - picture.bottom() + inset);
}

void DropWidget::setButtonText(const QString& text)
{
    m_openButton->setText(text);
}

void DropWidget::setDropText(const QString& text)
{
    setText(text);
}

void DropWidget::hideButton()
{
    m_openButton->hide();
}

void DropWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(QStringLiteral("text/uri-list")))
        event->acceptProposedAction();
    Label::dragEnterEvent(event);
}

void DropWidget::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    m_urls = urls;
    Label::dropEvent(event);
    deliver(urls);
}

void DropWidget::slotOpenClicked()
{
    QStringList paths;
    if (m_openMode != 0) {
        paths = Os::getOpenFileNames(this, tr("Open files"));
    } else {
        const QString folder = Os::getExistingDirectory(this, tr("Open folder"));
        if (!folder.isEmpty())
            paths << folder;
    }
    QList<QUrl> urls;
    for (const QString& path : qAsConst(paths))
        if (!path.isEmpty())
            urls << QUrl::fromLocalFile(path);
    if (urls.isEmpty())
        return;
    deliver(urls);
}

void DropWidget::deliver(const QList<QUrl>& urls)
{
    m_urls = urls;
    emit dropped(m_urls);
    if (m_hideOnDrop)
        hide();
}

} // namespace QZWidgets
