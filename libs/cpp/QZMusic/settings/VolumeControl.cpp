/*
 * Ties a slider to a stored volume through two callbacks and keeps a level picture in step with
 * it. Drags and single steps take separate paths: a drag updates the picture as it moves and is
 * stored on release, while a step is stored at once and starts a timer that delays volumeChanged.
 */
#include "QZMusic/settings/VolumeControl.h"

#include "widgets/helpers/Label.h"

#include <QPixmap>
#include <QSlider>
#include <QTimer>

namespace QZMusic {

VolumeControl::VolumeControl(std::function<int()> read, std::function<void(int)> store, QObject* parent)
    : QObject(parent)
    , m_read(std::move(read))
    , m_store(std::move(store))
    , m_slider(new QSlider(Qt::Horizontal))
    , m_picture(new QZWidgets::Label)
    , m_announce(new QTimer(this))
{
    m_picture->setObjectName(QStringLiteral("VolumeLabel"));
    m_picture->setFixedSize(80, 80);
    m_slider->setRange(0, 100);
    m_announce->setSingleShot(true);
    m_announce->setInterval(400);
    connect(m_announce, &QTimer::timeout, this, &VolumeControl::volumeChanged);
    connect(m_slider, &QSlider::sliderMoved, this, &VolumeControl::showLevel);
    connect(m_slider, &QSlider::sliderReleased, this, &VolumeControl::released);
    connect(m_slider, &QSlider::valueChanged, this, &VolumeControl::stepped);
}

void VolumeControl::load()
{
    const int stored = qBound(0, m_read(), 100);
    // Called directly because stepped() returns early while loading, and setValue emits nothing
    // when the value is unchanged.
    showLevel(stored);
    // setValue runs stepped() before it returns; the flag keeps that call from storing the value
    // and starting the timer.
    m_loading = true;
    m_slider->setValue(stored);
    m_loading = false;
}

void VolumeControl::flush()
{
    if (m_announce->isActive()) {
        m_announce->stop();
        emit volumeChanged();
    }
}

int VolumeControl::level(int value)
{
    if (value < 1)
        return 1;
    if (value <= 30)
        return 2;
    if (value <= 60)
        return 3;
    return 4;
}

QString VolumeControl::levelPicture(int level)
{
    switch (level) {
    case 1: return QStringLiteral(":/Button_Volume.png");
    case 2: return QStringLiteral(":/Button_Volume_1.png");
    case 3: return QStringLiteral(":/Button_Volume_2.png");
    default: return QStringLiteral(":/Button_Volume_3.png");
    }
}

void VolumeControl::showLevel(int value)
{
    const int shown = level(value);
    // Skips loading the pixmap again while the level stays the same, as from 31 to 60.
    if (shown == m_shownLevel)
        return;
    m_shownLevel = shown;
    m_picture->setPixmap(QPixmap(levelPicture(shown)));
}

void VolumeControl::released()
{
    // Drops the announcement of an earlier step, since this one already covers it; otherwise
    // volumeChanged would come twice.
    m_announce->stop();
    m_store(m_slider->value());
    emit volumeChanged();
}

void VolumeControl::stepped(int value)
{
    // A drag is stored when the handle is released.
    if (m_loading || m_slider->isSliderDown())
        return;
    showLevel(value);
    m_store(value);
    // Restarts the 400 ms wait: steps at 0, 200 and 300 ms give one announcement at about 700 ms.
    m_announce->start();
}

} // namespace QZMusic
