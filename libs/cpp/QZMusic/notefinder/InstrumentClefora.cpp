#include "QZMusic/notefinder/InstrumentClefora.h"

#include "QZMusic/notefinder/BoardBase.h"
#include "QZMusic/notefinder/PoolNotePlayer.h"
#include "QZMusic/settings/SoundNotice.h"
#include "QZMusic/staff/DecoratedNotesWidget.h"
#include "QZMusicCore/instruments/Instrument.h"
#include "QZMusicCore/notefinder/NoteFinderModel.h"
#include "QZMusicCore/notefinder/NoteFinderSettings.h"
#include "widgets/dialogs/ZMessageBox.h"
#include "widgets/helpers/Label.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QVBoxLayout>

namespace QZMusic {

namespace {

QZWidgets::Label* picture(const QString& objectName, const QString& path)
{
    auto* label = new QZWidgets::Label;
    label->setObjectName(objectName);
    label->setScaleMode(QZWidgets::Label::CoverFromTopLeft);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    label->setPicturePath(path);
    return label;
}

} // namespace

InstrumentClefora::InstrumentClefora(const Instrument& instrument, PictureBoard* board, QWidget* parent)
    : CleforaBase(parent)
    , m_instrument(&instrument)
    , m_model(new NoteFinderModel(this))
    , staff(new DecoratedNotesWidget)
    , board(board)
    , fretboard(qobject_cast<BoardBase*>(board))
{
    // Neither view knows the other: both show and set the one note.
    staff->setModel(m_model);
    board->setModel(m_model);
    m_soundNotice = makeSoundNotice(tr("No sound device was found: the notes cannot be heard."));
    // White on the dark of the page's bar, above the paper of the staff.
    m_soundNotice->setStyleSheet(QStringLiteral("QLabel#SoundNotice{color:#FFFFFF;background:#303030;"
                                                "font-size:14px;font-weight:bold;padding:4px 10px;}"));
    m_noticingPlayer = std::make_unique<NoticingNotePlayer>(m_soundNotice);
    setNotePlayer(PoolNotePlayer::shared());

    if (fretboard) {
        connect(fretboard, &BoardBase::traningSelected, this, &InstrumentClefora::slotSetTraningMode);
        connect(fretboard, &BoardBase::findNoteSelected, this, &InstrumentClefora::slotSetFindNoteMode);
        connect(staff, &DecoratedNotesWidget::needNextNote, fretboard, &BoardBase::slotNextNote);
        connect(staff, &DecoratedNotesWidget::trainingStarted, fretboard, &BoardBase::slotSetInTraining);
    }
    connect(board, &PictureBoard::noteFileChanged, staff, &DecoratedNotesWidget::slotSetCurrentNoteFile);

    showClef(instrument.hasClefChoice && NoteFinderSettings::isClef8());

    staff->setObjectName(instrument.staffObjectName());
    staff->setPaperPicture(instrument.paperPicture);
    staff->setInstrumentName(instrument.plainClef.lines.instrumentName);

    rightPicture = picture(instrument.rightLabelObjectName(), instrument.rightPicture);
    leftPicture = picture(instrument.leftLabelObjectName(), instrument.leftPicture);
    for (QZWidgets::Label* label : {leftPicture, rightPicture})
        label->installEventFilter(this);

    auto* row = new QHBoxLayout;
    row->addWidget(leftPicture);
    row->addWidget(staff);
    row->addWidget(rightPicture);

    // The board keeps the shape of its picture; where it may not take the
    // whole width (resizeEvent) it stands in the middle.
    auto* boardRow = new QHBoxLayout;
    boardRow->setContentsMargins(0, 0, 0, 0);
    boardRow->setSpacing(0);
    boardRow->addStretch(0);
    boardRow->addWidget(board, 1);
    boardRow->addStretch(0);

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_soundNotice);
    layout->addLayout(row);
    layout->addLayout(boardRow);
    setLayout(layout);

    slotSetFindNoteMode();
}

InstrumentClefora::~InstrumentClefora()
{
    // The views go with the widget's children, after this: they must not
    // play through the noticing player once it is gone.
    board->setNotePlayer(nullptr);
    staff->setNotePlayer(nullptr);
}

void InstrumentClefora::showPlainClef()
{
    if (m_instrument->hasClefChoice)
        showClef(false);
}

void InstrumentClefora::showOctaveDownClef()
{
    if (m_instrument->hasClefChoice)
        showClef(true);
}

void InstrumentClefora::showClef(bool octaveDown)
{
    const StaffLineParameters& layout = m_instrument->clef(octaveDown).lines;
    staff->setFirstLine(layout.firstLine);
    staff->setLineCount(layout.lineCount);
    staff->setLineOffset(layout.lineOffset);
    staff->setStaffScale(layout.staffScale);
    staff->setTrebleStaffHidden(layout.trebleStaffHidden);
    staff->setBassStaffHidden(layout.bassStaffHidden);
    staff->setNoteLedgerLinesOnly(layout.noteLedgerLinesOnly);
    if (layout.octaveDownClef)
        staff->setOctaveDownClef();
    else
        staff->setPlainClef();
    update();
}

void InstrumentClefora::resizeEvent(QResizeEvent* event)
{
    CleforaBase::resizeEvent(event);
    // At a wide, short size a board as wide as the window would be taller
    // than the staff panel leaves room for: the board gets narrower, so the
    // staff keeps its minimum height.
    const float aspect = board->aspectRatio();
    const int room = height() - staff->minimumHeight();
    if (aspect > 0 && room > 0)
        board->setMaximumWidth(qMax(board->minimumWidth(), int(room * aspect)));
}

bool InstrumentClefora::eventFilter(QObject* watched, QEvent* event)
{
    // A side picture covers its place from the top-left; in a place wider
    // than the picture's shape that would show only the top of it, zoomed
    // (two of a bass's four tuners). It is kept no wider than its height
    // shows the whole picture at, and the staff takes the rest.
    if (event->type() == QEvent::Resize && (watched == leftPicture || watched == rightPicture)) {
        auto* label = static_cast<QZWidgets::Label*>(watched);
        const QSize picture = label->pictureSize();
        if (!picture.isEmpty())
            label->setMaximumWidth(qMax(label->minimumWidth(), label->height() * picture.width() / picture.height()));
    }
    return CleforaBase::eventFilter(watched, event);
}

void InstrumentClefora::setNotePlayer(NotePlayer* player)
{
    m_player = player;
    m_noticingPlayer->setPlayer(player);
    board->setNotePlayer(m_noticingPlayer.get());
    staff->setNotePlayer(m_noticingPlayer.get());
}

void InstrumentClefora::playTestSound()
{
    if (m_player)
        m_noticingPlayer->play(m_instrument->testSoundPath());
}

void InstrumentClefora::slotSetFindNoteMode()
{
    if (fretboard && staff->isTrainingStarted()) {
        // The switch has already flipped to "Find Note": put it back.
        fretboard->checkTrainingButton();
        // Translated in the context of the instrument's own finder class.
        const char* context = metaObject()->className();
        QZWidgets::ZMessageBox::information(
            this, QCoreApplication::translate(context, "Info"),
            QCoreApplication::translate(context, "please click Stop before initiatiing new actions."), QMessageBox::Ok);
        return;
    }
    staff->slotSetFindNoteMode();
    if (fretboard)
        fretboard->slotSetTrainingMode(false);
}

void InstrumentClefora::slotSetTraningMode()
{
    staff->slotSetTraningMode();
    if (fretboard)
        fretboard->slotSetTrainingMode(true);
}

} // namespace QZMusic
