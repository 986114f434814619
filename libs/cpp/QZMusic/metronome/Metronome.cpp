#include "QZMusic/metronome/Metronome.h"

#include "QZContext/AppContext.h"
#include "QZMultiMedia/player/AudioPoolPlayer.h"
#include "QZMultiMedia/player/SoundBackend.h"
#include "QZMultiMedia/player/SoundOutput.h"
#include "QZMusic/metronome/MetronomeClock.h"
#include "QZMusic/metronome/MetronomeSettingsDialog.h"
#include "QZMusic/settings/SoundNotice.h"
#include "widgets/helpers/SmallDesktop.h"
#include "widgets/promo/PromoMenuBar.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtMath>

#include <cmath>
#include <cstdlib>

namespace QZMusic {

namespace {

struct TempoName
{
    const char* name;
    const char* range;
    int lowest;
    int highest;
};

const TempoName tempoNames[] = {
    {QT_TRANSLATE_NOOP("QZMusic::MetronomeControls", "Largo"), "38-56", 38, 56},
    {QT_TRANSLATE_NOOP("QZMusic::MetronomeControls", "Adagio"), "57-70", 57, 70},
    {QT_TRANSLATE_NOOP("QZMusic::MetronomeControls", "Andante"), "71-96", 71, 96},
    {QT_TRANSLATE_NOOP("QZMusic::MetronomeControls", "Moderato"), "97-108", 97, 108},
    {QT_TRANSLATE_NOOP("QZMusic::MetronomeControls", "Allegro"), "109-168", 109, 168},
    {QT_TRANSLATE_NOOP("QZMusic::MetronomeControls", "Presto"), "169-208", 169, 208},
};

const char* const facePictures[Metronome::FaceCount]
    = {":/BaseEyesLeft@2x.jpg",  ":/EyesRight@2x.png", ":/Beat@2x.png",       ":/MuteEyesLeft@2x.png",
       ":/MuteEyesRight@2x.png", ":/MuteBeat@2x.png",  ":/EyesClosed@2x.png", ":/EyesClosedMute@2x.png"};

// The metronome dresses its own controls; the application's style sheet
// has no rules for them.
const char* const styleRules
    = "QLabel#TempoLabel{color:white;font-size:40px;font-weight:bold;background:transparent;min-width:96px;}"
      "QPushButton#TempoIncButton,QPushButton#TempoDecButton,QPushButton#VisibleTickButton,"
      "QPushButton#AudiableTickButton,QPushButton#BeatButton,QPushButton#BeatCombo{min-width:48px;max-width:48px;"
      "min-height:48px;max-height:48px;}"
      "QPushButton#TempoIncButton{border-image:url(:/MetronomePlus.png) 0 0 0 0;}"
      "QPushButton#TempoIncButton:pressed{border-image:url(:/MetronomePlus_pressed.png) 0 0 0 0;}"
      "QPushButton#TempoDecButton{border-image:url(:/MetronomeMinus.png) 0 0 0 0;}"
      "QPushButton#TempoDecButton:pressed{border-image:url(:/MetronomeMinus_pressed.png) 0 0 0 0;}"
      "QPushButton#VisibleTickButton{border-image:url(:/VisibleTick.png) 0 0 0 0;}"
      "QPushButton#VisibleTickButton:checked{border-image:url(:/VisibleTick_off.png) 0 0 0 0;}"
      "QPushButton#AudiableTickButton{border-image:url(:/AudibleTick.png) 0 0 0 0;}"
      "QPushButton#AudiableTickButton:checked{border-image:url(:/AudibleTick_off.png) 0 0 0 0;}"
      "QPushButton#BeatButton{border-image:url(:/MetronomeBeat.png) 0 0 0 0;}"
      "QPushButton#BeatCombo{color:white;font-size:20px;font-weight:bold;border-image:url(:/MetronomeCount.png) 0 0 "
      "0 0;}"
      "QPushButton#BeatCombo:pressed{border-image:url(:/MetronomeCount_pressed.png) 0 0 0 0;}"
      "QTreeWidget{color:white;font-size:16px;background:rgba(0,0,0,140);border:1px solid gray;border-radius:6px;}"
      "QTreeWidget::item{padding:1px 2px;}"
      "QTreeWidget::item:selected{color:white;background:rgba(40,90,200,190);}"
      "QFrame#MetronomeBeats{background:transparent;}"
      "QLabel#SoundNotice{color:white;font-size:16px;font-weight:bold;background:rgba(0,0,0,170);"
      "border:1px solid gray;border-radius:6px;padding:6px 12px;}"
      "QLabel#Beat{border-image:url(:/BeatCell.png) 0 0 0 0;}"
      "QLabel#Beat:enabled{border-image:url(:/BeatCell_lit.png) 0 0 0 0;}";

QPushButton* flatButton(const QString& objectName)
{
    auto* button = new QPushButton;
    button->setFlat(true);
    button->setObjectName(objectName);
    return button;
}

enum class BarBeat { Silent, Tick, Bell };

// What the beat at bar position `position` sounds, `count` beats a bar (0:
// no bars), and the position of the beat after it: a complete bar (position
// count) begins a new one with its bell; position 0, the bar not begun,
// sounds nothing (the first beat of all).
BarBeat nextInBar(int& position, int count)
{
    if (count == 0)
        return BarBeat::Tick;
    if (position >= count) {
        position = 1;
        return BarBeat::Bell;
    }
    return position++ == 0 ? BarBeat::Silent : BarBeat::Tick;
}

constexpr qint64 MinuteNs = 60000000000;

// The samples of the beats from bar position `position` on, `count` a bar,
// as the page sounds them: the rest of the bar (its first beat silent in
// the first bar), then a bell and plain ticks; nothing where silenced.
QZMultiMedia::SoundBackend::BeatRun beatsFrom(int position, int count, bool audible, const QString& folder)
{
    QZMultiMedia::SoundBackend::BeatRun run;
    if (!audible) {
        run.bar.append(QString());
        return run;
    }
    const QString tick = folder + QStringLiteral("tick.wav");
    if (count == 0) {
        run.bar.append(tick);
        return run;
    }
    while (position < count)
        run.lead.append(nextInBar(position, count) == BarBeat::Silent ? QString() : tick);
    run.bar.append(folder + QStringLiteral("bell.wav"));
    for (int b = 1; b < count; ++b)
        run.bar.append(tick);
    return run;
}

} // namespace

// --- Controls --------------------------------------------------------------------

MetronomeControls::MetronomeControls(QWidget* parent)
    : QFrame(parent)
{
    m_visibleTickButton = flatButton(QStringLiteral("VisibleTickButton"));
    m_audibleTickButton = flatButton(QStringLiteral("AudiableTickButton"));
    m_tempoList = new QTreeWidget;
    m_beatCombo = flatButton(QStringLiteral("BeatCombo"));
    m_beatCombo->setText(QStringLiteral("4"));
    m_beatButton = flatButton(QStringLiteral("BeatButton"));
    m_tempoLabel = new QLabel(QStringLiteral("38"));
    m_tempoLabel->setAlignment(Qt::AlignCenter);
    m_tempoLabel->setObjectName(QStringLiteral("TempoLabel"));
    m_tempoIncButton = flatButton(QStringLiteral("TempoIncButton"));
    m_tempoDecButton = flatButton(QStringLiteral("TempoDecButton"));
    connect(m_tempoIncButton, &QPushButton::clicked, this, &MetronomeControls::slotTempoInc);
    connect(m_tempoDecButton, &QPushButton::clicked, this, &MetronomeControls::slotTempoDec);

    auto* beatsMenu = new QMenu(m_beatCombo);
    for (int count : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})
        beatsMenu->addAction(QString::number(count), this, &MetronomeControls::slotBeatsCountChanged);
    m_beatCombo->setMenu(beatsMenu);

