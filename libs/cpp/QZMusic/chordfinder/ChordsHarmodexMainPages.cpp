/*
 * Runs the chord search for one instrument, then shows and plays what it finds. A change in a
 * combo or on the fretboard reaches slotChordChanged, which asks the expert for the chord's notes
 * and the adviser for fingerings, then fills the model and the summary. The base constructor
 * builds the widgets but leaves adviser null; each subclass sets it and starts the first search
 * from its own constructor. Clicks on tiles and the settings dialog's signals end in slotPlayChord
 * or in a new search. The piano page uses the same search but shows its first result on a keyboard
 * display.
 */
#include "QZMusic/chordfinder/ChordsHarmodexMainPages.h"

#include "QZContext/AppContext.h"
#include "QZMusic/chordbook/ChordsStyleSheet.h"
#include "QZMusic/chordfinder/ChordsHarmodexFretboard.h"
#include "QZMusic/chordfinder/ChordsHarmodexList.h"
#include "QZMusic/chordfinder/ChordsHarmodexSettingsDialog.h"
#include "QZMusic/chordfinder/PianoHarmodexItems.h"
#include "QZMusic/notefinder/PoolNotePlayer.h"
#include "QZMusic/settings/SoundNotice.h"
#include "QZMusicCore/chords/BalalaikaChordsAdviser.h"
#include "QZMusicCore/chords/BanjoChordsAdviser.h"
#include "QZMusicCore/chords/BassChordsAdviser.h"
#include "QZMusicCore/chords/ChordsExpert.h"
#include "QZMusicCore/chords/GuitarChordsAdviser.h"
#include "QZMusicCore/chords/MandolinChordsAdviser.h"
#include "QZMusicCore/chords/PianoChordsAdviser.h"
#include "QZMusicCore/chords/TuningTables.h"
#include "QZMusicCore/chords/UkuleleChordsAdviser.h"
#include "widgets/promo/PromoMenuBar.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace QZMusic {

namespace {

// Each number goes in as the item's user data, which slotChordChanged reads back with
// currentData(); the item's place in the list carries no meaning for the search.
void fillCombo(QComboBox* combo, const std::initializer_list<std::pair<const char*, int>>& items)
{
    for (const auto& item : items)
        combo->addItem(QIcon(), QLatin1String(item.first), item.second);
}

} // namespace

