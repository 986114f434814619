/*
 * Ties the chord buttons, the chord view and the progression bar together around two tables
 * indexed by chord. A choice travels from the buttons panel through chordChanged to
 * slotSetChordAndName(), which remembers the index and hands the view its values and sounds; a
 * play request from the view or the bar then sounds whatever index was remembered. The tables
 * start with empty entries, so a derived constructor has to fill them before it calls
 * showFirstChord().
 */
#include "QZMusic/chordbook/ChordsMainPage.h"

#include "QZContext/AppContext.h"
#include "QZContext/ShellServices.h"
#include "QZMusic/chordbook/ChordView.h"
#include "QZMusic/chordbook/ChordsButtonsPanel.h"
#include "QZMusic/chordbook/ChordsSettingsDialog.h"
#include "QZMusic/chordbook/ChordsStyleSheet.h"
#include "QZMusic/chordbook/Transposer.h"
#include "QZMusic/notefinder/PoolNotePlayer.h"
#include "QZMusic/settings/SoundNotice.h"
#include "QZMusicCore/chordbook/ChordBookIndex.h"
#include "QZMusicCore/chordbook/ChordBookInstrument.h"
#include "widgets/promo/PromoMenuBar.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace QZMusic {

// Both tables get their full length up front so that setChordValues() can assign by index.
ChordsMainPage::ChordsMainPage(QWidget* parent)
    : BaseMainPage(parent)
    , soundTable(ChordBookIndex::ChordCount)
    , fretTable(ChordBookIndex::ChordCount)
{
    setObjectName(QStringLiteral("MainPage"));
    applyChordsStyleSheet(this);
    m_player = PoolNotePlayer::chords();
    setMinimumSize(400, 600);
    resources = QZContext::AppContext::resourcesDirectory();

    panel = new ChordsButtonsPanel;
    view = new ChordView;
    progression = new Transposer;
    progression->setButtonsPanel(panel);

    connect(panel, &ChordsButtonsPanel::chordChanged, this, &ChordsMainPage::slotSetChordAndName);
    connect(view, &ChordView::play, this, &ChordsMainPage::slotPlay);
    connect(progression, &Transposer::play, this, &ChordsMainPage::slotPlay);

    settings = new QPushButton;
    settings->setFlat(true);
    settings->setObjectName(QStringLiteral("SettingsButton"));
    settings->setFixedSize(32, 32);
    menuBar()->addRightWidget(settings);
    connect(settings, &QPushButton::clicked, this, &ChordsMainPage::slotShowSettings);

    if (QZContext::ShellServices::current().isSmallScreen()) {
        panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        view->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    // The panel, view and bar were created without a parent; adding them to this layout makes them
    // the page's children.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(menuBar());
    soundNotice = makeSoundNotice(tr("No sound device was found: the chords cannot be heard."));
    layout->addWidget(soundNotice);
    layout->addWidget(panel);
    layout->addWidget(view);
    layout->addWidget(progression);
}

void ChordsMainPage::setInstrument(const QString& name)
{
    view->setInstrument(name);
}

int ChordsMainPage::currentProgressionIndex() const
{
    return progression->currentChordIndex();
}

void ChordsMainPage::setCurrentProgressionIndex(int index)
{
    progression->setCurrentChordIndex(index);
}

QStringList ChordsMainPage::progressionChords() const
{
    return progression->chords();
}

void ChordsMainPage::reloadTransposerSound()
{
    progression->loadSoundSetting();
}

void ChordsMainPage::setProgressionChords(const QStringList& chords)
{
    progression->setChords(chords);
}

void ChordsMainPage::updateFavoritesMenu()
{
    progression->updateFavoritesMenu();
}

void ChordsMainPage::selectChord(const QString& name)
{
    // The panel's chordChanged comes back to slotSetChordAndName(), which updates the page; an
    // unknown name therefore leaves the page as it was.
    panel->setChord(name);
}

QString ChordsMainPage::currentChordName() const
{
    return panel->currentChordName();
}

void ChordsMainPage::resizeEvent(QResizeEvent* event)
{
    BaseMainPage::resizeEvent(event);
}

void ChordsMainPage::showEvent(QShowEvent* event)
{
    BaseMainPage::showEvent(event);
    QStringList files;
    for (const QStringList& chord : qAsConst(soundTable)) {
        for (const QString& file : chord) {
            // A file used by several chords is listed once, and an empty entry, which stands for
            // no sample, is left out.
            if (!file.isEmpty() && !files.contains(file))
                files << file;
        }
    }
    m_player->warmUp(QString(), files);
}

void ChordsMainPage::setChordValues(const ChordBookInstrument& instrument, int index, const QVector<int>& values)
{
    if (index < 0 || index >= ChordBookIndex::ChordCount)
        return;
    QStringList paths;
    // An empty name has to stay empty: with the directory in front it would pass the isEmpty()
    // tests in showEvent() and slotPlayChord() and be taken for a file.
    for (const QString& file : instrument.sampleFiles(values))
        paths.append(file.isEmpty() ? QString() : resources + file);
    soundTable[index] = paths;
    fretTable[index] = values;
}

void ChordsMainPage::showFirstChord()
{
    // currentIndex already starts at 0 and the panel starts with its first root and type checked,
    // so neither is set here.
    view->setChord(0, fretTable.at(0), QStringLiteral("A"));
    view->setSounds(soundTable.at(0));
}

void ChordsMainPage::slotPlayChord(const QStringList& files)
{
    showSoundNoticeIfSilent(soundNotice);
    for (const QString& file : files) {
        if (!file.isEmpty())
            m_player->play(file);
    }
}

void ChordsMainPage::setNotePlayer(NotePlayer* player)
{
    // Null goes back to the player the constructor chose.
    m_player = player ? player : PoolNotePlayer::chords();
}

void ChordsMainPage::slotPlay()
{
    // value() gives an empty list for an index outside the table, which plays nothing.
    slotPlayChord(soundTable.value(currentIndex));
}

void ChordsMainPage::slotSetChordAndName(int index, const QString& name)
{
    // Tested before currentIndex changes, so a bad index leaves the remembered chord and the shown
    // one in step.
    if (index < 0 || index >= ChordBookIndex::ChordCount)
        return;
    currentIndex = index;
    view->setChord(index, fretTable.at(index), name);
    view->setSounds(soundTable.at(index));
}

void ChordsMainPage::slotShowSettings()
{
    // The page is the dialog's parent, so if the page is destroyed while exec() runs, the dialog
    // goes with it; the QPointer is then null and the delete does nothing.
    QPointer<ChordsSettingsDialog> dialog = new ChordsSettingsDialog(this);
    connect(dialog, &ChordsSettingsDialog::volumeChanged, this, &ChordsMainPage::slotVolumeChanged);
    connect(dialog, &ChordsSettingsDialog::handChanged, this, &ChordsMainPage::slotHandChanged);
    dialog->exec();
    delete dialog.data();
}

void ChordsMainPage::slotVolumeChanged()
{
    // Replays the current chord so that the new volume can be heard.
    slotPlay();
}

void ChordsMainPage::slotHandChanged()
{
    // The views read the hand when they paint.
    view->update();
    // findChildren() searches the whole tree below the view, so nested widgets are asked to
    // repaint as well.
    for (QWidget* child : view->findChildren<QWidget*>())
        child->update();
}

} // namespace QZMusic