    setObjectName(QStringLiteral("MetronomeControls"));
    m_visibleTickButton->setToolTip(tr("Visible Tick"));
    m_audibleTickButton->setToolTip(tr("Audiable Tick"));
    m_visibleTickButton->setCheckable(true);
    m_audibleTickButton->setCheckable(true);
    connect(m_visibleTickButton, &QPushButton::toggled, this, &MetronomeControls::visibleTickChanged);
    connect(m_audibleTickButton, &QPushButton::toggled, this, &MetronomeControls::audibleTickChanged);

    m_tempoList->setHeaderLabels({tr("Name"), tr("Range")});
    m_tempoList->header()->hide();
    m_tempoList->setColumnWidth(0, QZWidgets::isSmallDesktop() ? 65 : 115);
    m_tempoList->setColumnWidth(1, 30);
    m_tempoList->setSortingEnabled(false);
    m_tempoList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tempoList->setRootIsDecorated(false);
    // The list is as large as its six rows; where the page has less room a
    // scroll bar reaches the rest.
    m_tempoList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_tempoList->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    m_tempoList->header()->setStretchLastSection(false);
    m_tempoList->installEventFilter(this);
    connect(m_tempoList, &QTreeWidget::currentItemChanged, this, &MetronomeControls::slotCurrentItemChanged);
    for (const TempoName& row : tempoNames) {
        auto* item = new QTreeWidgetItem(QStringList{tr(row.name), QString::fromLatin1(row.range)});
        m_tempoList->addTopLevelItem(item);
        m_rows.append(item);
    }
    m_tempoList->setCurrentItem(m_rows.first());

