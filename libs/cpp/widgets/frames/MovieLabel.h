#pragma once

#include <QLabel>
#include <QSize>

class QMovie;
class QTimer;

namespace QZWidgets {

// A label that plays its animation only while it is shown, scaled to keep
// a margin inside the label and its own proportions, and can stop it a
// while after each show.
class MovieLabel : public QLabel
{
    Q_OBJECT
public:
    explicit MovieLabel(const QString& fileName, QWidget* parent = nullptr);
    ~MovieLabel() override;

    void setSpeed(int percent);
    // Stops the animation this many milliseconds after each show; 0 or
    // less plays it without end.
    void setStopAfter(int milliseconds) { m_stopDelay = milliseconds; }
    int stopAfter() const { return m_stopDelay; }
    QMovie* movie() const { return m_movie; }

    // The room for the animation in a label of `size`: each side / 1.1,
    // rounded, so it keeps a margin inside the label.
    static QSize scaledMovieSize(const QSize& size);
    // The animation of its own size `own` in that room: in its own
    // proportions, and never larger than it is.
    static QSize fittedMovieSize(const QSize& size, const QSize& own);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QMovie* m_movie = nullptr; // owned
    QTimer* m_stopTimer = nullptr;
    int m_stopDelay = -1;
    QSize m_ownSize; // read on the first resize
};

} // namespace QZWidgets
