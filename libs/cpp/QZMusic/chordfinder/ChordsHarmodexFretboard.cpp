/*
 * Offers a position, counted from 1, as a row of exclusive buttons: frets in one class, inversions
 * in the other. A click travels from the button group's idClicked to slotFretChanged, which turns
 * the id into a position, stores it and emits fretChanged. Checking a button in code does not
 * raise idClicked, so such changes reach listeners only where a method emits the signal itself.
 */
#include "QZMusic/chordfinder/ChordsHarmodexFretboard.h"

#include "QZMusic/Logging.h"
#include "QZMusicCore/chords/TuningTables.h"
#include "QZMusicCore/instruments/Instrument.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace QZMusic {

ChordsHarmodexFretboardBase::ChordsHarmodexFretboardBase(QWidget* parent)
    : QFrame(parent)
{
}

// Both position bars override this slot and connect their button group to their own version.
void ChordsHarmodexFretboardBase::slotFretChanged(int)
{
    qCDebug(lcMusic) << "ChordsHarmodexFretboardBase::slotFretChanged(int) not implemented!";
}

// --- Fret positions ------------------------------------------------------------------

ChordsHarmodexFretboard::ChordsHarmodexFretboard(QWidget* parent)
    : ChordsHarmodexFretboardBase(parent)
{
    setMinimumHeight(44);
    position = 1;
    // The nut, plain frets, inlays and the octave's double inlay.
    static const char* const names[22]
        = {"Fret1", "Fret2", "Fret3", "Fret2", "Fret3", "Fret2", "Fret3", "Fret2", "Fret3", "Fret2", "Fret2",
           "Fret4", "Fret2", "Fret2", "Fret3", "Fret2", "Fret3", "Fret2", "Fret3", "Fret2", "Fret2", "Fret3"};
    for (int number = 1; number <= 22; ++number) {
        auto* button = new QPushButton;
        // An explicit hide lasts when the parent is shown, so buttons 18 to 22 stay out of sight
        // though setFret can still check them.
        if (number >= 18)
            button->hide();
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setFlat(true);
        button->setMinimumWidth(10);
        button->setCheckable(true);
        // Buttons of one kind share an object name, so the name can't identify a single fret; use
        // the index in `buttons`.
        button->setObjectName(QLatin1String(names[number - 1]));
        buttons.append(button);
    }
    buttonGroup = new QButtonGroup(this);
    buttonGroup->setExclusive(true);
    // Added without an id, a button gets a negative one from the group. The slot therefore looks
    // up the button and its index rather than reading the id as a fret.
    for (QPushButton* button : qAsConst(buttons))
        buttonGroup->addButton(button);

    // Where a player of the application's instrument starts looking: the
    // first chord finder instrument whose name the application's has.
    const QString application = QCoreApplication::applicationName();
    // An instrument counts only if its start is one of the buttons and its name occurs in the
    // application's name; otherwise the search goes on. Without a match the position stays 1 and
    // no button is checked.
    for (InstrumentId id : TuningTables::instruments()) {
        const int start = TuningTables::startingFret(id);
        const Instrument* instrument = Instrument::find(id);
        if (start > 0 && start <= buttons.size() && instrument && application.contains(instrument->name)) {
            buttons.at(start - 1)->setChecked(true);
            position = start;
            break;
        }
    }
    connect(buttonGroup, &QButtonGroup::idClicked, this, &ChordsHarmodexFretboard::slotFretChanged);

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    // The buttons were made without a parent; the layout gives them this frame as parent, which
    // then deletes them.
    for (QPushButton* button : qAsConst(buttons))
        layout->addWidget(button);
}

void ChordsHarmodexFretboard::slotFretChanged(int id)
{
    const int index = buttons.indexOf(static_cast<QPushButton*>(buttonGroup->button(id)));
    // Index 4 gives fret 5. Index 21 gives 22, and so does -1, the result for a button not in the
    // list.
    position = index >= 0 && index < 21 ? index + 1 : 22;
    emit fretChanged(position);
}