    auto* tempoRow = new QHBoxLayout;
    tempoRow->setContentsMargins(0, 0, 0, 0);
    tempoRow->setSpacing(0);
    tempoRow->addStretch(1);
    tempoRow->addWidget(m_tempoDecButton);
    // Room between the number and the buttons' rings.
    tempoRow->addSpacing(8);
    tempoRow->addWidget(m_tempoLabel);
    tempoRow->addSpacing(8);
    tempoRow->addWidget(m_tempoIncButton);
    tempoRow->addStretch(1);
    auto* listRow = new QHBoxLayout;
    listRow->setContentsMargins(0, 0, 0, 0);
    listRow->setSpacing(0);
    listRow->addStretch(1);
    listRow->addWidget(m_tempoList);
    listRow->addStretch(1);
    auto* toggleRow = new QHBoxLayout;
    toggleRow->setContentsMargins(0, 0, 0, 0);
    toggleRow->setSpacing(0);
    toggleRow->addStretch(0);
    toggleRow->addSpacing(5);
    toggleRow->addWidget(m_visibleTickButton);
    toggleRow->addSpacing(5);
    toggleRow->addWidget(m_audibleTickButton);
    toggleRow->addSpacing(5);
    toggleRow->addWidget(m_beatButton);
    toggleRow->addWidget(m_beatCombo);
    toggleRow->addStretch(0);
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addLayout(tempoRow);
    layout->addLayout(listRow);
    layout->addLayout(toggleRow);
    setLayout(layout);
}

void MetronomeControls::showEvent(QShowEvent* event)
{
    // The range column as wide as its widest range in the list's own font,
    // which the style sheet gives it.
    m_tempoList->ensurePolished();
    m_tempoList->resizeColumnToContents(1);
    const int frame = 2 * m_tempoList->frameWidth();
    int rows = 0;
    for (int row = 0; row < m_tempoList->topLevelItemCount(); ++row)
        rows += m_tempoList->sizeHintForRow(row);
    m_tempoListRows = rows;
    m_tempoList->setMaximumHeight(rows + frame);
    fitTempoList();
    // The face's room follows from the controls' size, known only now.
    layout()->invalidate();
    if (auto* metronome = qobject_cast<Metronome*>(parentWidget()))
        metronome->arrange(metronome->size());
    QFrame::showEvent(event);
}

void MetronomeControls::fitTempoList()
{
    // Both columns whole, and beside them the scroll bar where the list is
    // lower than its rows.
    const int frame = 2 * m_tempoList->frameWidth();
    const bool scrolls = m_tempoListRows > 0 && m_tempoList->height() < m_tempoListRows + frame;
    const int bar = scrolls ? m_tempoList->verticalScrollBar()->sizeHint().width() : 0;
    const int width = m_tempoList->columnWidth(0) + m_tempoList->columnWidth(1) + frame + bar;
    if (m_tempoList->minimumWidth() != width || m_tempoList->maximumWidth() != width)
        m_tempoList->setFixedWidth(width);
}

bool MetronomeControls::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tempoList && event->type() == QEvent::Resize)
        fitTempoList();
    return QFrame::eventFilter(watched, event);
}

int MetronomeControls::tempo() const
{
    bool ok = false;
    const int bpm = m_tempoLabel->text().toInt(&ok);
    return ok ? bpm : 1000;
}

void MetronomeControls::setTempo(int bpm)
{
    m_tempoLabel->setText(QString::number(bpm));
    emit intervalChanged(bpm);
}

void MetronomeControls::selectRowForTempo(int bpm)
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (bpm >= tempoNames[row].lowest && bpm <= tempoNames[row].highest) {
            if (m_tempoList->currentItem() != m_rows.at(row))
                m_tempoList->setCurrentItem(m_rows.at(row));
            return;
        }
    }
}

void MetronomeControls::slotTempoInc()
{
    bool ok = false;
    const int bpm = m_tempoLabel->text().toInt(&ok);
    if (!ok)
        return;
    const int faster = qMin(bpm + 1, FastestTempo);
    setTempo(faster);
    selectRowForTempo(faster);
}

void MetronomeControls::slotTempoDec()
{
    bool ok = false;
    const int bpm = m_tempoLabel->text().toInt(&ok);
    if (!ok)
        return;
    const int slower = qMax(bpm - 1, SlowestTempo);
    setTempo(slower);
    // The row's own tempo is its lowest, which would undo the step.
    const bool blocked = m_tempoList->blockSignals(true);
    selectRowForTempo(slower);
    m_tempoList->blockSignals(blocked);
}

void MetronomeControls::slotCurrentItemChanged()
{
    const int row = m_rows.indexOf(m_tempoList->currentItem());
    if (row >= 0)
        setTempo(tempoNames[row].lowest);
}

