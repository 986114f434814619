#pragma once

#include <QObject>

#include <functional>

class QSlider;
class QTimer;

namespace QZWidgets {
class Label;
}

namespace QZMusic {

// The volume row of the music pages' settings dialogs: a slider from 0 to
// 100 beside an 80 by 80 picture of the volume's level. A drag of the handle
// shows the level as it goes and is stored when released; a step of the
// keyboard, the wheel or a click on the groove is stored at once and
// announced once the user pauses, so that a run of steps sounds once.
class VolumeControl : public QObject
{
    Q_OBJECT
public:
    // `read` gives the stored volume, `store` stores one.
    VolumeControl(std::function<int()> read, std::function<void(int)> store, QObject* parent);

    // Made without a parent, for the dialog's layout.
    QSlider* slider() const { return m_slider; }
    QZWidgets::Label* picture() const { return m_picture; }
    // 1 silent, 2 low, 3 middle, 4 high; -1 before the first picture.
    int shownLevel() const { return m_shownLevel; }

    // Shows the stored volume without storing it again.
    void load();
    // Announces a pending step now (the dialog is closing).
    void flush();

    // The level of a volume: 1 below 1, 2 up to 30, 3 up to 60, else 4.
    static int level(int value);
    static QString levelPicture(int level);

signals:
    void volumeChanged();

private:
    void showLevel(int value);
    void released();
    void stepped(int value);

    std::function<int()> m_read;
    std::function<void(int)> m_store;
    QSlider* m_slider;
    QZWidgets::Label* m_picture;
    QTimer* m_announce;
    int m_shownLevel = -1;
    bool m_loading = false;
};

} // namespace QZMusic