// Runs no search itself: adviser is still null here, and a virtual call would not reach a subclass
// yet. The connections to slotChordChanged do dispatch virtually, so later changes arrive at the
// piano's override.
BaseChordsHarmodexMainPage::BaseChordsHarmodexMainPage(InstrumentId instrument, QWidget* parent)
    : BaseMainPage(parent)
    , m_id(instrument)
    , m_instrument(InstrumentKind::get(instrument).key)
    , m_player(PoolNotePlayer::chords())
{
    qRegisterMetaType<QVector<int>>();
    setObjectName(QStringLiteral("MainPage"));
    applyChordsStyleSheet(this);
    resources = QZContext::AppContext::resourcesDirectory();
    expert = new ChordsExpert(this);
    // Both widgets share one base, so the search reads fret() without knowing which it has: a fret
    // position on strings, an inversion on the piano.
    if (instrument == InstrumentId::Piano)
        fretboard = new ChordsHarmodexInversions;
    else
        fretboard = new ChordsHarmodexFretboard;

    rootBox = new QComboBox;
    familyBox = new QComboBox;
    extensionBox = new QComboBox;
    for (QComboBox* combo : {rootBox, familyBox, extensionBox})
        combo->setObjectName(QStringLiteral("NotesCombo"));

    settings = new QPushButton;
    settings->setFlat(true);
    settings->setObjectName(QStringLiteral("SettingsButton"));
    settings->setFixedSize(32, 32);
    menuBar()->addRightWidget(settings);
    connect(settings, &QPushButton::clicked, this, &BaseChordsHarmodexMainPage::slotShowSettings);

    // The data are the chord engine's numbers; C comes first although it is 4.
    fillCombo(rootBox, {{"C", 4},
                        {"C#/Db", 5},
                        {"D", 6},
                        {"D#/Eb", 7},
                        {"E", 8},
                        {"F", 9},
                        {"F#/Gb", 10},
                        {"G", 11},
                        {"G#/Ab", 0},
                        {"A", 1},
                        {"A#/Bb", 2},
                        {"B", 3}});
    fillCombo(familyBox, {{"Maj", 0}, {"Min", 1}, {"Dim", 2}, {"Aug", 3}, {"Sus2", 4}, {"Sus4", 5}, {"5", 6}});
    // The plain chord stands first in the list but carries 7, which chordType turns into variant
    // 0.
    fillCombo(extensionBox, {{"", 7}, {"6", 0}, {"7", 1}, {"9", 2}, {"11", 3}, {"13", 4}, {"Maj7", 5}, {"Add9", 6}});
    // Connected after the combos are filled: the first item added to an empty combo makes it
    // current, and the signal would start a search before the model and the label exist.
    for (QComboBox* combo : {rootBox, familyBox, extensionBox})
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &BaseChordsHarmodexMainPage::slotChordChanged);
    connect(fretboard, &ChordsHarmodexFretboardBase::fretChanged, this, &BaseChordsHarmodexMainPage::slotChordChanged);

    view = new ChordsHarmodexListView;
    model = new ChordsModel(this);
    view->setModel(model);
    view->setItemDelegate(new ChordsHarmodexDelegate(this));
    // Left-to-right flow with wrapping makes a grid of tiles, and Adjust lays it out again
    // whenever the view's size changes.
    view->setFlow(QListView::LeftToRight);
    view->setResizeMode(QListView::Adjust);
    view->setWrapping(true);
    view->setDragEnabled(true);
    view->setDragDropMode(QAbstractItemView::DragOnly);

    info = new QLabel;
    info->setObjectName(QStringLiteral("InfoLabel"));
    // The summary lies over the grid's foot; clicks go to what is under it.
    info->setAttribute(Qt::WA_TransparentForMouseEvents);
    view->setFooter(info);
    connect(view, &QListView::clicked, this, &BaseChordsHarmodexMainPage::slotChordClicked);

    auto* comboRow = new QHBoxLayout;
    comboRow->setContentsMargins(0, 0, 0, 0);
    comboRow->setSpacing(3);
    comboRow->addStretch(1);
    comboRow->addWidget(rootBox);
    comboRow->addWidget(familyBox);
    comboRow->addWidget(extensionBox);
    comboRow->addStretch(1);

    // Stays empty on the string pages; the piano page puts its keyboard display here, between the
    // hidden tile view and the inversion bar.
    extraColumn = new QVBoxLayout;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(menuBar());
    soundNotice = makeSoundNotice(tr("No sound device was found: the chords cannot be heard."));
    layout->addWidget(soundNotice);
    layout->addLayout(comboRow);
    layout->addWidget(view);
    layout->addLayout(extraColumn);
    layout->addWidget(fretboard);
}

int BaseChordsHarmodexMainPage::rootIndex() const
{
    // The place in the list, not the engine's number: C is index 0 here while its data is 4.
    return rootBox->currentIndex();
}

int BaseChordsHarmodexMainPage::familyIndex() const
{
    return familyBox->currentIndex();
}

int BaseChordsHarmodexMainPage::extensionIndex() const
{
    return extensionBox->currentIndex();
}

void BaseChordsHarmodexMainPage::setRootIndex(const int& index)
{
    // A new index fires currentIndexChanged and with it a search; setting the index that is
    // already current does nothing.
    rootBox->setCurrentIndex(index);
}

void BaseChordsHarmodexMainPage::setFamilyIndex(const int& index)
{
    familyBox->setCurrentIndex(index);
}

void BaseChordsHarmodexMainPage::setExtensionIndex(const int& index)
{
    extensionBox->setCurrentIndex(index);
}

void BaseChordsHarmodexMainPage::setFret(const int& fret)
{
    fretboard->setFret(fret);
}

int BaseChordsHarmodexMainPage::chordType(int family, int extension)
{
    if (family < 0 || family > 6 || extension < 0 || extension > 7)
        return 0;
    // Eight types to a family: the plain chord at 0, then the variants from 1 to 7. Min (1) with
    // "7" (data 1) gives 1 * 8 + 2 = 10, and the highest, "5" (6) with Add9 (data 6), gives 6 * 8
    // + 7 = 55.
    return family * 8 + (extension == 7 ? 0 : extension + 1);
}

QString BaseChordsHarmodexMainPage::summaryText(int count, int position)
{
    QString suffix = QStringLiteral("th");
    if (position == 1)
        suffix = QStringLiteral("st");
    else if (position == 2)
        suffix = QStringLiteral("nd");
    else if (position == 3)
        suffix = QStringLiteral("rd");
    return QStringLiteral("<H2><CENTER>") + QString::number(count) + (count == 1 ? tr(" chord (") : tr(" chords ("))
           + QString::number(position) + suffix + tr(" position)") + QStringLiteral("</CENTER></H2>");
}

