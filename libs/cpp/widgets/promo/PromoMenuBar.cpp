/*
 * Builds the whole strip in the constructor; the other methods then only add to it or hide parts
 * of it. A link entry is resolved by the store hook, checked, and kept as a string in the signal
 * mapper under its action; triggering the action brings that string back through slotCallUrl() to
 * LinkOpener. Button clicks go straight to slots of the application object instead. For Intro,
 * Rate, More Apps, Share and Join, hideX() also hides the app menu's action, while hideXButton()
 * touches the strip alone.
 */
#include "widgets/promo/PromoMenuBar.h"

#include "QZContext/ShellServices.h"
#include "widgets/app/App.h"
#include "widgets/appmenu/AppButton.h"
#include "widgets/helpers/LinkOpener.h"
#include "widgets/social/JoinWidget.h"
#include "widgets/social/TellWidget.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QPushButton>
#include <QSignalMapper>

namespace QZWidgets {

namespace {

#ifndef BC_APP_STORE_WEB_ADDRESS
#error "The build setting of the application store's address is missing (see cmake/ServiceSettings.cmake)."
#endif

// The button has no parent yet; it gets one when the finished layout is set on the bar.
QPushButton* flatButton(const QString& objectName)
{
    auto* button = new QPushButton;
    button->setObjectName(objectName);
    button->setFlat(true);
    return button;
}

} // namespace

PromoMenuBar::PromoMenuBar(QWidget* parent, bool quitBySignal)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("MenuBar"));

    // Has to exist before the first addMoreMenuLink(), which connects each new action to it.
    urlMapper = new QSignalMapper(this);
    connect(urlMapper, &QSignalMapper::mappedString, this, &PromoMenuBar::slotCallUrl);

    introButton = flatButton(QStringLiteral("IntroButton"));
    moreButton = flatButton(QStringLiteral("MoreButton"));
    rateButton = flatButton(QStringLiteral("RateButton"));
    moreAppsButton = flatButton(QStringLiteral("MoreAppsButton"));
    shareButton = flatButton(QStringLiteral("ShareButton"));
    joinButton = flatButton(QStringLiteral("JoinButton"));

    introButton->setToolTip(tr("Introduction"));
    rateButton->setToolTip(tr("Rate App"));
    moreAppsButton->setToolTip(tr("More Apps"));
    moreButton->setToolTip(tr("More"));
    shareButton->setToolTip(tr("Share"));
    joinButton->setToolTip(tr("Join Us"));

    // setMenu() does not take ownership, so the button is made the menu's parent to have it
    // deleted with the button.
    moreMenuWidget = new QMenu(moreButton);
    moreButton->setMenu(moreMenuWidget);

    // Only the buttons are hidden, not the app menu's actions: hideRate() and hideMoreApps() would
    // remove those too. The explicit hide also survives the later change of parent.
    moreAppsButton->hide();
    rateButton->hide();

    appButton = new AppButton;
    appButton->setFlat(true);
    appButton->setObjectName(QStringLiteral("AppButton"));
    appButton->setToolTip(tr("App Menu"));

    // The cast gives the braced list a single element type; with a mix of AppButton and
    // QPushButton pointers its type could not be deduced.
    for (QPushButton* button : {static_cast<QPushButton*>(appButton), shareButton, joinButton, moreAppsButton,
                                rateButton, introButton, moreButton})
        button->setFixedSize(60, 32);

    QObject* app = QCoreApplication::instance();
    // Without an application object and without quitBySignal, "Quit" stays unconnected here.
    if (quitBySignal)
        connect(appButton, &AppButton::quitPressed, this, &PromoMenuBar::quitApp);
    else if (app)
        connect(appButton, SIGNAL(quitPressed()), app, SLOT(quit()));

    // By name: the commands are slots of the application object.
    if (qobject_cast<App*>(app)) {
        // String-based connections are checked at run time only: renaming one of these slots still
        // compiles, but leaves its button without effect.
        connect(rateButton, SIGNAL(clicked()), app, SLOT(slotRateApp()));
        connect(introButton, SIGNAL(clicked()), app, SLOT(slotHelp()));
        connect(moreAppsButton, SIGNAL(clicked()), app, SLOT(slotShowMoreApps()));
        connect(shareButton, SIGNAL(clicked()), app, SLOT(slotShareApp()));
        connect(joinButton, SIGNAL(clicked()), app, SLOT(slotJoin()));
    }

    // Stays empty, taking the place left of the Introduction button, until addRightWidget() fills
    // it.
    rightLayout = new QHBoxLayout;
    centerLayout = new QHBoxLayout;
    centerLayout->setContentsMargins(0, 0, 0, 0);
    centerLayout->setSpacing(0);

    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(0);
    layout->addWidget(moreButton);
    // The two equal stretches share the free width, so the centre slot sits midway between the
    // left and right groups, not necessarily in the middle of the strip.
    layout->addStretch(1);
    layout->addLayout(centerLayout);
    layout->addStretch(1);
    layout->addLayout(rightLayout);
    layout->addWidget(introButton);
    layout->addWidget(shareButton);
    layout->addWidget(joinButton);
    layout->addWidget(moreAppsButton);
    layout->addWidget(rateButton);
    layout->addWidget(appButton);
    // Makes the bar the parent of every button laid out above, and of widgets added to the inner
    // layouts later.
    setLayout(layout);

    // Runs after everything is built because the hide methods use both the buttons and appButton.
    // The Introduction button is the one left visible.
    if (QZContext::ShellServices::current().isPromotionHidden()) {
        appButton->hide();
        appButton->hideSupportPageAction();
        hideMore();
        hideRate();
        hideMoreApps();
        hideShare();
        hideJoin();
    }
    // Nothing to share or follow in this build: no button that opens an
    // empty dialog.
    if (!TellWidget::hasShareTargets())
        hideShare();
    // Tested even when promotion is hidden already; hiding a control twice changes nothing.
    if (!JoinWidget::hasFollowPages())
        hideJoin();
}

