/*
 * Builds the bar of Repeat, Pitch and App controls and the fuller bar that sits above one tuner. A
 * click on Repeat or a pitch entry goes two ways: into TunerSettings and out as a signal. The show
 * methods only set the controls, without storing or signalling, so several bars can mirror each
 * other without echoes. The derived bar appends its buttons to the row the base constructor has
 * already laid out, and its link entries end in one slot that hands the address to LinkOpener.
 */
#include "QZMusic/tuner/TunersCommonPanel.h"

#include "QZContext/ShellServices.h"
#include "QZMusicCore/tuner/TunerInstrument.h"
#include "widgets/about/AboutDialog.h"
#include "widgets/app/App.h"
#include "widgets/helpers/LinkOpener.h"
#include "widgets/promo/PromoMenuBar.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QPushButton>
#include <QSignalMapper>

namespace QZMusic {

namespace {

QPushButton* panelButton(const QString& text, const QString& objectName)
{
    auto* button = new QPushButton(text);
    button->setFlat(true);
    button->setObjectName(objectName);
    button->setMinimumHeight(32);
    return button;
}

} // namespace

TunersCommonPanel::TunersCommonPanel(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("TunersCommonPanel"));
    pitchButton = panelButton(tr("Pitch"), QStringLiteral("PanelButton"));
    repeatButton = panelButton(tr("Repeat"), QStringLiteral("PanelButton"));
    appButton = panelButton(tr("App"), QStringLiteral("PanelButton"));
    // The menu is filled below all the same; the button stays hidden until an owner shows it
    // through appButtonWidget.
    appButton->hide();
    repeatButton->setCheckable(true);
    repeatButton->setChecked(false);
    // setChecked raises toggled but not clicked. Hooked to toggled, showRepeat would store and
    // announce a mode it was merely told to show.
    connect(repeatButton, &QPushButton::clicked, this, &TunersCommonPanel::slotRepeatModeChanged);

    auto* pitchMenu = new QMenu(pitchButton);
    pitchMenu->setObjectName(QStringLiteral("PitchesMenu"));
    // The current pitch carries the mark; one not in the menu, none.
    auto* pitchGroup = new QActionGroup(pitchMenu);
    // Clicking the marked entry unchecks it before its handler runs; setPitch then marks it again
    // through showPitch.
    pitchGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const ConcertPitch& pitch : ConcertPitch::all()) {
        const int hz = pitch.hz;
        QAction* action = pitchMenu->addAction(tr(pitch.label), this, [this, hz] { setPitch(hz); });
        action->setCheckable(true);
        pitchGroup->addAction(action);
        pitchActions.insert(hz, action);
    }
    pitchButton->setMenu(pitchMenu);

    auto* appMenu = new QMenu(appButton);
    using Command = QZContext::ShellServices::Command;
    auto addAppEntry = [appMenu](const char* icon, const QString& text, Command command) {
        // An entry whose address is empty in this build would open nothing.
        if (!QZContext::ShellServices::current().offersCommand(command))
            return;
        QAction* action = appMenu->addAction(QIcon(QString::fromLatin1(icon)), text);
        connect(action, &QAction::triggered, action,
                [command] { QZContext::ShellServices::current().runCommand(command); });
    };
    if (QZWidgets::App::isStoreBuild())
        addAppEntry(":/star.png", tr("Rate this App"), Command::RateApp);
    addAppEntry(":/recommend.png", tr("Share"), Command::ShareApp);
    addAppEntry(":/join.png", tr("Join"), Command::Join);
    addAppEntry(":/moreappsicon.png", tr("More Apps"), Command::MoreApps);
    addAppEntry(":/feedback.png", tr("Contacts Us"), Command::ContactUs);
    addAppEntry(":/webpage.png", tr("Support Page"), Command::SupportPage);
    appMenu->addAction(QIcon(QStringLiteral(":/appicon.png")), tr("About"), this, &TunersCommonPanel::slotAbout);
    appMenu->addSeparator();
    appMenu->addAction(tr("Quit"), QCoreApplication::instance(), &QCoreApplication::quit);
    appButton->setMenu(appMenu);

    panelLayout = new QHBoxLayout;
    panelLayout->setContentsMargins(10, 10, 10, 10);
    panelLayout->setSpacing(5);
    panelLayout->addWidget(repeatButton);
    panelLayout->addStretch(1);
    panelLayout->addWidget(pitchButton);
    panelLayout->addStretch(1);
    panelLayout->addWidget(appButton);
    panelLayout->addStretch(1);
    setLayout(panelLayout);

    // Nobody can be connected to this object yet, so the a4pitchChanged sent here reaches no
    // listener. Owners that need the starting pitch or repeat mode must read them from
    // TunerSettings.
    setPitch(TunerSettings::pitch());
    repeatButton->setChecked(TunerSettings::repeat());
}

// Storing comes before announcing, so a listener that reads TunerSettings already finds the new
// pitch.
void TunersCommonPanel::setPitch(int hz)
{
    showPitch(hz);
    TunerSettings::setPitch(hz);
    emit a4pitchChanged(hz);
}

void TunersCommonPanel::showPitch(int hz)
{
    pitchButton->setText(QStringLiteral("A4:%1Hz").arg(hz));
    // Visits every entry, not just the match, so that a pitch the menu lacks still clears the old
    // mark.
    for (auto it = pitchActions.cbegin(); it != pitchActions.cend(); ++it)
        it.value()->setChecked(it.key() == hz);
}

void TunersCommonPanel::showRepeat(bool on)
{
    repeatButton->setChecked(on);
}