void ChordsHarmodexFretboard::setFret(const int& fret)
{
    // The range check keeps at() within the list. Checking the button raises no idClicked, so the
    // emit below is the only announcement and slotFretChanged does not run.
    if (fret >= 1 && fret <= 22)
        buttons.at(fret - 1)->setChecked(true);
    else
        qCDebug(lcMusic) << "Unknown fret:" << fret;
    position = fret;
    emit fretChanged(fret);
}

// --- Inversions ------------------------------------------------------------------------

ChordsHarmodexInversions::ChordsHarmodexInversions(QWidget* parent)
    : ChordsHarmodexFretboardBase(parent)
{
    // No fixed floor: the title and its buttons need more than 44 pixels,
    // and a wide window gives the keyboard the rest.
    position = 1;
    // QT_TR_NOOP only marks the numerals for translation; tr looks them up when each button is
    // made.
    for (const char* text :
         {QT_TR_NOOP("I"), QT_TR_NOOP("II"), QT_TR_NOOP("III"), QT_TR_NOOP("IV"), QT_TR_NOOP("V"), QT_TR_NOOP("VI")}) {
        auto* button = new QPushButton(tr(text));
        button->setFlat(true);
        button->setMinimumWidth(10);
        button->setCheckable(true);
        button->setObjectName(QStringLiteral("Inversion"));
        buttons.append(button);
    }
    buttonGroup = new QButtonGroup(this);
    buttonGroup->setExclusive(true);
    for (QPushButton* button : qAsConst(buttons))
        buttonGroup->addButton(button);
    buttons.first()->setChecked(true);
    position = 1;
    connect(buttonGroup, &QButtonGroup::idClicked, this, &ChordsHarmodexInversions::slotFretChanged);

    m_playButton = new QPushButton;
    m_playButton->setObjectName(QStringLiteral("PlayButton"));
    m_playButton->setFlat(true);
    m_playButton->setFixedSize(44, 44);
    // Stays hidden until the owner shows it through playButton().
    m_playButton->hide();
    // Signal to signal: a click is passed on as play() without its checked argument.
    connect(m_playButton, &QPushButton::clicked, this, &ChordsHarmodexFretboardBase::play);

    auto* right = new QHBoxLayout;
    right->setContentsMargins(3, 3, 3, 3);
    right->addStretch(1);
    right->addWidget(m_playButton);
    auto* left = new QHBoxLayout;
    left->setSpacing(0);
    left->setContentsMargins(10, 10, 10, 10);
    left->addWidget(new QLabel(tr("<H2>Inversion: </H2>")));
    for (QPushButton* button : qAsConst(buttons))
        left->addWidget(button);
    left->addStretch(1);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // Adding the inner layouts to the frame's own layout gives their widgets the frame as parent.
    outer->addLayout(left);
    outer->addLayout(right);
}

void ChordsHarmodexInversions::slotFretChanged(int id)
{
    const int index = buttons.indexOf(static_cast<QPushButton*>(buttonGroup->button(id)));
    // Indexes 0 to 4 give inversions 1 to 5; everything else gives 6.
    position = index >= 0 && index < 5 ? index + 1 : 6;
    emit fretChanged(position);
}

void ChordsHarmodexInversions::setFret(const int&)
{
    qCDebug(lcMusic) << "Not implemented: ChordsHarmodexInversions::setFret(const int&)";
}

void ChordsHarmodexInversions::setNotesCount(int count)
{
    if (count < 2 || count > 6)
        return;
    // A count of 4 shows III and IV and hides V and VI.
    for (int number = 3; number <= 6; ++number)
        buttons.at(number - 1)->setVisible(number <= count);
    QAbstractButton* checked = buttonGroup->checkedButton();
    if (!checked || checked == buttons.at(0) || checked == buttons.at(1))
        return;
    if (!checked->isVisible())
        buttons.at(count - 1)->setChecked(true);
}

} // namespace QZMusic
