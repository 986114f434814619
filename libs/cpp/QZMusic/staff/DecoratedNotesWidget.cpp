#include "QZMusic/staff/DecoratedNotesWidget.h"

#include "QZMusic/staff/NotesWidget.h"
#include "QZMusic/trainer/NotesTrainerWidget.h"

#include <QVBoxLayout>

namespace QZMusic {

DecoratedNotesWidget::DecoratedNotesWidget(QWidget* parent)
    : QFrame(parent)
{
    setMinimumSize(400, 300);

    m_trainer = new NotesTrainerWidget;
    connect(m_trainer, &NotesTrainerWidget::needNextNote, this, &DecoratedNotesWidget::needNextNote);
    connect(m_trainer, &NotesTrainerWidget::trainingStarted, this, &DecoratedNotesWidget::trainingStarted);

    m_staff = new NotesWidget;
    connect(m_staff, &NotesWidget::noteChanged, this, &DecoratedNotesWidget::noteChanged);

    // The panel starts in the Find Note mode.
    m_trainer->hide();

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(15, 15, 15, 15);
    layout->setSpacing(15);
    layout->addWidget(m_staff);
    layout->addWidget(m_trainer);
    setLayout(layout);
}

bool DecoratedNotesWidget::isTrainingStarted() const
{
    return m_trainer->isStarted();
}

void DecoratedNotesWidget::setStaffScale(const float& scale)
{
    m_staff->setStaffScale(scale);
}

void DecoratedNotesWidget::setFirstLine(const int& line)
{
    m_staff->setFirstLine(line);
}

void DecoratedNotesWidget::setLineCount(const int& count)
{
    m_staff->setLineCount(count);
}

void DecoratedNotesWidget::setLineOffset(const int& offset)
{
    m_staff->setLineOffset(offset);
}

void DecoratedNotesWidget::setBassStaffHidden(bool hidden)
{
    m_staff->setBassStaffHidden(hidden);
}

void DecoratedNotesWidget::setTrebleStaffHidden(bool hidden)
{
    m_staff->setTrebleStaffHidden(hidden);
}

void DecoratedNotesWidget::setInstrumentName(const QString& name)
{
    m_staff->setInstrumentName(name);
}

void DecoratedNotesWidget::setOctaveDownClef()
{
    m_staff->setOctaveDownClef();
}

void DecoratedNotesWidget::setPlainClef()
{
    m_staff->setPlainClef();
}

void DecoratedNotesWidget::setLineParameters(const StaffLineParameters& parameters)
{
    m_staff->setLineParameters(parameters);
}

void DecoratedNotesWidget::slotShowNote(const QString& note, int accidental)
{
    m_staff->slotShowNote(note, accidental);
    // In the Training mode this is the note the user must name.
    m_trainer->setNote(note, accidental);
}

void DecoratedNotesWidget::slotSetTraningMode()
{
    if (!m_trainer->isHidden())
        return;
    m_staff->hide();
    m_trainer->show();
}

void DecoratedNotesWidget::slotSetFindNoteMode()
{
    if (!m_staff->isHidden())
        return;
    m_trainer->hide();
    m_staff->show();
}

void DecoratedNotesWidget::slotSetCurrentNoteFile(const QString& file)
{
    m_staff->slotSetCurrentNoteFile(file);
}

} // namespace QZMusic