QStringList BaseChordsHarmodexMainPage::samplePaths(const QVector<int>& fingering) const
{
    QStringList paths;
    if (!adviser)
        return paths;
    // The note is taken by value because replace() changes it in place. The parts are joined
    // without a separator, so the resources directory has to end in its own.
    for (QString note : adviser->noteList(fingering))
        paths.append(resources + m_instrument + QStringLiteral("_440_")
                     + note.replace(QLatin1Char('#'), QLatin1Char('d')) + QStringLiteral(".mp3"));
    return paths;
}

QMap<QString, QString> BaseChordsHarmodexMainPage::tunings() const
{
    return TuningTables::tunings(m_id);
}

void BaseChordsHarmodexMainPage::setupAdviser(BaseChordsAdviser* stringAdviser)
{
    // The adviser must be in place first: slotSetTuning hands it the stored tuning and then runs
    // the first search with it.
    adviser = stringAdviser;
    view->setAdviser(adviser);
    view->setInstrument(m_instrument);
    slotSetTuning(ChordsHarmodexSettingsDialog::tuning(m_id));
}

void BaseChordsHarmodexMainPage::slotSetTuning(const QString& name)
{
    // An unknown name gives an empty string, which splits into one empty part; the size test below
    // then leaves the adviser's tuning as it was, and the search still runs.
    const QStringList notes = tunings().value(name).split(QLatin1Char('-'));
    if (adviser && notes.size() >= 3 && notes.size() <= 7) {
        QStringList seven = notes;
        // setTuning takes seven strings whatever the instrument, so a four-note tuning is followed
        // by three empty ones.
        while (seven.size() < 7)
            seven.append(QString());
        adviser->setTuning(seven.at(0), seven.at(1), seven.at(2), seven.at(3), seven.at(4), seven.at(5), seven.at(6));
    }
    slotChordChanged();
}

void BaseChordsHarmodexMainPage::slotChordChanged()
{
    // The engine's numbers, not the list indexes. With each combo on its first item this is root 4
    // and type 0, a plain C major.
    const int root = rootBox->currentData().toInt();
    const int type = chordType(familyBox->currentData().toInt(), extensionBox->currentData().toInt());
    const QString notes = expert->chordNotes(root, type);
    const QString name = expert->chordName(root, type);
    const int position = fretboard->fret();
    // Without an adviser the list is empty. The piano page relies on this: a fingering in the list
    // means that there is an adviser to ask for its notes.
    fingerings = adviser ? adviser->chords(position, notes) : QList<QVector<int>>();
    chordName = name;
    model->setChords(fingerings);
    model->setTitle(chordName);
    info->setText(summaryText(fingerings.size(), position));
}

void BaseChordsHarmodexMainPage::slotShowSettings()
{
    // exec() runs its own event loop, in which the page, and the dialog as its child, may be
    // destroyed. The QPointer is null then, and the delete below does nothing.
    QPointer<ChordsHarmodexSettingsDialog> dialog = new ChordsHarmodexSettingsDialog(m_id, this);
    connect(dialog, &ChordsHarmodexSettingsDialog::volumeChanged, this, &BaseChordsHarmodexMainPage::slotVolumeChanged);
    connect(dialog, &ChordsHarmodexSettingsDialog::handChanged, this, &BaseChordsHarmodexMainPage::slotHandChanged);
    // The instrument can be dropped, as the dialog shows no tuning row but the page's own.
    connect(dialog, &ChordsHarmodexSettingsDialog::tuningChanged, this,
            [this](InstrumentId, const QString& name) { slotSetTuning(name); });
    dialog->exec();
    delete dialog.data();
}

void BaseChordsHarmodexMainPage::slotVolumeChanged()
{
    // Lets the new volume be heard. The dialog's tuning sound button sends the same signal, so it
    // too plays the open strings.
    slotPlay();
}

void BaseChordsHarmodexMainPage::slotHandChanged()
{
    // Gives the model its chords anew; ChordsImageCreator reads the hand setting each time it
    // draws a diagram.
    slotChordChanged();
}

void BaseChordsHarmodexMainPage::slotPlay()
{
    // Fret 0 on every string is the open instrument, so this sounds the tuning itself.
    if (adviser)
        slotPlayChord(QVector<int>(adviser->stringsCount(), 0));
}

void BaseChordsHarmodexMainPage::slotPlayChord(const QVector<int>& fingering)
{
    // Checked at every chord and before the samples start, so that a missing sound device is
    // reported even when there is nothing to play.
    showSoundNoticeIfSilent(soundNotice);
    for (const QString& path : samplePaths(fingering))
        m_player->play(path);
}

void BaseChordsHarmodexMainPage::setNotePlayer(NotePlayer* player)
{
    // Null brings the shared pool back, so slotPlayChord can use m_player unchecked. The player
    // replaced is not deleted.
    m_player = player ? player : PoolNotePlayer::chords();
}