void MetronomeControls::slotBeatsCountChanged()
{
    auto* action = qobject_cast<QAction*>(sender());
    bool ok = false;
    const int count = action ? action->text().toInt(&ok) : 0;
    if (!ok)
        return;
    m_beatCombo->setText(action->text());
    m_beatsCount = count;
    emit beatsCountChanged(count);
}

// --- Beat cells --------------------------------------------------------------------

MetronomeBeats::MetronomeBeats(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("MetronomeBeats"));
    setFixedHeight(60);
    // The cells shrink to the width there is (resizeEvent), so the row
    // asks for no more than the narrowest window gives it.
    setMinimumWidth(1);
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(Margin, Margin, Margin, Margin);
    layout->setSpacing(Spacing);
    for (int i = 0; i < CellCount; ++i) {
        auto* cell = new QLabel;
        cell->setObjectName(QStringLiteral("Beat"));
        cell->setFixedSize(LargestCell, LargestCell);
        cell->setEnabled(false);
        cell->setAlignment(Qt::AlignCenter);
        m_cells.append(cell);
        layout->addWidget(cell);
    }
    layout->addStretch(1);
    setLayout(layout);
}

void MetronomeBeats::slotSetBeats(int count)
{
    if (count < 0 || count > m_cells.size())
        return;
    m_shownBeats = count;
    for (int i = 0; i < m_cells.size(); ++i)
        m_cells.at(i)->setVisible(i < count);
    fitCells();
}

QSize MetronomeBeats::sizeHint() const
{
    const int count = qMax(1, m_shownBeats);
    return QSize(2 * Margin + count * LargestCell + (count - 1) * Spacing, 60);
}

void MetronomeBeats::fitCells()
{
    const int count = qMax(1, m_shownBeats);
    const int side = qBound(1, (width() - 2 * Margin - (count - 1) * Spacing) / count, int(LargestCell));
    for (QLabel* cell : qAsConst(m_cells))
        cell->setFixedSize(side, side);
}

void MetronomeBeats::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    fitCells();
}

void MetronomeBeats::setCurrentBeat(int index)
{
    if (index < 0 || index >= m_cells.size())
        return;
    for (QLabel* cell : qAsConst(m_cells))
        cell->setEnabled(false);
    m_cells.at(index)->setEnabled(true);
}

// --- Metronome -----------------------------------------------------------------------

QString Metronome::pictureName(Face face)
{
    return QString::fromLatin1(facePictures[face]);
}

Metronome::Metronome(QWidget* parent)
    : QFrame(parent)
{
    m_steadyClock = new SteadyMetronomeClock(this);
    m_clock = m_steadyClock;
    setObjectName(QStringLiteral("Metronome"));
    setStyleSheet(QString::fromLatin1(styleRules));
    resourcesDir = QZContext::AppContext::resourcesDirectory();
    beats = new MetronomeBeats;
    controls = new MetronomeControls;
    beats->slotSetBeats(controls->beatsCount());
    m_barCount = controls->beatsCount();
    connect(controls, &MetronomeControls::beatsCountChanged, beats, &MetronomeBeats::slotSetBeats);
    connect(controls, &MetronomeControls::beatsCountChanged, this, &Metronome::slotBeatsCountChanged);
    connect(controls, &MetronomeControls::visibleTickChanged, this, &Metronome::slotVisibleTickChanged);
    connect(controls, &MetronomeControls::audibleTickChanged, this, &Metronome::slotAudibleTickChanged);
    connect(controls, &MetronomeControls::intervalChanged, this, &Metronome::slotTickIntervalChanged);
    connect(m_clock, &MetronomeClock::due, this, &Metronome::slotClockDue);
    // The first tick one beat from now.
    m_scheduleStart = m_clock->now();
    slotTickIntervalChanged(controls->tempo());

    m_soundNotice = makeSoundNotice(tr("No sound device was found: the ticks cannot be heard."));

    // The face has the room the controls leave, beside them or above them
    // (resizeEvent), so nothing stands on it; the beat cells run above it.
    m_faceArea = new QWidget;
    m_faceArea->setObjectName(QStringLiteral("MetronomeFace"));
    m_faceArea->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_faceArea->setMinimumSize(1, 1);
    m_faceArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_faceArea->installEventFilter(this);
    m_soundNotice->installEventFilter(this);
    auto* faceColumn = new QVBoxLayout;
    faceColumn->setContentsMargins(0, 0, 0, 0);
    faceColumn->setSpacing(4);
    faceColumn->addWidget(beats, 0, Qt::AlignHCenter);
    faceColumn->addWidget(m_faceArea, 1);
    auto* controlsColumn = new QVBoxLayout;
    controlsColumn->setContentsMargins(0, 0, 0, 0);
    controlsColumn->setSpacing(0);
    controlsColumn->addStretch(1);
    controlsColumn->addWidget(controls, 0, Qt::AlignHCenter);
    controlsColumn->addStretch(1);
    m_body = new QBoxLayout(QBoxLayout::LeftToRight);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(Gap);
    // Face and controls together in the middle: the face takes the room up
    // to its own size (arrange()), what is left goes to either side.
    m_body->addStretch(0);
    m_body->addLayout(faceColumn, 1);
    m_body->addLayout(controlsColumn, 0);
    m_body->addStretch(0);
    // The no-sound notice, once shown, runs across the top: in one line
    // or two it leaves the face more room than beside the controls.
    auto* page = new QVBoxLayout;
    page->setContentsMargins(Gap, Gap, Gap, Gap);
    page->setSpacing(Gap);
    page->addWidget(m_soundNotice);
    page->addLayout(m_body, 1);
    setLayout(page);
}

