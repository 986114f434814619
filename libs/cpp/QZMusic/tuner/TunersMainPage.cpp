/*
 * Builds the instrument chooser and the stack of tuner pages, and decides on each resize whether
 * the two fit side by side. A click on an instrument button first emits that instrument's own
 * signal, which turns the stack to its page, and then showInstrument, which brings the stack into
 * view when only one of the two is shown. A repeat mode or pitch chosen on any bar arrives in one
 * slot here, which passes it to every page and bar. The chooser's arrangementFor is shared: the
 * chooser sizes its buttons by it, and the page judges by it whether there is room.
 */
#include "QZMusic/tuner/TunersMainPage.h"

#include "QZContext/AppContext.h"
#include "QZContext/ShellServices.h"
#include "QZMusic/tuner/InstrumentTunerPages.h"
#include "QZMusic/tuner/TunersCommonPanel.h"
#include "widgets/helpers/SmallDesktop.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>

#include <algorithm>

namespace QZMusic {

namespace {

using Signal = void (TunersExplorer::*)();
using Slot = void (TunersMainPage::*)();

// Ties an instrument to its chooser signal and to the slot that shows its page. The chooser finds
// the signal here and build fills the stack from here, so an instrument without a row gets a null
// signal from signalOf and its page never joins the stack.
struct Route
{
    InstrumentId id;
    Signal signal;
    Slot slot;
};

// In the order the pages join the stack.
const Route routes[] = {
    {InstrumentId::Guitar, &TunersExplorer::showGuitar, &TunersMainPage::slotShowGuitar},
    {InstrumentId::BassGuitar, &TunersExplorer::showBassGuitar, &TunersMainPage::slotShowBassGuitar},
    {InstrumentId::Ukulele, &TunersExplorer::showUkulele, &TunersMainPage::slotShowUkulele},
    {InstrumentId::Banjo, &TunersExplorer::showBanjo, &TunersMainPage::slotShowBanjo},
    {InstrumentId::Violin, &TunersExplorer::showViolin, &TunersMainPage::slotShowViolin},
    {InstrumentId::Viola, &TunersExplorer::showViola, &TunersMainPage::slotShowViola},
    {InstrumentId::Cello, &TunersExplorer::showCello, &TunersMainPage::slotShowCello},
    {InstrumentId::DoubleBass, &TunersExplorer::showDoubleBass, &TunersMainPage::slotShowDoubleBass},
    {InstrumentId::Balalaika, &TunersExplorer::showBalalaika, &TunersMainPage::slotShowBalalaika},
    {InstrumentId::Mandolin, &TunersExplorer::showMandolin, &TunersMainPage::slotShowMandolin},
    {InstrumentId::Dombra, &TunersExplorer::showDombra, &TunersMainPage::slotShowDombra},
};

Signal signalOf(InstrumentId id)
{
    for (const Route& route : routes) {
        if (route.id == id)
            return route.signal;
    }
    return nullptr;
}

// The smallest chooser buttons worth showing beside a tuner; with less
// room the two take turns.
const int SideBySideTile = 48;

// A stored size the page can take: a number, not below 1, not beyond any
// screen; else the default.
int storedSide(const char* key, int fallback)
{
    bool ok = false;
    const int side = QZContext::AppContext::value(QString::fromLatin1(key), fallback).toInt(&ok);
    // A stored 20000 gives 16384, while 0, -5 or a text that is no number gives the fallback.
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

    grid = new QGridLayout;
    grid->setContentsMargins(5, 5, 5, 5);
    grid->setSpacing(2);
    QVector<const TunerInstrument*> reading = TunerInstrument::all();
    // Pairs compare the row first, then the column, so row 0, column 2 comes before row 1, column
    // 0. The index in tiles and captions follows this order, and place relies on it.
    std::stable_sort(reading.begin(), reading.end(), [](const TunerInstrument* a, const TunerInstrument* b) {
        return std::make_pair(a->chooserRow, a->chooserColumn) < std::make_pair(b->chooserRow, b->chooserColumn);
    });
    for (const TunerInstrument* instrument : qAsConst(reading)) {
        auto* button = new QPushButton;
        button->setFlat(true);
        button->setObjectName(instrument->chooserButtonName());
        // Must agree with the initial m_tileSide, because arrange resizes the buttons only when
        // the side differs from that field.
        button->setFixedSize(LargestTile, LargestTile);
        const InstrumentId id = instrument->id;
        connect(button, &QPushButton::clicked, this, signalOf(id));
        // Connected after the instrument's own signal, and Qt calls slots in the order of
        // connection, so the stack already holds the right page when showInstrument reveals it.
        connect(button, &QPushButton::clicked, this, [this, id] { emit showInstrument(id); });
        buttons.insert(id, button);
        auto* caption = new QLabel(tr(instrument->caption));
        caption->setObjectName(QStringLiteral("InstLabel"));
        tiles.append(button);
        captions.append(caption);
    }
    place(3);
    // The buttons shrink to the room there is; the grid does not hold the
    // chooser at the size they had.
    setMinimumSize(1, 1);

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

// Fills the grid row by row, each row of buttons followed by a row of their captions. With 3
// columns, item 7 has its button in grid row 4, column 1 and its caption in row 5 below it.
// Removing a widget only takes it out of the grid; it stays a child of the chooser. The column
// count is a divisor and must be at least 1.
void TunersExplorer::place(int columns)
{
    for (int i = 0; i < tiles.size(); ++i) {
        grid->removeWidget(tiles.at(i));
        grid->removeWidget(captions.at(i));
    }
    for (int i = 0; i < tiles.size(); ++i) {
        grid->addWidget(tiles.at(i), 2 * (i / columns), i % columns);
        grid->addWidget(captions.at(i), 2 * (i / columns) + 1, i % columns);
    }
    m_columns = columns;
}

namespace {

// Takes the greatest width and height separately: 60 by 15 and 40 by 30 give 60 by 30.
QSize largestCaption(const QVector<QLabel*>& captions)
{
    QSize largest;
    for (QLabel* caption : captions)
        largest = largest.expandedTo(caption->sizeHint());
    return largest;
}

} // namespace

// Four rows hold eleven instruments in threes. With captions of at most 60 by 15 the width is 3 *
// 96 + 2 * 2 + 10 = 302, where the 10 is the grid's side margins.
QSize TunersExplorer::sizeHint() const
{
    const QSize caption = largestCaption(captions);
    const int column = qMax(LargestTile, caption.width());
    return QSize(3 * column + 2 * grid->spacing() + 10,
                 panel->sizeHint().height() + 4 * (LargestTile + caption.height() + 2 * grid->spacing()) + 40);
}

// Layouts ignore this hint in favour of an explicit minimum size, so the 1 by 1 set in the
// constructor is what lets the chooser shrink further.
QSize TunersExplorer::minimumSizeHint() const
{
    const QSize caption = largestCaption(captions);
    return QSize(caption.width() + 10, panel->sizeHint().height() + 4 * (SmallestTile + caption.height()));
}

TunersExplorer::Arrangement TunersExplorer::arrangementFor(const QSize& size) const
{
    const QSize caption = largestCaption(captions);
    const QMargins margins = grid->contentsMargins();
    const int spacing = grid->spacing();
    const int width = size.width() - margins.left() - margins.right();
    // The bar, and the gaps between it, the grid and their stretches.
    const int height = size.height() - (panel->isHidden() ? 0 : panel->sizeHint().height()) - margins.top()
                       - margins.bottom() - 4 * qMax(0, layout()->spacing());
    const int count = tiles.size();
    // Gives the largest square button for a column count, or a negative number when the captions
    // do not fit. The row count is rounded up: 11 buttons in 4 columns take (11 + 3) / 4 = 3 rows.
    auto sideFor = [&](int columns) {
        const int rows = (count + columns - 1) / columns;
        const int byWidth = (width - (columns - 1) * spacing) / columns;
        // A caption is never cut: too narrow a column is no choice.
        if (byWidth < caption.width())
            return -1;
        // Captions have grid rows of their own, so 4 rows of buttons make 8 grid rows with 7 gaps.
        // A height of 300 with captions 15 high leaves (300 - 60 - 14) / 4 = 56 for a button.
        const int byHeight = (height - rows * caption.height() - (2 * rows - 1) * spacing) / rows;
        return qMin(int(LargestTile), qMin(byWidth, byHeight));
    };
    // Three columns first: where they are as good, they stay.
    Arrangement best;
    best.side = -1;
    // Only a strictly larger side replaces the best one, so on a tie the count tried earlier wins.
    // In 400 by 300 with captions of 60 by 15, 3 columns give 56, 4 give 81, 5 give 78 and 6 give
    // 65, while 7 are too narrow for the captions; 4 columns win.
    for (int tried : {3, 4, 2, 5, 6, 1, 7, 8, 9, 10, 11}) {
        const int fits = sideFor(tried);
        if (fits > best.side) {
            best.side = fits;
            best.columns = tried;
        }
    }
    best.side = qMax(0, best.side);
    // A column is as wide as its caption when that exceeds the button. In the example above: 4 *
    // 81 + 3 * 2 + 10 = 340.
    best.width = best.columns * qMax(best.side, caption.width()) + (best.columns - 1) * spacing + margins.left()
                 + margins.right();
    return best;
}

void TunersExplorer::arrange(const QSize& size)
{
    const Arrangement fitting = arrangementFor(size);
    // The buttons stop shrinking at 24, but arrangementFor reports the smaller side as it is, so
    // fitLevels can tell that the room is too tight.
    const int side = qMax(int(SmallestTile), fitting.side);
    if (fitting.columns != m_columns)
        place(fitting.columns);
    if (side != m_tileSide) {
        m_tileSide = side;
        for (QPushButton* tile : qAsConst(tiles))
            tile->setFixedSize(side, side);
    }
    // Now, not when this hidden chooser is next laid out.
    layout()->activate();
}

void TunersExplorer::resizeEvent(QResizeEvent* event)
{
    arrange(event->size());
    QFrame::resizeEvent(event);
}

TunersMainPage::TunersMainPage(QWidget* parent)
    : QFrame(parent)
{
    build(nullptr, false);
}

TunersMainPage::TunersMainPage(InstrumentId instrument, QWidget* parent)
    : QFrame(parent)
{
    build(TunerInstrument::forInstrument(instrument), true);
}

TunersMainPage::TunersMainPage(QWidget* parent, bool singleInstrument, QString instrumentKey)
    : QFrame(parent)
{
    build(singleInstrument ? TunerInstrument::find(instrumentKey.toLower()) : nullptr, singleInstrument);
}

// The two arguments decide different things: a null "only" builds every page, while
// singleInstrument hides the chooser and leaves out the separator. An unknown key therefore gives
// every page with the chooser hidden.
void TunersMainPage::build(const TunerInstrument* only, bool singleInstrument)
{
    setObjectName(QStringLiteral("MainPage"));

    explorer = new TunersExplorer;
    connect(explorer, &TunersExplorer::a4pitchChanged, this, &TunersMainPage::slotA4PitchChanged);
    if (singleInstrument)
        explorer->hide();
    tunerStack = new QStackedWidget;

    if (only) {
        pages.insert(only->id, createTunerPage(only->id));
    } else {
        allInstruments = true;
        for (const TunerInstrument* instrument : TunerInstrument::all())
            pages.insert(instrument->id, createTunerPage(instrument->id));
        // Two levels, the chooser and then the page with a Back button, on
        // a small screen, and whenever the page is too narrow for both.
        for (auto it = pages.end(); it != pages.begin();) {
            --it;
            connect(it.value(), &TunerBasePage::goBack, this, &TunersMainPage::slotGoHome);
        }
        // oneLevel is read at each click, since fitLevels may change it after this connection is
        // made.
        connect(explorer, &TunersExplorer::showInstrument, this, [this] {
            if (oneLevel)
                slotShowTuner();
        });
        if (QZWidgets::isSmallDesktop()) {
            oneLevel = true;
            for (TunerBasePage* page : qAsConst(pages))
                page->showBackButton();
        }
        setMinimumSize(MinimumWidth, MinimumHeight);
    }

    for (const Route& route : routes) {
        if (TunerBasePage* built = pages.value(route.id)) {
            tunerStack->addWidget(built);
            connect(explorer, route.signal, this, route.slot);
        }
    }
    connect(explorer, &TunersExplorer::showMore, this, &TunersMainPage::slotGotoPromotedApp);
    connect(explorer, &TunersExplorer::repeatModeChangedTo, this, &TunersMainPage::slotSetRepeatMode);
    // A choice on any bar reaches every page and shows on every bar.
    for (TunerBasePage* built : qAsConst(pages)) {
        ModesPanel* bar = built->getModesPanel();
        connect(bar, &TunersCommonPanel::repeatModeChangedTo, this, &TunersMainPage::slotSetRepeatMode);
        connect(bar, &TunersCommonPanel::a4pitchChanged, this, &TunersMainPage::slotA4PitchChanged);
    }

    mainLayout = new QBoxLayout(QBoxLayout::LeftToRight);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    mainLayout->addWidget(explorer);
    if (!singleInstrument && !QZWidgets::isSmallDesktop()) {
        separator = new QFrame;
        separator->setFrameStyle(QFrame::VLine | QFrame::Raised);
        separator->setLineWidth(2);
        separator->setObjectName(QStringLiteral("MainSeparator"));
        mainLayout->addWidget(separator);
    }
    mainLayout->addWidget(tunerStack);
    setLayout(mainLayout);

    resize(storedSide("Width", 736), storedSide("Height", 636));
    // Does nothing on a screen built for another instrument alone, as showPage ignores an
    // instrument without a page; the stack then keeps its single page.
    slotShowGuitar();
}

void TunersMainPage::showPage(InstrumentId id)
{
    if (TunerBasePage* chosen = pages.value(id))
        tunerStack->setCurrentWidget(chosen);
}

// This slot and the ten like it below are the targets named in routes; build connects just those
// whose page exists.
void TunersMainPage::slotShowViolin()
{
    showPage(InstrumentId::Violin);
}

void TunersMainPage::slotShowViola()
{
    showPage(InstrumentId::Viola);
}

void TunersMainPage::slotShowCello()
{
    showPage(InstrumentId::Cello);
}

void TunersMainPage::slotShowDoubleBass()
{
    showPage(InstrumentId::DoubleBass);
}

void TunersMainPage::slotShowGuitar()
{
    showPage(InstrumentId::Guitar);
}

void TunersMainPage::slotShowBassGuitar()
{
    showPage(InstrumentId::BassGuitar);
}

void TunersMainPage::slotShowUkulele()
{
    showPage(InstrumentId::Ukulele);
}

void TunersMainPage::slotShowBanjo()
{
    showPage(InstrumentId::Banjo);
}

void TunersMainPage::slotShowBalalaika()
{
    showPage(InstrumentId::Balalaika);
}

void TunersMainPage::slotShowMandolin()
{
    showPage(InstrumentId::Mandolin);
}

void TunersMainPage::slotShowDombra()
{
    showPage(InstrumentId::Dombra);
}

void TunersMainPage::slotSetRepeatMode(bool on)
{
    explorer->commonPanel()->showRepeat(on);
    for (TunerBasePage* built : qAsConst(pages)) {
        built->getModesPanel()->showRepeat(on);
        built->slotSetRepeatMode(on);
    }
}

// The bar that was used has already stored the pitch. The bars are updated with showPitch because
// setPitch would emit a4pitchChanged, which leads back here without end.
void TunersMainPage::slotA4PitchChanged(int hz)
{
    explorer->commonPanel()->showPitch(hz);
    for (TunerBasePage* built : qAsConst(pages)) {
        built->getModesPanel()->showPitch(hz);
        built->slotA4PitchChanged(hz);
    }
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
    QZContext::ShellServices::current().runCommand(QZContext::ShellServices::Command::PromotedApp);
}

// Nothing in this class clears the flag again, so from here on each change of level made by
// fitLevels places the buttons anew.
void TunersMainPage::hideCommonButtons()
{
    commonButtonsOnChooser = true;
    placeCommonButtons();
}

void TunersMainPage::placeCommonButtons()
{
    if (!commonButtonsOnChooser)
        return;
    for (TunerBasePage* built : qAsConst(pages)) {
        if (oneLevel)
            built->showCommonButtons();
        else
            built->hideCommonButtons();
    }
}

TunerBasePage* TunersMainPage::currentTuner() const
{
    return qobject_cast<TunerBasePage*>(tunerStack->currentWidget());
}

QSize TunersMainPage::sizeHint() const
{
    return QSize(storedSide("Width", 736), storedSide("Height", 636));
}

void TunersMainPage::fitLevels(const QSize& size)
{
    // A small screen keeps its two levels whatever the size.
    if (!allInstruments || QZWidgets::isSmallDesktop())
        return;
    // Side by side when the chooser's buttons keep a fair size beside a
    // tuner of its smallest width.
    const int beside = size.width() - (separator ? qMax(0, separator->sizeHint().width()) : 0)
                       - tunerStack->minimumSizeHint().width();
    // A page 900 wide with a separator of 4 and a tuner needing 500 leaves 396. Three columns of
    // 96 take 302, so given enough height both are shown. Were the tuner to need 860, the 36 left
    // could not hold a caption 60 wide, the side would be 0 and the page counts as narrow.
    const TunersExplorer::Arrangement fitting = explorer->arrangementFor(QSize(beside, size.height()));
    const bool narrow = fitting.side < SideBySideTile || fitting.width > beside;
    // Comes before the early return because the chooser's fixed width follows the page's size even
    // while the level stays the same. The narrow branch lifts that fixed width, so the chooser can
    // fill the page when shown alone.
    if (narrow) {
        explorer->setMinimumWidth(1);
        explorer->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        explorer->setFixedWidth(fitting.width);
    }
    // Without this return, a resize while the user is at the chooser on a narrow page would run
    // the code below, hiding the chooser and bringing back the tuner.
    if (narrow == oneLevel)
        return;
    // Has to be set before placeCommonButtons, which reads it to choose between showing and hiding
    // the pages' own buttons.
    oneLevel = narrow;
    if (separator)
        separator->setVisible(!narrow);
    explorer->setSizePolicy(narrow ? QSizePolicy::Preferred : QSizePolicy::Fixed, QSizePolicy::Expanding);
    for (TunerBasePage* page : qAsConst(pages)) {
        if (narrow)
            page->showBackButton();
        else
            page->hideBackButton();
    }
    placeCommonButtons();
    // Narrowed, the tuner stays in view; widened, the chooser joins it.
    explorer->setVisible(!narrow);
    tunerStack->show();
}

void TunersMainPage::resizeEvent(QResizeEvent* event)
{
    fitLevels(event->size());
    // storedSide reads these values back, so sizeHint and the next page built start from the last
    // size.
    QZContext::AppContext::setValue(QStringLiteral("Width"), event->size().width());
    QZContext::AppContext::setValue(QStringLiteral("Height"), event->size().height());
    QFrame::resizeEvent(event);
}

} // namespace QZMusic

// The moc code here rather than in the library's shared moc object, so
// that linking this file is decided by its own use, not by every other class.
#include "moc_TunersMainPage.cpp"
