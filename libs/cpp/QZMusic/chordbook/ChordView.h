#pragma once

#include <QFrame>
#include <QString>
#include <QStringList>
#include <QVector>

class QPushButton;

namespace QZMusic {

class ChordStandardView;
class ChordTabView;
class ChordPhotoView;

// The middle band of a chord book page: the chord as a diagram above its
// tablature, a photo of the fingering, and a narrow column with the play
// button over a picture of the instrument.
class ChordView : public QFrame
{
    Q_OBJECT
public:
    explicit ChordView(QWidget* parent = nullptr);

    // Names the instrument of all three views and its picture
    // ("InstrumentLabel_" + name, 40 by 105).
    void setInstrument(const QString& name);
    void setChord(int index, const QVector<int>& frets, const QString& name);
    void setSounds(const QStringList& samplePaths);

    QString instrument() const { return m_instrument; }
    ChordStandardView* standardView() const { return m_standard; }
    ChordTabView* tabView() const { return m_tab; }
    ChordPhotoView* photoView() const { return m_photo; }
    QFrame* instrumentPicture() const { return m_picture; }
    QPushButton* playButton() const { return m_play; }

signals:
    void play();

private:
    ChordStandardView* m_standard;
    ChordTabView* m_tab;
    ChordPhotoView* m_photo;
    QFrame* m_picture;
    QPushButton* m_play;
    QString m_instrument;
};

} // namespace QZMusic
