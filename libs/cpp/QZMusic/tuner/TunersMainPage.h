#pragma once

#include "QZMusicCore/tuner/TunerInstrument.h"

#include <QFrame>
#include <QMap>
#include <QString>

class QBoxLayout;
class QGridLayout;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace QZMusic {

class TunerBasePage;
class TunersCommonPanel;

// The instrument chooser: a picture button per instrument, with its caption,
// under the tuners' common control bar, whose choices it passes on. The
// buttons are 96 pixels in three columns where there is room; in less
// room they shrink and the columns change, their captions always whole.
class TunersExplorer : public QFrame
{
    Q_OBJECT
public:
    static constexpr int LargestTile = 96;
    static constexpr int SmallestTile = 24;

    explicit TunersExplorer(QWidget* parent = nullptr);

    QPushButton* instrumentButton(InstrumentId id) const { return buttons.value(id); }
    TunersCommonPanel* commonPanel() const { return panel; }
    int columns() const { return m_columns; }
    int tileSide() const { return m_tileSide; }

    // How the buttons lie in a size: columns, button side and the width
    // that takes; a side of 0 when the captions cannot fit.
    struct Arrangement
    {
        int columns = 3;
        int side = 0;
        int width = 0;
    };
    Arrangement arrangementFor(const QSize& size) const;

    // Three columns of the largest buttons.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void showViolin();
    void showViola();
    void showCello();
    void showDoubleBass();
    void showGuitar();
    void showBassGuitar();
    void showUkulele();
    void showBanjo();
    void showMandolin();
    void showBalalaika();
    void showDombra();
    // For a promotion control; nothing in the chooser emits it.
    void showMore();
    void repeatModeChangedTo(bool on);
    void a4pitchChanged(int hz);
    // Any instrument button, with its instrument.
    void showInstrument(QZMusic::InstrumentId id);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void slotUpdateVisability();

private:
    void arrange(const QSize& size);
    void place(int columns);

    TunersCommonPanel* panel = nullptr;
    QMap<InstrumentId, QPushButton*> buttons;
    QGridLayout* grid = nullptr;
    // In reading order: the chooser's rows of three, left to right.
    QVector<QPushButton*> tiles;
    QVector<QLabel*> captions;
    int m_columns = 3;
    int m_tileSide = LargestTile;
};

// The body of every tuner screen: the tuner pages in a stack beside the
// instrument chooser. With one instrument it builds only that page and
// hides the chooser; otherwise all eleven, chosen in the chooser. It keeps
// the window's size; the screen around it puts the tuners' style sheet on
// itself.
class TunersMainPage : public QFrame
{
    Q_OBJECT
public:
    // With every instrument, the smallest size it lays out in: narrower
    // than chooser and tuner side by side, it shows one at a time, the
    // tuner with a Back button to the chooser.
    static constexpr int MinimumWidth = 420;
    static constexpr int MinimumHeight = 240;

    // Every instrument's tuner, with the chooser.
    explicit TunersMainPage(QWidget* parent = nullptr);
    // Only the instrument's tuner.
    explicit TunersMainPage(InstrumentId instrument, QWidget* parent = nullptr);
    // By key ("Bass", any case); with an unknown key, every instrument.
    TunersMainPage(QWidget* parent, bool singleInstrument, QString instrumentKey);
    // One of chooser and tuner at a time.
    bool showsOneLevel() const { return oneLevel; }
    // The size it was left at.
    QSize sizeHint() const override;

    // The chooser's bar drives every page: the pages show their own Repeat
    // and Pitch only while the chooser is out of sight (one level), all
    // bars kept in step.
    void hideCommonButtons();
    TunerBasePage* currentTuner() const;
    QBoxLayout* boxLayout() const { return mainLayout; }
    TunerBasePage* page(InstrumentId id) const { return pages.value(id); }
    QStackedWidget* stack() const { return tunerStack; }
    TunersExplorer* chooser() const { return explorer; }

public slots:
    void slotShowViolin();
    void slotShowViola();
    void slotShowCello();
    void slotShowDoubleBass();
    void slotShowGuitar();
    void slotShowBassGuitar();
    void slotShowUkulele();
    void slotShowBanjo();
    void slotShowBalalaika();
    void slotShowMandolin();
    void slotShowDombra();
    void slotSetRepeatMode(bool on);
    void slotA4PitchChanged(int hz);
    void slotGoHome();
    void slotShowTuner();
    void slotGotoPromotedApp();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // One instrument's tuner, or with null every instrument's; the chooser
    // hidden on a single-instrument screen.
    void build(const TunerInstrument* only, bool singleInstrument);
    void showPage(InstrumentId id);
    void fitLevels(const QSize& size);
    void placeCommonButtons();

    QMap<InstrumentId, TunerBasePage*> pages;
    QFrame* separator = nullptr;
    bool allInstruments = false;
    // Chooser and tuner one at a time: a small screen, or too narrow a page.
    bool oneLevel = false;
    // The pages' Repeat and Pitch give way to the chooser's.
    bool commonButtonsOnChooser = false;
    QStackedWidget* tunerStack = nullptr;
    TunersExplorer* explorer = nullptr;
    QBoxLayout* mainLayout = nullptr;
};

// The style sheet every tuner screen puts on itself (never on the
// application): the shell's rules, then the tuners'.
QString tunersStyleSheet();

} // namespace QZMusic