Metronome::~Metronome()
{
    if (m_onStream)
        QZMultiMedia::AudioPoolPlayer::instance()->stopBeats();
    if (m_samplesAsked)
        QZMultiMedia::AudioPoolPlayer::instance()->prepare(QStringLiteral("metronome"), {});
}

QRect Metronome::faceRect() const
{
    return m_faceArea->geometry();
}

void Metronome::arrange(const QSize& size)
{
    // Beside the controls or above them, whichever shows the face larger.
    static const QSize face = QImageReader(pictureName(BaseEyesLeft)).size();
    if (face.isEmpty())
        return;
    const QSize panel = controls->sizeHint();
    const int notice = m_soundNotice->isHidden() ? 0 : m_soundNotice->heightForWidth(size.width() - 2 * Gap) + Gap;
    const int high = size.height() - (beats->isHidden() ? 0 : beats->height()) - 3 * Gap - notice;
    const int wide = size.width() - 2 * Gap;
    const qreal beside = qMin(qreal(wide - panel.width() - Gap) / face.width(), qreal(high) / face.height());
    const qreal above = qMin(qreal(wide) / face.width(), qreal(high - panel.height() - Gap) / face.height());
    const QBoxLayout::Direction direction = beside >= above ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_body->direction() != direction)
        m_body->setDirection(direction);
    // The face's room as large as the face shows, no larger.
    const qreal scale = qMax<qreal>(0, qMax(beside, above));
    m_faceArea->setMaximumSize(qMax(1, qCeil(face.width() * scale)), qMax(1, qCeil(face.height() * scale)));
}