void BaseChordsHarmodexMainPage::slotChordClicked(const QModelIndex& index)
{
    // The fingering comes from the tile's own data rather than from the list by row; an index
    // without one gives an empty vector.
    slotPlayChord(index.data(ChordsModel::FingeringRole).value<QVector<int>>());
}

void BaseChordsHarmodexMainPage::resizeEvent(QResizeEvent* event)
{
    // The height follows the width, a page 750 wide giving a fretboard 100 high. The test is on
    // the application's name, not on m_id.
    if (!QCoreApplication::applicationName().contains(QLatin1String("Piano")))
        fretboard->setFixedHeight(int(width() / 7.5));
    BaseMainPage::resizeEvent(event);
}

// --- The string instruments ---------------------------------------------------------------

MandolinChordsHarmodexMainPage::MandolinChordsHarmodexMainPage(QWidget* parent)
    : BaseChordsHarmodexMainPage(InstrumentId::Mandolin, parent)
{
    // Called here rather than in the base constructor, since the widgets that setupAdviser fills
    // must exist by then. The page is the adviser's parent and frees it. The other string pages
    // differ in nothing but the instrument and the adviser class.
    setupAdviser(new MandolinChordsAdviser(this));
}

GuitarChordsHarmodexMainPage::GuitarChordsHarmodexMainPage(QWidget* parent)
    : BaseChordsHarmodexMainPage(InstrumentId::Guitar, parent)
{
    setupAdviser(new GuitarChordsAdviser(this));
}

UkuleleChordsHarmodexMainPage::UkuleleChordsHarmodexMainPage(QWidget* parent)
    : BaseChordsHarmodexMainPage(InstrumentId::Ukulele, parent)
{
    setupAdviser(new UkuleleChordsAdviser(this));
}

BassChordsHarmodexMainPage::BassChordsHarmodexMainPage(QWidget* parent)
    : BaseChordsHarmodexMainPage(InstrumentId::BassGuitar, parent)
{
    setupAdviser(new BassChordsAdviser(this));
}

BalalaikaChordsHarmodexMainPage::BalalaikaChordsHarmodexMainPage(QWidget* parent)
    : BaseChordsHarmodexMainPage(InstrumentId::Balalaika, parent)
{
    setupAdviser(new BalalaikaChordsAdviser(this));
}

BanjoChordsHarmodexMainPage::BanjoChordsHarmodexMainPage(QWidget* parent)
    : BaseChordsHarmodexMainPage(InstrumentId::Banjo, parent)
{
    setupAdviser(new BanjoChordsAdviser(this));
}

// --- The piano --------------------------------------------------------------------------------

PianoChordsHarmodexMainPage::PianoChordsHarmodexMainPage(QWidget* parent)
    : BaseChordsHarmodexMainPage(InstrumentId::Piano, parent)
{
    // Does without setupAdviser, as there is no stored tuning to apply; the adviser is set
    // directly and the first search started by hand below.
    auto* piano = new PianoChordsAdviser(this);
    adviser = piano;
    info->hide();
    view->hide();
    // Must exist before slotChordChanged runs below, because the override writes each result to
    // it.
    display = new PianoHarmodexWidget;
    connect(display, &PianoHarmodexWidget::clicked, this, &PianoChordsHarmodexMainPage::slotPlayCurrentChord);
    connect(fretboard, &ChordsHarmodexFretboardBase::play, this, &PianoChordsHarmodexMainPage::slotPlayCurrentChord);
    extraColumn->addWidget(display);
    slotChordChanged();
    display->setAdviser(piano);
}

void PianoChordsHarmodexMainPage::slotChordChanged()
{
    // The base search goes first: it refreshes fingerings and chordName, which the rest reads. It
    // also fills the hidden view's model and summary.
    BaseChordsHarmodexMainPage::slotChordChanged();
    // An empty search shows an empty keyboard and staves.
    const QStringList notes = fingerings.isEmpty() ? QStringList() : adviser->noteList(fingerings.first());
    // The bar learns how many notes the found chord has, 0 after an empty search.
    if (auto* inversions = qobject_cast<ChordsHarmodexInversions*>(fretboard))
        inversions->setNotesCount(notes.size());
    display->setChord(notes, chordName);
}

void PianoChordsHarmodexMainPage::slotPlayCurrentChord()
{
    // Plays the fingering that is on the display. first() must not be called on an empty list,
    // hence the test.
    if (!fingerings.isEmpty())
        slotPlayChord(fingerings.first());
}

} // namespace QZMusic
