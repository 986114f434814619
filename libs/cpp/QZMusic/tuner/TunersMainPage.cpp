#include "QZMusic/tuner/TunersMainPage.h"

#include "QZContext/AppContext.h"
#include "QZMusic/tuner/InstrumentTunerPages.h"
#include "QZMusic/tuner/TunersCommonPanel.h"
#include "widgets/app/App.h"
#include "widgets/helpers/SmallDesktop.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>

namespace QZMusic {

namespace {

using Signal = void (TunersExplorer::*)();
using Slot = void (TunersMainPage::*)();

struct Route
{
    TunerInstrument::Id id;
    Signal signal;
    Slot slot;
};

// In the order the pages join the stack.
const Route routes[] = {
    {TunerInstrument::Guitar, &TunersExplorer::showGuitar, &TunersMainPage::slotShowGuitar},
    {TunerInstrument::BassGuitar, &TunersExplorer::showBassGuitar, &TunersMainPage::slotShowBassGuitar},
    {TunerInstrument::Ukulele, &TunersExplorer::showUkulele, &TunersMainPage::slotShowUkulele},
    {TunerInstrument::Banjo, &TunersExplorer::showBanjo, &TunersMainPage::slotShowBanjo},
    {TunerInstrument::Violin, &TunersExplorer::showViolin, &TunersMainPage::slotShowViolin},
    {TunerInstrument::Viola, &TunersExplorer::showViola, &TunersMainPage::slotShowViola},
    {TunerInstrument::Cello, &TunersExplorer::showCello, &TunersMainPage::slotShowCello},
    {TunerInstrument::DoubleBass, &TunersExplorer::showDoubleBass, &TunersMainPage::slotShowDoubleBass},
    {TunerInstrument::Balalaika, &TunersExplorer::showBalalaika, &TunersMainPage::slotShowBalalaika},
    {TunerInstrument::Mandolin, &TunersExplorer::showMandolin, &TunersMainPage::slotShowMandolin},
    {TunerInstrument::Dombra, &TunersExplorer::showDombra, &TunersMainPage::slotShowDombra},
};

Signal signalOf(TunerInstrument::Id id)
{
    for (const Route& route : routes) {
        if (route.id == id)
            return route.signal;
    }
    return nullptr;
}

// A stored size the page can take: a number, not below 1, not beyond any
// screen; else the default.
int storedSide(const char* key, int fallback)
{
    bool ok = false;
    const int side = QZContext::AppContext::value(QString::fromLatin1(key), fallback).toInt(&ok);
    return ok && side > 0 ? qMin(side, 16384) : fallback;
}

} // namespace

TunersExplorer::TunersExplorer(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("TunersExplorer"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    panel = new TunersCommonPanel;
    connect(panel, &TunersCommonPanel::repeatModeChangedTo, this, &TunersExplorer::repeatModeChangedTo);
    connect(panel, &TunersCommonPanel::a4pitchChanged, this, &TunersExplorer::a4pitchChanged);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(5, 5, 5, 5);
    grid->setSpacing(2);
    for (const TunerInstrument* instrument : TunerInstrument::all()) {
        auto* button = new QPushButton;
        button->setFlat(true);
        button->setObjectName(instrument->chooserButtonName());
        const TunerInstrument::Id id = instrument->id;
        connect(button, &QPushButton::clicked, this, signalOf(id));
        connect(button, &QPushButton::clicked, this, [this, id] { emit showInstrument(id); });
        buttons.insert(id, button);
        auto* caption = new QLabel(tr(instrument->caption));
        caption->setObjectName(QStringLiteral("InstLabel"));
        grid->addWidget(button, instrument->chooserRow, instrument->chooserColumn);
        grid->addWidget(caption, instrument->chooserRow + 1, instrument->chooserColumn);
    }

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(panel);
    layout->addStretch(1);
    layout->addLayout(grid);
    layout->addStretch(1);
    setLayout(layout);
}

void TunersExplorer::slotUpdateVisability() {}

TunersMainPage::TunersMainPage(QWidget* parent, bool singleInstrument, QString instrumentKey)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("MainPage"));
    instrumentKey = instrumentKey.toLower();
    qApp->setStyleSheet(tunersStyleSheet());

    explorer = new TunersExplorer;
    connect(explorer, &TunersExplorer::a4pitchChanged, this, &TunersMainPage::slotA4PitchChanged);
    if (singleInstrument)
        explorer->hide();
    tunerStack = new QStackedWidget;