bool Metronome::eventFilter(QObject* watched, QEvent* event)
{
    // The face's pictures are made for the room it has.
    if (watched == m_faceArea && event->type() == QEvent::Resize) {
        clearPictures();
        update();
    }
    // The notice takes its room from the face.
    if (watched == m_soundNotice && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        arrange(size());
    return QFrame::eventFilter(watched, event);
}

QPixmap Metronome::picture(Face face)
{
    QPixmap& cached = pictures[face];
    if (cached.isNull()) {
        QPixmap source(pictureName(face));
        if (!source.isNull()) {
            const qreal ratio = QZContext::AppContext::devicePixelRatio();
            const QSize room = faceRect().isEmpty() ? size() : faceRect().size();
            cached = source.scaled(qRound(room.width() * ratio), qRound(room.height() * ratio), Qt::KeepAspectRatio,
                                   Qt::SmoothTransformation);
            cached.setDevicePixelRatio(1.0);
        }
    }
    return cached;
}

void Metronome::setFace(Face face)
{
    m_currentFace = face;
    picture(face);
}

void Metronome::clearPictures()
{
    for (QPixmap& cached : pictures)
        cached = QPixmap();
}

void Metronome::showBeat(bool fromTimer)
{
    const int count = m_barCount;
    if (count == 0) {
        showPlainTick(fromTimer);
        return;
    }
    if (beatPosition >= count) {
        // The sound first: a face not drawn yet is scaled on the way.
        if (audibleTick && fromTimer)
            playSound(QStringLiteral("bell.wav"));
        if (!visibleTick)
            setFace(audibleTick ? EyesClosed : EyesClosedMute);
        else
            setFace(audibleTick ? Beat : MuteBeat);
        beats->setCurrentBeat(0);
        // A redraw (a toggle) leaves the bar complete, so the beat that
        // follows still sounds its bell.
        if (fromTimer)
            beatPosition = 1;
        return;
    }
    beats->setCurrentBeat(beatPosition);
    if (beatPosition != 0)
        showPlainTick(fromTimer);
    if (fromTimer)
        ++beatPosition;
}

void Metronome::showPlainTick(bool fromTimer)
{
    if (audibleTick && fromTimer)
        playSound(QStringLiteral("tick.wav"));
    const bool odd = tickCount % 2 != 0;
    if (!visibleTick)
        setFace(audibleTick ? EyesClosed : EyesClosedMute);
    else if (audibleTick)
        setFace(odd ? BaseEyesLeft : EyesRight);
    else
        setFace(odd ? MuteEyesLeft : MuteEyesRight);
}

void Metronome::playSound(const QString& name)
{
    // Without a device a sound would only go into nothing; say so once
    // instead.
    if (!QZMultiMedia::SoundOutput::isAvailable()) {
        m_soundNotice->show();
        return;
    }
    // The stream plays this beat itself.
    if (m_onStream)
        return;
    prepareSounds();
    QZMultiMedia::AudioPoolPlayer* pool = QZMultiMedia::AudioPoolPlayer::instance();
    pool->setVolume(MetronomeSettingsDialog::volume());
    pool->play(resourcesDir + name);
}

void Metronome::prepareSounds()
{
    if (m_samplesAsked || !QZMultiMedia::SoundOutput::isAvailable())
        return;
    // Decoded once, so that every tick is mixed into the open stream
    // instead of building a media pipeline of its own.
    m_samplesAsked = true;
    requestSounds();
}

void Metronome::requestSounds()
{
    const QString resources = QZContext::AppContext::resourcesDirectory();
    QZMultiMedia::AudioPoolPlayer::instance()->prepare(
        QStringLiteral("metronome"), {resources + QStringLiteral("tick.wav"), resources + QStringLiteral("bell.wav")});
}

bool Metronome::startOnStream()
{
    if (m_onStream || !audibleTick || !QZMultiMedia::SoundOutput::isAvailable())
        return m_onStream;
    prepareSounds();
    QZMultiMedia::AudioPoolPlayer* pool = QZMultiMedia::AudioPoolPlayer::instance();
    QZMultiMedia::SoundBackend::StreamClock stream;
    // Not before the output plays: until then its clock says nothing of when.
    if (!pool->beatClock(stream) || stream.rate <= 0 || stream.next - stream.queued <= 0)
        return false;
    // The next tick where the speaker will reach it, on the steady clock's
    // grid; ticks due before the output can play them go by silent.
    const double framesPerBeat = double(stream.rate) * 60 / m_bpm;
    const double heard = double(stream.next - stream.queued);
    const double next = heard + double(tickTime(m_nextTick) - m_clock->now()) * stream.rate / 1e9;
    const double earliest = double(stream.next) + double(stream.rate) * HandOverMs / 1000;
    qint64 first = 1;
    int position = beatPosition;
    while (next + double(first - 1) * framesPerBeat < earliest) {
        nextInBar(position, m_barCount);
        ++first;
    }
    QZMultiMedia::SoundBackend::BeatRun run = beatsFrom(position, m_barCount, audibleTick, resourcesDir);
    run.first = first;
    run.start = next + double(first - 1) * framesPerBeat;
    run.framesPerBeat = framesPerBeat;
    pool->setVolume(MetronomeSettingsDialog::volume());
    if (!pool->playBeats(run))
        return false;
    m_onStream = true;
    m_streamRate = stream.rate;
    m_shownBeat = 0;
    m_grids = {Grid{1, next, framesPerBeat}};
    m_barChanges.clear();
    m_clock->wakeAt(m_clock->now() + qMax(qint64(0), qint64((next - heard) * 1e9 / stream.rate)));
    return true;
}

void Metronome::handOver(int bpm)
{
    QZMultiMedia::AudioPoolPlayer* pool = QZMultiMedia::AudioPoolPlayer::instance();
    // Again if the output placed that beat meanwhile; it does so once a
    // block, so a few tries are plenty.
    for (int attempt = 0; attempt < 8; ++attempt) {
        QZMultiMedia::SoundBackend::StreamClock stream;
        if (!pool->beatClock(stream) || stream.rate != m_streamRate || stream.nextBeat <= m_shownBeat)
            break;
        const qint64 first = stream.nextBeat;
        // The beats placed and not shown yet keep the bars they were placed
        // with.
        int position = beatPosition;
        for (qint64 beat = m_shownBeat + 1; beat < first; ++beat)
            nextInBar(position, barCountAt(beat));
        const int count = controls->beatsCount();
        QZMultiMedia::SoundBackend::BeatRun run = beatsFrom(position, count, audibleTick, resourcesDir);
        run.first = first;
        run.framesPerBeat = double(stream.rate) * 60 / bpm;
        const bool sameTempo = qFuzzyCompare(run.framesPerBeat, m_grids.last().framesPerBeat);
        // The same grid, or the new tempo's counted from the last beat placed.
        run.start = sameTempo ? beatFrame(first) : beatFrame(first - 1) + run.framesPerBeat;
        const double asked = run.start;
        pool->setVolume(MetronomeSettingsDialog::volume());
        if (!pool->changeBeats(run))
            continue;
        if (!sameTempo || run.start != asked)
            m_grids.append(Grid{first, run.start, run.framesPerBeat});
        if (count != barCountAt(first))
            m_barChanges.append({first, count});
        // The next beat to show may have moved with a new tempo.
        const double ahead = beatFrame(m_shownBeat + 1) - double(stream.next - stream.queued);
        m_clock->wakeAt(m_clock->now() + qMax(qint64(0), qint64(ahead * 1e9 / m_streamRate)));
        return;
    }
    leaveStream();
}

void Metronome::followStream()
{
    QZMultiMedia::AudioPoolPlayer* pool = QZMultiMedia::AudioPoolPlayer::instance();
    QZMultiMedia::SoundBackend::StreamClock stream;
    if (!pool->beatClock(stream) || stream.rate != m_streamRate || stream.nextBeat < 0) {
        // The stream broke down: this beat and the next go by the steady
        // clock.
        leaveStream();
        m_scheduleStart = m_clock->now() - MinuteNs / m_bpm;
        slotClockDue();
        return;
    }
    pool->setVolume(MetronomeSettingsDialog::volume());
    // The last beat the speaker has reached (the stream's clock moves in
    // blocks: a wake-up a little early waits for the next).
    const double heard = double(stream.next - stream.queued);
    qint64 beat = m_shownBeat;
    while (beatFrame(beat + 1) <= heard)
        ++beat;
    if (beat > m_shownBeat) {
        // Beats this thread slept through went by on the stream: the count
        // and the bar move on with them.
        while (++m_shownBeat < beat) {
            takeBarCount(m_shownBeat);
            passBeat();
        }
        takeBarCount(m_shownBeat);
        slotTick();
        // The grids of beats shown are done with.
        while (m_grids.size() > 1 && m_grids.at(1).first <= m_shownBeat)
            m_grids.removeFirst();
    }
    const double ahead = beatFrame(m_shownBeat + 1) - heard;
    m_clock->wakeAt(m_clock->now() + qMax(qint64(1000000), qint64(ahead * 1e9 / m_streamRate)));
}

void Metronome::leaveStream()
{
    if (!m_onStream)
        return;
    m_onStream = false;
    QZMultiMedia::AudioPoolPlayer* pool = QZMultiMedia::AudioPoolPlayer::instance();
    pool->stopBeats();
    // The next tick where the stream would have had its next beat.
    const qint64 period = MinuteNs / m_bpm;
    qint64 nextAt = m_clock->now() + period;
    QZMultiMedia::SoundBackend::StreamClock stream;
    if (pool->beatClock(stream) && stream.rate == m_streamRate) {
        const double ahead = beatFrame(m_shownBeat + 1) - double(stream.next - stream.queued);
        nextAt = m_clock->now() + qBound(qint64(0), qint64(ahead * 1e9 / m_streamRate), period);
    }
    // The bars handed over count from the next tick.
    m_barCount = controls->beatsCount();
    m_barChanges.clear();
    m_scheduleStart = nextAt - period;
    m_nextTick = 1;
    m_clock->wakeAt(tickTime(m_nextTick));
}

void Metronome::passBeat()
{
    nextInBar(beatPosition, m_barCount);
    ++tickCount;
}

double Metronome::beatFrame(qint64 beat) const
{
    const Grid* grid = &m_grids.first();
    for (const Grid& later : m_grids) {
        if (later.first <= beat)
            grid = &later;
    }
    return grid->start + double(beat - grid->first) * grid->framesPerBeat;
}

int Metronome::barCountAt(qint64 beat) const
{
    int count = m_barCount;
    for (const auto& change : m_barChanges) {
        if (change.first <= beat)
            count = change.second;
    }
    return count;
}

void Metronome::takeBarCount(qint64 beat)
{
    m_barCount = barCountAt(beat);
    while (!m_barChanges.isEmpty() && m_barChanges.first().first <= beat)
        m_barChanges.removeFirst();
}

void Metronome::slotTick()
{
    showBeat(true);
    update();
    ++tickCount;
}

void Metronome::slotVisibleTickChanged(bool off)
{
    visibleTick = !off;
    beats->setVisible(!off);
    showBeat(false);
    update();
}

void Metronome::slotAudibleTickChanged(bool off)
{
    audibleTick = !off;
    // The stream's run goes on silent or sounding from its next beat, on
    // its grid; a page silenced before it had one hands it over now.
    if (m_onStream)
        handOver(m_bpm);
    else if (audibleTick && isVisible())
        startOnStream();
    showBeat(false);
    update();
}

void Metronome::slotBeatsCountChanged(int count)
{
    // Where the stream places the beats, the new bar counts from the next
    // beat it has not placed; by the steady clock, from the next tick.
    if (m_onStream)
        handOver(m_bpm);
    else
        m_barCount = count;
}

void Metronome::slotTickIntervalChanged(int bpm)
{
    bpm = qMax(1, bpm);
    if (m_onStream) {
        m_bpm = bpm;
        handOver(bpm);
        if (m_onStream)
            return;
    }
    // The first tick one new beat after the last one, or at once where
    // that went by already.
    const qint64 last = tickTime(m_nextTick - 1);
    m_bpm = bpm;
    m_scheduleStart = qMax(last, m_clock->now() - MinuteNs / m_bpm);
    m_nextTick = 1;
    m_clock->wakeAt(tickTime(m_nextTick));
    if (audibleTick && isVisible())
        startOnStream();
}

qint64 Metronome::tickTime(qint64 index) const
{
    // Each tick from the start of the schedule, to the nanosecond: no
    // rounding of an interval adds up from tick to tick.
    return m_scheduleStart + index * MinuteNs / m_bpm;
}

void Metronome::slotClockDue()
{
    if (m_onStream) {
        followStream();
        return;
    }
    slotTick();
    const qint64 now = m_clock->now();
    // After a stall the ticks missed are dropped, not played in a burst.
    do
        ++m_nextTick;
    while (tickTime(m_nextTick) <= now);
    // The stream places the ticks from the next one on where it can.
    if (startOnStream())
        return;
    m_clock->wakeAt(tickTime(m_nextTick));
}

void Metronome::setClock(MetronomeClock* clock)
{
    m_clock->cancel();
    disconnect(m_clock, &MetronomeClock::due, this, &Metronome::slotClockDue);
    m_clock = clock ? clock : m_steadyClock;
    connect(m_clock, &MetronomeClock::due, this, &Metronome::slotClockDue);
    leaveStream();
    m_scheduleStart = m_clock->now();
    m_nextTick = 1;
    slotTickIntervalChanged(m_bpm);
}

void Metronome::drawCentered(QPainter& painter, const QPixmap& pixmap)
{
    if (pixmap.isNull())
        return;
    // Centred in the face's room, in device pixels at the screen's ratio.
    const QRect room = faceRect().isEmpty() ? rect() : faceRect();
    const qreal r = qMax<qreal>(1, QZContext::AppContext::devicePixelRatio());
    const QSize shown(int(pixmap.width() / r), int(pixmap.height() / r));
    const QRect target(room.left() + (room.width() - shown.width()) / 2,
                       room.top() + (room.height() - shown.height()) / 2, shown.width(), shown.height());
    painter.drawPixmap(target, pixmap);
}

void Metronome::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.fillRect(rect(), Qt::black);
    drawCentered(painter, picture(BaseEyesLeft));
    // Made afresh for the face's room of the moment: a face kept from
    // before the notice took its room would spill over it and the bottom.
    if (m_currentFace >= 0)
        drawCentered(painter, picture(Face(m_currentFace)));
}

