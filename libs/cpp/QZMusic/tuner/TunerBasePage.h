#pragma once

#include <QFrame>
#include <QMap>
#include <QPixmap>
#include <QPushButton>
#include <QString>

class QLabel;
class QSignalMapper;
class QTimer;

namespace QZMusic {

class ChromaticTunerManager;
class ChromaticWidget;
class ModesPanel;
class NotePlayer;

// A reference-tone button: it asks for its tone as soon as it goes down.
class TuneButton : public QPushButton
{
    Q_OBJECT
public:
    explicit TuneButton(QWidget* parent = nullptr);

signals:
    void play();
};

// The row of ten reference-tone buttons (the page shows those it uses). In
// repeat mode they are checkable, one at most, and the checked string is
// played again every second.
class ButtonsPanel : public QFrame
{
    Q_OBJECT
public:
    static constexpr int ButtonCount = 10;
    static constexpr int ReplayMs = 1000;

    explicit ButtonsPanel(QWidget* parent = nullptr);

    // Null for an index outside 0 to 9.
    TuneButton* button(int index) const;
    bool isRepeatMode() const { return repeatMode; }
    QTimer* timer() const { return replayTimer; }
    // The buttons' side is a sixth and a half of the panel's width, at
    // most this (the page's height may allow less), and never so much that
    // the buttons shown overrun the panel.
    void setMaximumSide(int side);
    // Sizes the buttons again, after buttons were shown or hidden.
    void fitButtons();
    void fitFont(int side);

public slots:
    void slotClicked(bool checked);
    void slotTimeOut();
    void slotSetRepeatMode(bool on);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QMap<int, TuneButton*> buttons;
    int maximumSide = QWIDGETSIZE_MAX;
    int fontPixels = 24;
    bool repeatMode = false;
    QTimer* replayTimer = nullptr;
};

// One instrument's tuner: the modes panel, the dial showing what the
// microphone hears and the reference-tone buttons, over the instrument's
// picture. Each button plays its string's sample at the stored concert
// pitch and volume.
class TunerBasePage : public QFrame
{
    Q_OBJECT
public:
    // Room for the bar, a small dial and a row of buttons.
    static constexpr int MinimumHeight = 180;

    explicit TunerBasePage(QWidget* parent = nullptr);
    ~TunerBasePage() override;

    TuneButton* button(int index) const;
    void setPicture(const QPixmap& pixmap) { picture = pixmap; }
    void setBackgroundPicture(const QPixmap& pixmap) { backgroundPicture = pixmap; }
    void setVolumeNoteFile(const QString& pattern) { volumeNoteFile = pattern; }
    QString volumeNotePattern() const { return volumeNoteFile; }
    void showBackButton();
    void hideBackButton();
    void hideCommonButtons();
    void showCommonButtons();
    ModesPanel* getModesPanel() const { return modesPanel; }
    ButtonsPanel* getButtonsPanel() const { return buttonsPanel; }
    ChromaticWidget* chromaticDisplay() const { return chromaticWidget; }
    // Shown from the first reference tone that finds no sound device on.
    QLabel* soundNoticeLabel() const { return soundNotice; }
    QLabel* microphoneNoticeLabel() const { return microphoneNotice; }

    // Plays the samples: the pool at the tuners' volume unless handed
    // another. Not owned.
    NotePlayer* notePlayer() const { return m_player; }
    void setNotePlayer(NotePlayer* player);
    // Adds a More entry opening what the application's store hook makes of
    // `link`; nothing when that is empty.
    void addModeAction(const QPixmap& icon, const QString& text, const QString& link);

    // The file a sample pattern names at the stored pitch.
    static QString sampleFile(const QString& pattern);
    // The patterns of the reference tones, decoded ahead while the page
    // shows so that a tone and its repeats start with the next block.
    void setReferencePatterns(const QStringList& patterns) { m_referencePatterns = patterns; }

signals:
    void goBack();

protected slots:
    // Plays the sample a pattern names at the stored pitch and volume, if
    // the page is showing.
    void slotPlay(QString pattern);

public slots:
    void slotSetRepeatMode(bool on);
    void slotA4PitchChanged(int hz);
    void slotPlayVolumeNote();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Sizes the dial and the buttons to the page.
    void fitContents();
    void prepareReferenceTones();

    ButtonsPanel* buttonsPanel = nullptr;
    ModesPanel* modesPanel = nullptr;
    QPixmap backgroundPicture;
    QPixmap picture;
    QPixmap scaledPicture;
    QSignalMapper* signalMapper = nullptr;
    QString resourcesDir;
    NotePlayer* m_player = nullptr;
    ChromaticWidget* chromaticWidget = nullptr;
    ChromaticTunerManager* tunerManager = nullptr;
    QString volumeNoteFile = QStringLiteral("");
    QLabel* soundNotice = nullptr;
    QLabel* microphoneNotice = nullptr;
    QStringList m_referencePatterns;
};

} // namespace QZMusic
