#include "widgets/progress/UpdateIndicationDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QTimer>
#include <QVBoxLayout>

namespace QZWidgets {

namespace {

const QString kLoading = QStringLiteral(":/pix/loading.gif");

} // namespace

UpdateIndicationDialog::UpdateIndicationDialog(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setWindowOpacity(0.8);
    setMinimumHeight(70);
    m_animation = new QLabel(this);
    m_text = new QLabel(this);
    m_movie = new QMovie(kLoading, QByteArray(), this);
    m_movie->setSpeed(300);
    m_animation->setMovie(m_movie);
    // Sized before the first show, so that the window's size hint holds
    // the animation: grown only at show, a window on X briefly squeezes
    // the text until the server answers the resize.
    m_movie->jumpToFrame(0);
    m_animation->setFixedSize(m_movie->currentPixmap().size());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(3);
    layout->addWidget(m_animation);
    layout->addWidget(m_text);

    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(10000);
    connect(m_timer, &QTimer::timeout, this, &UpdateIndicationDialog::slotTimeOut);
}

void UpdateIndicationDialog::setText(const QString& text)
{
    m_text->setText(text);
}

void UpdateIndicationDialog::showEvent(QShowEvent* event)
{
    m_movie->start();
    QDialog::showEvent(event);
    m_timer->start();
}

void UpdateIndicationDialog::hideEvent(QHideEvent* event)
{
    m_movie->stop();
    m_timer->stop();
    QWidget::hideEvent(event);
}

void UpdateIndicationDialog::slotTimeOut()
{
    accept();
}

WaitLabel::WaitLabel(const QString& text, QWidget* parent)
    : QLabel(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setWindowOpacity(0.5);
    setText(text);
    setFixedSize(width(), 300);
    m_animation = new QLabel(this);
    auto* movie = new QMovie(kLoading, QByteArray(), m_animation);
    m_animation->setMovie(movie);
    movie->start();
    m_animation->setFixedSize(movie->currentPixmap().size() + QSize(5, 5));
    // The text keeps the layout's margin from the edges too, and the
    // animation stands in the middle, whatever the text's alignment.
    setMargin(20);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(10);
    layout->addWidget(m_animation, 0, Qt::AlignCenter);
}

} // namespace QZWidgets
