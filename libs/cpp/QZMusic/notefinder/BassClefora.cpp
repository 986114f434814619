#include "QZMusic/notefinder/BassClefora.h"

#include "QZMultiMedia/player/AudioPoolPlayer.h"
#include "QZMusic/notefinder/BassBoard.h"
#include "QZMusic/notefinder/NoteFinderSettings.h"
#include "QZMusic/notefinder/NoteNames.h"
#include "QZMusic/staff/DecoratedNotesWidget.h"
#include "QZMusic/staff/StaffPositionTables.h"
#include "widgets/app/App.h"
#include "widgets/dialogs/ZMessageBox.h"
#include "widgets/helpers/Label.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QPixmap>
#include <QVBoxLayout>

namespace QZMusic {

namespace {

QString resourcesDirectory()
{
    if (const QZWidgets::App* app = QZWidgets::App::instance())
        return app->resourcesDirectory();
    return QCoreApplication::applicationDirPath() + "/Resources/";
}

QZWidgets::Label* picture(const QString& objectName, const QString& path)
{
    auto* label = new QZWidgets::Label;
    label->setObjectName(objectName);
    label->setScaleMode(QZWidgets::Label::CoverFromTopLeft);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    label->setPixmap(QPixmap(path));
    return label;
}

} // namespace

BassClefora::BassClefora(QWidget* parent)
    : CleforaBase(parent)
{
    staff = new DecoratedNotesWidget;
    board = new BassBoard;

    connect(board, &BoardBase::traningSelected, this, &BassClefora::slotSetTraningMode);
    connect(board, &BoardBase::findNoteSelected, this, &BassClefora::slotSetFindNoteMode);
    connect(staff, &DecoratedNotesWidget::needNextNote, board, &BoardBase::slotNextNote);
    connect(staff, &DecoratedNotesWidget::trainingStarted, board, &BoardBase::slotSetInTraining);
    connect(board, &BoardBase::noteFileChanged, staff, &DecoratedNotesWidget::slotSetCurrentNoteFile);

    showClef(NoteFinderSettings::isClef8());

    staff->setObjectName(QStringLiteral("DecoratedNotesWidgetBass"));
    staff->setInstrumentName(QStringLiteral("Bass"));

    rightPicture = picture(QStringLiteral("BassRightLabel"), QStringLiteral(":/bassright.jpg"));
    leftPicture = picture(QStringLiteral("BassLeftLabel"), QStringLiteral(":/bassleft.jpg"));

    connect(staff, &DecoratedNotesWidget::noteChanged, board, &BoardBase::slotSetNote);
    connect(board, &BoardBase::noteChanged, staff, &DecoratedNotesWidget::slotShowNote);

    auto* row = new QHBoxLayout;
    row->addWidget(leftPicture);
    row->addWidget(staff);
    row->addWidget(rightPicture);

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(row);
    layout->addWidget(board);
    setLayout(layout);

    slotSetFindNoteMode();
}

void BassClefora::showPlainClef()
{
    showClef(false);
}

void BassClefora::showOctaveDownClef()
{
    showClef(true);
}

void BassClefora::showClef(bool octaveDown)
{
    const StaffLineParameters layout = StaffPositionTables::lineParameters(QStringLiteral("bass"), octaveDown);
    staff->setFirstLine(layout.firstLine);
    staff->setLineCount(layout.lineCount);
    staff->setLineOffset(layout.lineOffset);
    staff->setStaffScale(layout.staffScale);
    staff->setTrebleStaffHidden(layout.trebleStaffHidden);
    if (octaveDown)
        staff->setOctaveDownClef();
    else
        staff->setPlainClef();
    update();
}

void BassClefora::playTestSound()
{
    QZMultiMedia::AudioPoolPlayer* pool = QZMultiMedia::AudioPoolPlayer::instance();
    pool->setVolume(NoteFinderSettings::volume());
    pool->play(resourcesDirectory() + NoteNames::sampleFileName(QStringLiteral("bass"), QStringLiteral("C4")));
}

void BassClefora::slotSetFindNoteMode()
{
    if (staff->isTrainingStarted()) {
        // The switch has already flipped to "Find Note": put it back.
        board->checkTrainingButton();
        QZWidgets::ZMessageBox::information(this, tr("Info"), tr("please click Stop before initiatiing new actions."),
                                            QMessageBox::Ok);
        return;
    }
    staff->slotSetFindNoteMode();
}

void BassClefora::slotSetTraningMode()
{
    staff->slotSetTraningMode();
}

} // namespace QZMusic
