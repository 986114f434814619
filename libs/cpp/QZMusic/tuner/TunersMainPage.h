#pragma once

#include "QZMusicCore/tuner/TunerInstrument.h"

#include <QFrame>
#include <QMap>
#include <QString>

class QBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace QZMusic {

class TunerBasePage;
class TunersCommonPanel;

// The instrument chooser: a picture button per instrument, with its caption,
// under the tuners' common control bar, whose choices it passes on.
class TunersExplorer : public QFrame
{
    Q_OBJECT
public:
    explicit TunersExplorer(QWidget* parent = nullptr);

    QPushButton* instrumentButton(TunerInstrument::Id id) const { return buttons.value(id); }
    TunersCommonPanel* commonPanel() const { return panel; }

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
    void showInstrument(int id);

private slots:
    void slotUpdateVisability();

private:
    TunersCommonPanel* panel = nullptr;
    QMap<TunerInstrument::Id, QPushButton*> buttons;
};

// The body of every tuner screen: the tuner pages in a stack beside the
// instrument chooser. With one instrument it builds only that page and
// hides the chooser; otherwise all eleven, chosen in the chooser. It
// installs the tuners' style sheet for the whole application and keeps
// the window's size.
class TunersMainPage : public QFrame
{
    Q_OBJECT
public:
    TunersMainPage(QWidget* parent, bool singleInstrument, QString instrumentKey);

    void hideCommonButtons();
    TunerBasePage* currentTuner() const;
    QBoxLayout* boxLayout() const { return mainLayout; }
    TunerBasePage* page(TunerInstrument::Id id) const { return pages.value(id); }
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
    void showPage(TunerInstrument::Id id);

    QMap<TunerInstrument::Id, TunerBasePage*> pages;
    QStackedWidget* tunerStack = nullptr;
    TunersExplorer* explorer = nullptr;
    QBoxLayout* mainLayout = nullptr;
};

// The style sheet the tuner screens install: the shell's rules, then the
// tuners'.
QString tunersStyleSheet();

} // namespace QZMusic
