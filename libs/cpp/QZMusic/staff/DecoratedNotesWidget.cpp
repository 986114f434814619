#include "QZMusic/staff/DecoratedNotesWidget.h"

#include "QZMusic/staff/NotesWidget.h"
#include "QZMusic/trainer/NotesTrainerWidget.h"
#include "QZMusicCore/notefinder/NoteFinderModel.h"

#include <QPainter>
#include <QVBoxLayout>

namespace QZMusic {

namespace {

// The paper round the staff and the trainer.
const int PaperMargin = 15;

} // namespace

DecoratedNotesWidget::DecoratedNotesWidget(QWidget* parent)
    : QFrame(parent)
{
    setMinimumSize(400, 300);

    m_staff = new NotesWidget;
    connect(m_staff, &NotesWidget::noteChanged, this, &DecoratedNotesWidget::noteChanged);
    // The staff reaches down into the panel's bottom margin, where the
    // head of the lowest line or space a click reaches is drawn whole; its
    // lines stay where the margin would have put them.
    m_staff->setBottomRoom(PaperMargin);
    connect(model(), &NoteFinderModel::noteChanged, this, &DecoratedNotesWidget::handToTrainer);

    // The panel starts in the Find Note mode; the trainer comes with the
    // Training mode.
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(PaperMargin, PaperMargin, PaperMargin, 0);
    layout->setSpacing(15);
    layout->addWidget(m_staff);
    setLayout(layout);
}

NotesTrainerWidget* DecoratedNotesWidget::trainerWidget() const
{
    if (m_trainer)
        return m_trainer;
    auto* self = const_cast<DecoratedNotesWidget*>(this);
    m_trainer = new NotesTrainerWidget;
    m_trainer->setContentsMargins(0, 0, 0, PaperMargin);
    connect(m_trainer, &NotesTrainerWidget::needNextNote, self, &DecoratedNotesWidget::needNextNote);
    connect(m_trainer, &NotesTrainerWidget::trainingStarted, self, &DecoratedNotesWidget::trainingStarted);
    m_trainer->hide();
    self->handToTrainer(model()->note());
    self->layout()->addWidget(m_trainer);
    return m_trainer;
}

NoteFinderModel* DecoratedNotesWidget::model() const
{
    return m_staff->model();
}

void DecoratedNotesWidget::setModel(NoteFinderModel* model)
{
    if (!model || model == m_staff->model())
        return;
    disconnect(m_staff->model(), nullptr, this, nullptr);
    m_staff->setModel(model);
    connect(model, &NoteFinderModel::noteChanged, this, &DecoratedNotesWidget::handToTrainer);
    handToTrainer(model->note());
}

void DecoratedNotesWidget::setNotePlayer(NotePlayer* player)
{
    m_staff->setNotePlayer(player);
}

bool DecoratedNotesWidget::isTrainingStarted() const
{
    return m_trainer && m_trainer->isStarted();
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

void DecoratedNotesWidget::setNoteLedgerLinesOnly(bool only)
{
    m_staff->setNoteLedgerLinesOnly(only);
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

void DecoratedNotesWidget::setPaperPicture(const QString& path)
{
    m_paper.setPath(path);
    update();
}

QSize DecoratedNotesWidget::paperPixels() const
{
    const qreal ratio = devicePixelRatioF();
    return QSize(qRound(width() * ratio), qRound(height() * ratio));
}

void DecoratedNotesWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Decoded on a worker thread once the layout settles, while the rest
    // of the window is painted.
    m_paper.prepareWhenSettled(this, [this] { return paperPixels(); });
}

void DecoratedNotesWidget::paintEvent(QPaintEvent* event)
{
    // Over the style sheet's white background and under the frame; the
    // staff and the trainer are transparent, so the paper shows through.
    if (!m_paper.isEmpty()) {
        const QPixmap paper = m_paper.at(paperPixels());
        if (!paper.isNull()) {
            QPainter painter(this);
            painter.drawPixmap(rect(), paper);
        }
    }
    QFrame::paintEvent(event);
}

void DecoratedNotesWidget::slotShowNote(const QString& note, int accidental)
{
    m_staff->slotShowNote(note, accidental);
}

void DecoratedNotesWidget::handToTrainer(const Note& note)
{
    if (m_trainer && note.isValid())
        m_trainer->setNote(note.name(), note.accidental());
}

void DecoratedNotesWidget::slotSetTraningMode()
{
    NotesTrainerWidget* trainer = trainerWidget();
    if (!trainer->isHidden())
        return;
    m_staff->hide();
    trainer->show();
}

void DecoratedNotesWidget::slotSetFindNoteMode()
{
    if (!m_staff->isHidden())
        return;
    if (m_trainer)
        m_trainer->hide();
    m_staff->show();
}

void DecoratedNotesWidget::slotSetCurrentNoteFile(const QString& file)
{
    m_staff->slotSetCurrentNoteFile(file);
}

} // namespace QZMusic
