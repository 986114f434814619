#pragma once

#include <QFrame>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QString>

class QAction;
class QHBoxLayout;
class QMenu;
class QPushButton;
class QSignalMapper;

namespace QZWidgets {

class AppButton;

// The strip across the top of every main page: the More button with its
// menu of links, a centre and a right slot for the page's own widgets, and
// the Introduction, Share, Join Us, More Apps, Rate App and app menu
// buttons, which run the application object's commands. Pictures and final
// sizes come from the style sheet ("MenuBar" and the buttons' names).
class PromoMenuBar : public QFrame
{
    Q_OBJECT
public:
    // With `quitBySignal` the app menu's "Quit" emits quitApp() instead of
    // ending the application.
    explicit PromoMenuBar(QWidget* parent = nullptr, bool quitBySignal = false);

    void addRightWidget(QWidget* widget);
    void addCenterWidget(QWidget* widget);

    void addMoreMenuSeparator();
    // The caller keeps the action.
    void addMoreMenuAction(QAction* action);
    // Adds an entry that opens what the application object's store hook
    // makes of `link`; nothing when that is empty.
    void addMoreMenuLink(const QPixmap& icon, const QString& text, const QString& link);
    void addMoreMenuLink(const QIcon& icon, const QString& text, const QString& link);
    void addStoreAppLink(const QPixmap& icon, const QString& text, const QString& appName, const QString& storeId);
    QMenu* moreMenu() const { return moreMenuWidget; }
    // In menu order, separators included.
    QList<QAction*> moreMenuActions() const;

    // The makers' other applications (see PromoCatalogue).
    void addCatalogueEntry(const QString& key);
    // The lists of a category, then the closing "More Apps" part.
    void fillCategory(const QString& category);
    void addMoreAppsEntry();
    void addBanjoEntries();
    void addMandolinEntries();
    void addBalalaikaEntries();
    void addPianoEntries();
    void addGuitarEntries();
    void addBassEntries();
    void addUkuleleEntries();
    void addViolinEntries();
    void addToolEntries();

    // Nothing shows a hidden control again.
    void hideSupportPage();
    void hideIntro();
    void hideIntroButton();
    void hideMore();
    void hideMoreButton();
    void hideRate();
    void hideRateButton();
    void hideMoreApps();
    void hideMoreAppsButton();
    void hideShare();
    void hideShareButton();
    void hideJoin();
    void hideJoinButton();

    QPushButton* introButtonWidget() const { return introButton; }
    QPushButton* moreButtonWidget() const { return moreButton; }
    QPushButton* rateButtonWidget() const { return rateButton; }
    QPushButton* moreAppsButtonWidget() const { return moreAppsButton; }
    AppButton* appButtonWidget() const { return appButton; }

    // The application-store page of an application.
    static QString storeAppLink(const QString& appName, const QString& storeId);

signals:
    void quitApp();

private slots:
    void slotCallUrl(QString strUrl);

private:
    void addKeys(const QStringList& keys);

    QMenu* moreMenuWidget = nullptr;
    QSignalMapper* urlMapper = nullptr;
    QHBoxLayout* rightLayout = nullptr;
    QHBoxLayout* centerLayout = nullptr;
    QPushButton* introButton = nullptr;
    QPushButton* moreButton = nullptr;
    QPushButton* rateButton = nullptr;
    QPushButton* moreAppsButton = nullptr;
    QPushButton* shareButton = nullptr;
    QPushButton* joinButton = nullptr;
    AppButton* appButton = nullptr;
};

} // namespace QZWidgets