// Announces before storing, the reverse of setPitch: directly connected listeners must use the
// argument, as TunerSettings is written only after they have run.
void TunersCommonPanel::slotRepeatModeChanged(bool on)
{
    emit repeatModeChangedTo(on);
    TunerSettings::setRepeat(on);
}

void TunersCommonPanel::slotAbout()
{
    // exec blocks until the dialog closes. As a child of the bar it would otherwise live as long
    // as the bar, one more for each opening.
    auto* about = new QZWidgets::AboutDialog(this);
    about->exec();
    delete about;
}

ModesPanel::ModesPanel(QWidget* parent)
    : TunersCommonPanel(parent)
{
    setObjectName(QStringLiteral("ModesPanel"));
    linkMapper = new QSignalMapper(this);
    connect(linkMapper, &QSignalMapper::mappedString, this, &ModesPanel::slotCallUrl);

    modesButtonWidget = panelButton(tr("Modes"), QStringLiteral("PanelButton"));
    moreButtonWidget = panelButton(tr("More"), QStringLiteral("PanelButton"));
    backButtonWidget = panelButton(tr("Back"), QStringLiteral("BackButton"));
    moreButtonWidget->hide();
    appButton->hide();
    modesButtonWidget->hide();
    moreMenuWidget = new QMenu(moreButtonWidget);
    moreButtonWidget->setMenu(moreMenuWidget);
    // The base has already installed the layout, so these join after its last stretch and become
    // children of this bar at once. Back has to come last, since showBackButton reverses the row
    // to bring it first.
    panelLayout->addWidget(modesButtonWidget);
    panelLayout->addWidget(moreButtonWidget);
    panelLayout->addWidget(backButtonWidget);
    backButtonWidget->hide();
    connect(backButtonWidget, &QPushButton::clicked, this, &ModesPanel::goBack);
}

void ModesPanel::showBackButton()
{
    // Turns Repeat, Pitch, App, Modes, More, Back into Back, More, Modes, App, Pitch, Repeat
    // without taking a widget out of the layout.
    panelLayout->setDirection(QBoxLayout::RightToLeft);
    backButtonWidget->show();
}

void ModesPanel::hideBackButton()
{
    panelLayout->setDirection(QBoxLayout::LeftToRight);
    backButtonWidget->hide();
}

void ModesPanel::hideCommonButtons()
{
    pitchButton->hide();
    repeatButton->hide();
    appButton->hide();
}

// App is not shown again, as both constructors leave it hidden.
void ModesPanel::showCommonButtons()
{
    pitchButton->show();
    repeatButton->show();
}

void ModesPanel::addMoreAction(const QPixmap& pixmap, const QString& text, const QString& link)
{
    // A link without its host (empty in this build) would open nothing.
    if (!QZWidgets::LinkOpener::isOpenable(link))
        return;
    auto* action = new QAction(QIcon(pixmap), text, this);
    // map() without an argument looks up the sending action and emits mappedString with the link
    // set for it, which reaches slotCallUrl.
    connect(action, &QAction::triggered, linkMapper, qOverload<>(&QSignalMapper::map));
    linkMapper->setMapping(action, link);
    moreMenuWidget->addAction(action);
}

void ModesPanel::addStoreAppAction(const QPixmap& pixmap, const QString& text, const QString& name, const QString& id)
{
    addMoreAction(pixmap, text, QZWidgets::PromoMenuBar::storeAppLink(name, id));
}

void ModesPanel::addMoreSeparator()
{
    moreMenuWidget->addSeparator();
}

// QMenu does not take ownership of an action added this way, so whoever made it must keep it
// alive.
void ModesPanel::addMoreMenuAction(QAction* action)
{
    moreMenuWidget->addAction(action);
}

// The links are read when an entry is clicked, so the setters may run before or after this. Unlike
// addMoreAction, it adds its entries whatever the links hold, and a second call adds them again.
void ModesPanel::fillMoreMenu()
{
    auto add = [this](const char* icon, const QString& text, void (ModesPanel::*slot)()) {
        moreMenuWidget->addAction(QIcon(QString::fromLatin1(icon)), text, this, slot);
    };
    add(":/musthave.png", tr("Must Have"), &ModesPanel::slotMustHave);
    add(":/nicetohave.png", tr("Nice to Have"), &ModesPanel::slotNiceToHave);
    add(":/read.png", tr("Read"), &ModesPanel::slotRead);
    add(":/ohr.png", tr("Hear"), &ModesPanel::slotHear);
    add(":/eye.png", tr("See"), &ModesPanel::slotSee);
    moreMenuWidget->addSeparator();
    add(":/wikipedia.png", tr("Wikipedia"), &ModesPanel::slotWikipedia);
}

void ModesPanel::slotCallUrl(const QString& url)
{
    QZWidgets::LinkOpener::open(url);
}

void ModesPanel::slotMustHave()
{
    slotCallUrl(mustHaveUrl);
}

void ModesPanel::slotNiceToHave()
{
    slotCallUrl(niceToHaveUrl);
}

void ModesPanel::slotRead()
{
    slotCallUrl(readUrl);
}

void ModesPanel::slotHear()
{
    slotCallUrl(hearUrl);
}

void ModesPanel::slotSee()
{
    slotCallUrl(seeUrl);
}

void ModesPanel::slotWikipedia()
{
    slotCallUrl(wikipediaUrl);
}

} // namespace QZMusic

// The moc code here rather than in the library's shared moc object, so
// that linking this file is decided by its own use, not by every other class.
#include "moc_TunersCommonPanel.cpp"
