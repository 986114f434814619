#pragma once

#include <QFrame>
#include <QMap>
#include <QPixmap>
#include <QString>

class QAction;
class QHBoxLayout;
class QMenu;
class QPushButton;
class QSignalMapper;

namespace QZMusic {

// The control bar of every tuner screen: Repeat (replay the chosen string
// every second), Pitch (the concert pitch of A4) and the application menu.
// Both choices are stored, so every tuner screen starts with them.
class TunersCommonPanel : public QFrame
{
    Q_OBJECT
public:
    explicit TunersCommonPanel(QWidget* parent = nullptr);

    // Shows "A4:<hz>Hz", stores the pitch, then announces it.
    void setPitch(int hz);
    // Shows a pitch or repeat mode chosen on another bar, without storing
    // or announcing it.
    void showPitch(int hz);
    void showRepeat(bool on);

    QPushButton* pitchButtonWidget() const { return pitchButton; }
    QPushButton* repeatButtonWidget() const { return repeatButton; }
    QPushButton* appButtonWidget() const { return appButton; }

signals:
    void repeatModeChangedTo(bool on);
    void a4pitchChanged(int hz);

private slots:
    void slotRepeatModeChanged(bool on);
    void slotAbout();

protected:
    QHBoxLayout* panelLayout = nullptr;
    QPushButton* pitchButton = nullptr;
    QPushButton* repeatButton = nullptr;
    QPushButton* appButton = nullptr;
    // The Pitch menu's entries by their pitch in Hz.
    QMap<int, QAction*> pitchActions;
};

// The bar above one instrument's tuner: the common controls plus a Modes
// button the page may give a menu, a More menu of links and a Back button
// for small screens.
class ModesPanel : public TunersCommonPanel
{
    Q_OBJECT
public:
    explicit ModesPanel(QWidget* parent = nullptr);

    // Lays the row out right to left (Back first) and shows Back.
    void showBackButton();
    // Undoes showBackButton.
    void hideBackButton();
    // Hides Pitch, Repeat and App where one bar outside drives every page.
    void hideCommonButtons();
    // Shows Pitch and Repeat again, while that bar is out of sight.
    void showCommonButtons();
    QPushButton* modesButton() const { return modesButtonWidget; }
    QPushButton* moreButton() const { return moreButtonWidget; }
    QPushButton* backButton() const { return backButtonWidget; }
    QMenu* moreMenu() const { return moreMenuWidget; }

    void addMoreAction(const QPixmap& pixmap, const QString& text, const QString& link);
    // The web store's page of one of the makers' applications.
    void addStoreAppAction(const QPixmap& pixmap, const QString& text, const QString& name, const QString& id);
    void addMoreSeparator();
    void addMoreMenuAction(QAction* action);
    // The shop entries and Wikipedia, opening the links set below.
    void fillMoreMenu();

    void setMustHaveUrl(const QString& url) { mustHaveUrl = url; }
    void setNiceToHaveUrl(const QString& url) { niceToHaveUrl = url; }
    void setReadUrl(const QString& url) { readUrl = url; }
    void setHearUrl(const QString& url) { hearUrl = url; }
    void setSeeUrl(const QString& url) { seeUrl = url; }
    void setWikipediaUrl(const QString& url) { wikipediaUrl = url; }

signals:
    void goBack();

private slots:
    void slotCallUrl(const QString& url);
    void slotMustHave();
    void slotNiceToHave();
    void slotRead();
    void slotHear();
    void slotSee();
    void slotWikipedia();

private:
    QPushButton* modesButtonWidget = nullptr;
    QPushButton* moreButtonWidget = nullptr;
    QMenu* moreMenuWidget = nullptr;
    QSignalMapper* linkMapper = nullptr;
    QPushButton* backButtonWidget = nullptr;
    QString mustHaveUrl;
    QString niceToHaveUrl;
    QString readUrl;
    QString hearUrl;
    QString seeUrl;
    QString wikipediaUrl;
};

} // namespace QZMusic
