#include "widgets/frames/MovieLabel.h"

#include <QImageReader>
#include <QMovie>
#include <QResizeEvent>
#include <QTimer>

#include <cmath>

namespace QZWidgets {

MovieLabel::MovieLabel(const QString& fileName, QWidget* parent)
    : QLabel(parent)
    , m_movie(new QMovie(fileName))
    , m_stopTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("MovieLabel"));
    setAlignment(Qt::AlignCenter);
    setMovie(m_movie);
    // One timer, restarted at each show, so a stop meant for an earlier
    // show never cuts a later one short.
    m_stopTimer->setSingleShot(true);
    connect(m_stopTimer, &QTimer::timeout, m_movie, &QMovie::stop);
}

MovieLabel::~MovieLabel()
{
    // The label does not own the movie it shows.
    setMovie(nullptr);
    delete m_movie;
}

void MovieLabel::setSpeed(int percent)
{
    m_movie->setSpeed(percent);
}

QSize MovieLabel::scaledMovieSize(const QSize& size)
{
    return QSize(int(std::lround(size.width() / 1.1)), int(std::lround(size.height() / 1.1)));
}

void MovieLabel::showEvent(QShowEvent* event)
{
    m_movie->start();
    if (m_stopDelay > 0)
        m_stopTimer->start(m_stopDelay);
    QLabel::showEvent(event);
}

void MovieLabel::hideEvent(QHideEvent* event)
{
    m_stopTimer->stop();
    m_movie->stop();
    QLabel::hideEvent(event);
}

QSize MovieLabel::fittedMovieSize(const QSize& size, const QSize& own)
{
    const QSize room = scaledMovieSize(size);
    if (!own.isValid() || own.isEmpty())
        return room;
    // Enlarged, a small animation only blurs.
    if (own.width() <= room.width() && own.height() <= room.height())
        return own;
    return own.scaled(room, Qt::KeepAspectRatio);
}

void MovieLabel::resizeEvent(QResizeEvent* event)
{
    if (!m_ownSize.isValid())
        m_ownSize = QImageReader(m_movie->fileName()).size();
    m_movie->setScaledSize(fittedMovieSize(event->size(), m_ownSize));
    QLabel::resizeEvent(event);
}

} // namespace QZWidgets