void PromoMenuBar::addRightWidget(QWidget* widget)
{
    rightLayout->addWidget(widget);
}

void PromoMenuBar::addCenterWidget(QWidget* widget)
{
    centerLayout->addWidget(widget);
}

void PromoMenuBar::addMoreMenuSeparator()
{
    moreMenuWidget->addSeparator();
}

void PromoMenuBar::addMoreMenuAction(QAction* action)
{
    moreMenuWidget->addAction(action);
}

void PromoMenuBar::addMoreMenuLink(const QPixmap& icon, const QString& text, const QString& link)
{
    addMoreMenuLink(QIcon(icon), text, link);
}

void PromoMenuBar::addMoreMenuLink(const QIcon& icon, const QString& text, const QString& link)
{
    // A link without its host (an empty address in this build) opens
    // nothing: no entry then.
    const QString target = QZContext::ShellServices::current().storeProductUrl(link);
    if (!LinkOpener::isOpenable(target))
        return;
    // The bar owns the action, so it lives as long as the bar even if it is taken out of the menu.
    auto* action = new QAction(icon, text, this);
    connect(action, &QAction::triggered, urlMapper, qOverload<>(&QSignalMapper::map));
    // The target is fixed when the entry is added; a later change in what the store hook returns
    // does not reach it. map() without arguments finds the string by the sending action.
    urlMapper->setMapping(action, target);
    moreMenuWidget->addAction(action);
}

QString PromoMenuBar::storeAppLink(const QString& appName, const QString& storeId)
{
    // Blanks and all trailing slashes go, so that exactly one slash precedes "app". With the name
    // "MyTuner" and the id "42" the part after the address is "/app/mytuner/42?ls=1&mt=12"; only
    // the name is put in lower case.
    QString store = QStringLiteral(BC_APP_STORE_WEB_ADDRESS).trimmed();
    while (store.endsWith(QLatin1Char('/')))
        store.chop(1);
    return store + QStringLiteral("/app/") + appName.toLower() + QLatin1Char('/') + storeId
           + QStringLiteral("?ls=1&mt=12");
}

void PromoMenuBar::addStoreAppLink(const QPixmap& icon, const QString& text, const QString& appName,
                                   const QString& storeId)
{
    // Takes the same way as other links, so the store hook and the openable check apply here too.
    addMoreMenuLink(icon, text, storeAppLink(appName, storeId));
}

QList<QAction*> PromoMenuBar::moreMenuActions() const
{
    return moreMenuWidget->actions();
}

void PromoMenuBar::slotCallUrl(QString strUrl)
{
    LinkOpener::open(strUrl);
}

void PromoMenuBar::hideSupportPage()
{
    // The support page has no button on the strip, only an action in the app menu.
    appButton->hideSupportPageAction();
}

void PromoMenuBar::hideIntro()
{
    introButton->hide();
    appButton->hideIntroAction();
}

void PromoMenuBar::hideIntroButton()
{
    introButton->hide();
}

void PromoMenuBar::hideMore()
{
    // Same effect as hideMoreButton(): there is no app menu action to hide along with it.
    moreButton->hide();
}

void PromoMenuBar::hideMoreButton()
{
    moreButton->hide();
}

void PromoMenuBar::hideRate()
{
    rateButton->hide();
    appButton->hideRateAction();
}

void PromoMenuBar::hideRateButton()
{
    rateButton->hide();
}

void PromoMenuBar::hideMoreApps()
{
    moreAppsButton->hide();
    appButton->hideMoreAppsAction();
}

void PromoMenuBar::hideMoreAppsButton()
{
    moreAppsButton->hide();
}

void PromoMenuBar::hideShare()
{
    shareButton->hide();
    appButton->hideShareAction();
}

void PromoMenuBar::hideShareButton()
{
    shareButton->hide();
}

void PromoMenuBar::hideJoin()
{
    joinButton->hide();
    appButton->hideJoinAction();
}

void PromoMenuBar::hideJoinButton()
{
    joinButton->hide();
}

} // namespace QZWidgets