void Metronome::resizeEvent(QResizeEvent* event)
{
    clearPictures();
    arrange(event->size());
    QFrame::resizeEvent(event);
}

void Metronome::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // The controls know their size once the style sheet has dressed them.
    arrange(size());
    for (Face face : {MuteEyesLeft, MuteEyesRight, MuteBeat, EyesClosed, EyesClosedMute})
        picture(face);
    // Ready before the first tick that sounds, once the page is painted.
    QTimer::singleShot(0, this, &Metronome::prepareSounds);
}

// --- Page ------------------------------------------------------------------------------

MetronomeMainPage::MetronomeMainPage(QWidget* parent)
    : QZWidgets::PromoMainPage(parent, false)
{
    setObjectName(QStringLiteral("MetronomeMainPage"));
    setMinimumSize(200, 200);
    m_metronome = new Metronome;
    m_settingsButton = addPageSettingsButton(this);
    connect(m_settingsButton, &QPushButton::clicked, this, &MetronomeMainPage::slotShowSettings);
    menuBar()->hideRateButton();
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(menuBar());
    layout->addWidget(m_metronome);
    setLayout(layout);
}

void MetronomeMainPage::slotShowSettings()
{
    MetronomeSettingsDialog dialog(this);
    connect(&dialog, &MetronomeSettingsDialog::volumeChanged, this, &MetronomeMainPage::slotVolumeChanged);
    dialog.exec();
}

void MetronomeMainPage::slotVolumeChanged() {}

} // namespace QZMusic

// The moc code here rather than in the library's shared moc object, so
// that linking this file is decided by its own use, not by every other class.
#include "moc_Metronome.cpp"