    const TunerInstrument* only = singleInstrument ? TunerInstrument::find(instrumentKey) : nullptr;
    if (only) {
        pages.insert(only->id, createTunerPage(only->id));
    } else {
        for (const TunerInstrument* instrument : TunerInstrument::all())
            pages.insert(instrument->id, createTunerPage(instrument->id));
        if (QZWidgets::isSmallDesktop()) {
            // Two levels: the chooser, then the page with a Back button.
            for (auto it = pages.end(); it != pages.begin();) {
                --it;
                connect(it.value(), &TunerBasePage::goBack, this, &TunersMainPage::slotGoHome);
            }
            connect(explorer, &TunersExplorer::showInstrument, this, &TunersMainPage::slotShowTuner);
            for (TunerBasePage* page : qAsConst(pages))
                page->showBackButton();
        }
    }

    for (const Route& route : routes) {
        if (TunerBasePage* built = pages.value(route.id)) {
            tunerStack->addWidget(built);
            connect(explorer, route.signal, this, route.slot);
        }
    }
    connect(explorer, &TunersExplorer::showMore, this, &TunersMainPage::slotGotoPromotedApp);
    connect(explorer, &TunersExplorer::repeatModeChangedTo, this, &TunersMainPage::slotSetRepeatMode);

    mainLayout = new QBoxLayout(QBoxLayout::LeftToRight);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    mainLayout->addWidget(explorer);
    if (!singleInstrument && !QZWidgets::isSmallDesktop()) {
        auto* separator = new QFrame;
        separator->setFrameStyle(QFrame::VLine | QFrame::Raised);
        separator->setLineWidth(2);
        separator->setObjectName(QStringLiteral("MainSeparator"));
        mainLayout->addWidget(separator);
    }
    mainLayout->addWidget(tunerStack);
    setLayout(mainLayout);

    resize(storedSide("Width", 736), storedSide("Height", 636));
    slotShowGuitar();
}

void TunersMainPage::showPage(TunerInstrument::Id id)
{
    if (TunerBasePage* chosen = pages.value(id))
        tunerStack->setCurrentWidget(chosen);
}

void TunersMainPage::slotShowViolin()
{
    showPage(TunerInstrument::Violin);
}

void TunersMainPage::slotShowViola()
{
    showPage(TunerInstrument::Viola);
}

void TunersMainPage::slotShowCello()
{
    showPage(TunerInstrument::Cello);
}

void TunersMainPage::slotShowDoubleBass()
{
    showPage(TunerInstrument::DoubleBass);
}

void TunersMainPage::slotShowGuitar()
{
    showPage(TunerInstrument::Guitar);
}

void TunersMainPage::slotShowBassGuitar()
{
    showPage(TunerInstrument::BassGuitar);
}

void TunersMainPage::slotShowUkulele()
{
    showPage(TunerInstrument::Ukulele);
}

void TunersMainPage::slotShowBanjo()
{
    showPage(TunerInstrument::Banjo);
}

void TunersMainPage::slotShowBalalaika()
{
    showPage(TunerInstrument::Balalaika);
}

void TunersMainPage::slotShowMandolin()
{
    showPage(TunerInstrument::Mandolin);
}

void TunersMainPage::slotShowDombra()
{
    showPage(TunerInstrument::Dombra);
}

void TunersMainPage::slotSetRepeatMode(bool on)
{
    for (TunerBasePage* built : qAsConst(pages))
        built->slotSetRepeatMode(on);
}

void TunersMainPage::slotA4PitchChanged(int hz)
{
    for (TunerBasePage* built : qAsConst(pages))
        built->slotA4PitchChanged(hz);
}

void TunersMainPage::slotGoHome()
{
    tunerStack->hide();
    explorer->show();
}

void TunersMainPage::slotShowTuner()
{
    tunerStack->show();
    explorer->hide();
}

void TunersMainPage::slotGotoPromotedApp()
{
    if (QZWidgets::App* app = QZWidgets::App::instance())
        app->slotGoToPromotedApp();
}

void TunersMainPage::hideCommonButtons()
{
    for (TunerBasePage* built : qAsConst(pages))
        built->hideCommonButtons();
}

TunerBasePage* TunersMainPage::currentTuner() const
{
    return qobject_cast<TunerBasePage*>(tunerStack->currentWidget());
}

void TunersMainPage::resizeEvent(QResizeEvent* event)
{
    QZContext::AppContext::setValue(QStringLiteral("Width"), event->size().width());
    QZContext::AppContext::setValue(QStringLiteral("Height"), event->size().height());
    QFrame::resizeEvent(event);
}

} // namespace QZMusic

// The moc code here rather than in the library's shared moc object, so
// that linking this file is decided by its own use, not by every other class.
#include "moc_TunersMainPage.cpp"
