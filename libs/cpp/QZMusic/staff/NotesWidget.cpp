#include "QZMusic/staff/NotesWidget.h"

#include "QZContext/AppContext.h"
#include "QZMusic/notefinder/PoolNotePlayer.h"
#include "QZMusicCore/notefinder/NoteFinderModel.h"
#include "QZMusicCore/notes/SampleFile.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <climits>
#include <cmath>

namespace QZMusic {

namespace {

// The clefs' ink, in line spacings from the left edge of their boxes: both
// end about 3.3 spacings in, and their bodies stand about 1.8 in.
constexpr qreal clefInkRight = 3.4;
constexpr qreal clefInkCentre = 1.8;
// The head's centre stands right of that by half a spacing of room and
// the sign drawn before the head, which starts 2.1 spacings left of it.
constexpr qreal headCentreMin = clefInkRight + 0.5 + 2.1;
// The narrowest staff in spacings: the head's centre so placed, and the
// ledger line's half right of it.
constexpr qreal widthInSpacings = headCentreMin + 1.5;

} // namespace

NotesWidget::NotesWidget(QWidget* parent)
    : QFrame(parent)
    , m_player(PoolNotePlayer::shared())
{
    setObjectName("DecoratedNotesWidget");
    // Read whole and scaled smoothly: the clefs' antialiased edges as they
    // were drawn. Only the headers are read here.
    m_trebleClef.setPath(trebleClefPicture(), QZWidgets::ScaledPicture::Scaling::AfterReading);
    m_bassClef.setPath(bassClefPicture(), QZWidgets::ScaledPicture::Scaling::AfterReading);

    m_flatButton = new QPushButton;
    m_sharpButton = new QPushButton;
    m_naturalButton = new QPushButton;
    m_flatButton->setObjectName("FlatSignButton");
    m_sharpButton->setObjectName("SharpSignButton");
    m_naturalButton->setObjectName("NaturalSignButton");
    for (QPushButton* button : {m_flatButton, m_sharpButton, m_naturalButton}) {
        button->setFlat(true);
        button->setFixedSize(37, 37);
        button->setCheckable(true);
    }
    m_naturalButton->setChecked(true);
    connect(m_flatButton, &QPushButton::clicked, this, &NotesWidget::slotSetFlat);
    connect(m_sharpButton, &QPushButton::clicked, this, &NotesWidget::slotSetSharp);
    connect(m_naturalButton, &QPushButton::clicked, this, &NotesWidget::slotSetNatural);

    setMouseTracking(true);

    m_solfegeNames = {tr("do"), tr("re"), tr("mi"), tr("fa"), tr("sol"), tr("la"), tr("si")};

    m_noteLabel = new QLabel;
    m_noteLabel->setObjectName("NoteLabel");

    auto* signs = new QHBoxLayout;
    signs->setContentsMargins(1, 1, 1, 1);
    signs->setSpacing(2);
    signs->addWidget(m_naturalButton);
    signs->addWidget(m_sharpButton);
    signs->addWidget(m_flatButton);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addLayout(signs);
    top->addStretch(1);
    top->addWidget(m_noteLabel);

    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    inner->addLayout(top);
    inner->addStretch(1);

    auto* outer = new QVBoxLayout;
    outer->setContentsMargins(5, 5, 5, 5);
    outer->setSpacing(5);
    outer->addLayout(inner);
    outer->addStretch(1);
    setLayout(outer);

    setModel(new NoteFinderModel(this));
}

void NotesWidget::setModel(NoteFinderModel* model)
{
    if (!model || model == m_model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    connect(m_model, &NoteFinderModel::noteChanged, this, &NotesWidget::showModelNote);
    showModelNote(m_model->note());
}

void NotesWidget::setOctaveDownClef()
{
    m_octaveShift = 7;
    m_clefMode = 1;
    buildNotePositions();
}

void NotesWidget::setPlainClef()
{
    m_octaveShift = 0;
    m_clefMode = 0;
    buildNotePositions();
}

void NotesWidget::setLineParameters(const StaffLineParameters& parameters)
{
    setInstrumentName(parameters.instrumentName);
    setFirstLine(parameters.firstLine);
    setLineCount(parameters.lineCount);
    setLineOffset(parameters.lineOffset);
    setStaffScale(parameters.staffScale);
    setBassStaffHidden(parameters.bassStaffHidden);
    setTrebleStaffHidden(parameters.trebleStaffHidden);
    setNoteLedgerLinesOnly(parameters.noteLedgerLinesOnly);
    if (parameters.octaveDownClef)
        setOctaveDownClef();
    else
        setPlainClef();
}

void NotesWidget::buildNotePositions()
{
    bool found = false;
    const StaffPositionTables::Row row = StaffPositionTables::row(m_instrumentName, m_clefMode, &found);
    m_rowDepth = 0;
    m_reachStep = INT_MIN;
    if (!found)
        return;

    // The lowest head of the row sets how much height the staff needs.
    int lowest = INT_MIN;
    for (const auto& entry : row)
        lowest = qMax(lowest, StaffPositionTables::noteStep(entry.first, m_octaveShift));
    if (lowest != INT_MIN) {
        m_rowDepth = lowest * 0.5 + 0.5 - m_lineOffset;
        // One step of room under the lowest note, at every size, unless
        // that step is a line the staff never draws.
        const bool undrawnLine = (lowest + 1) % 2 == 0 && (lowest + 1) / 2 >= m_lineCount;
        m_reachStep = undrawnLine ? lowest : lowest + 1;
    }

    // Only the notes of this row and clef: an entry left from the other
    // clef's row would put its note on a neighbour's line.
    m_notePositions.clear();
    const float f = float(staffHeight()) / float(StaffPositionTables::referenceHeight());
    for (const auto& entry : row) {
        const int y = int(static_cast<long double>(f) * entry.second);
        // The reference rows are hand-placed; a truncated y can fall just
        // above its own line, so it is moved into its own band.
        m_notePositions.insert(entry.first, placedY(entry.first, y));
    }

    placeHeadAgain();
}

void NotesWidget::placeHeadAgain()
{
    // A note shown from outside stays on its own line or space at the new
    // height or clef; one that this staff cannot show is taken away rather
    // than left on another note's line.
    if (!m_shownNote.isEmpty()) {
        if (m_notePositions.contains(m_shownNote)) {
            m_noteX = 10;
            m_noteY = m_notePositions.value(m_shownNote);
            nameHead(false);
        } else {
            removeHead();
        }
        return;
    }
    // So does a note the pointer picked: the same note under another clef.
    if (m_pickedStep == INT_MIN)
        return;
    if (!m_pickedNote.isEmpty()) {
        const int step = StaffPositionTables::noteStep(m_pickedNote, m_octaveShift);
        if (!isStepShown(step)) {
            removeHead();
            return;
        }
        m_pickedStep = step;
    }
    const int lowest = lowestWholeStep();
    if (lowest != INT_MIN && m_pickedStep > lowest)
        m_pickedStep = lowest;
    m_noteY = yOnStep(m_pickedStep);
    if (m_noteX == 0 && m_noteY == 0)
        m_noteX = 10;
    nameHead(false);
}

void NotesWidget::removeHead()
{
    m_noteX = 0;
    m_noteY = 0;
    m_shownNote.clear();
    m_pickedStep = INT_MIN;
    m_pickedNote.clear();
}

int NotesWidget::lowestWholeStep() const
{
    const float s = float(lineSpacing());
    const float h = s * 0.5f;
    if (!(h > 0))
        return INT_MIN;
    // A head's bottom lies half a spacing below its step; the room below
    // the staff takes the heads of the lines and spaces under the lowest
    // note.
    const int fits = int(std::floor((float(height()) + float(m_lineOffset) * s - h) / h));
    // No further than the reach, whatever room a short staff leaves.
    const int reach = reachStep();
    return reach == INT_MIN ? fits : qMin(fits, reach);
}

void NotesWidget::followPointer(const QPoint& pos)
{
    m_noteX = pos.x();
    m_noteY = pos.y();
    m_shownNote.clear();
    m_pickedStep = stepAt(m_noteY);
    // Near the bottom edge the head stays on the lowest step drawn whole.
    const int lowest = lowestWholeStep();
    if (m_pickedStep != INT_MIN && lowest != INT_MIN && m_pickedStep > lowest) {
        m_pickedStep = lowest;
        m_noteY = yOnStep(lowest);
    }
    m_pickedNote = isStepShown(m_pickedStep) ? StaffPositionTables::stepName(m_pickedStep, m_octaveShift) : QString();
}

bool NotesWidget::isFlat() const
{
    return m_flatButton->isChecked();
}

bool NotesWidget::isSharp() const
{
    return m_sharpButton->isChecked();
}

bool NotesWidget::isNatural() const
{
    return m_naturalButton->isChecked();
}

qreal NotesWidget::spacingFor(int layoutHeight) const
{
    if (m_lineCount <= 0)
        return 0.0;
    qreal spacing = qreal(layoutHeight) * m_staffScale / m_lineCount;
    // A head of the row may reach to the layout's last pixel row, not past it.
    if (m_rowDepth > 0 && spacing * m_rowDepth > layoutHeight - 1)
        spacing = (layoutHeight - 1) / m_rowDepth;
    // A narrow staff keeps the clefs, the sign and the head apart.
    if (width() > 0 && spacing * widthInSpacings > width())
        spacing = width() / widthInSpacings;
    return spacing;
}

int NotesWidget::reachStep() const
{
    return m_bottomRoom > 0 ? m_reachStep : INT_MIN;
}

int NotesWidget::staffHeight() const
{
    const int layout = qMax(0, height() - m_bottomRoom);
    const int reach = reachStep();
    const qreal depth = reach == INT_MIN ? 0.0 : reach * 0.5 + 0.5 - m_lineOffset;
    const qreal most = depth > 0 ? (height() - 1) / depth : 0.0;
    if (depth <= 0 || spacingFor(layout) <= most)
        return layout;
    // The room below grows until the head of the step under the lowest
    // note fits whole: the layout, and with it the position tables, is
    // only scaled down, never reshaped.
    qreal fits = m_staffScale > 0 ? most * m_lineCount / m_staffScale : 0.0;
    if (m_rowDepth > 0)
        fits = qMax(fits, most * m_rowDepth + 1);
    return qBound(0, int(std::floor(fits)), layout);
}

qreal NotesWidget::lineSpacing() const
{
    return spacingFor(staffHeight());
}

qreal NotesWidget::noteCentreX() const
{
    const qreal middle = width() / 2;
    if (m_trebleStaffHidden && m_bassStaffHidden)
        return middle;
    return qMax(middle, headCentreMin * lineSpacing());
}

QPoint NotesWidget::notePoint(const QString& note) const
{
    const auto found = m_notePositions.constFind(note);
    return found == m_notePositions.constEnd() ? QPoint() : QPoint(10, found.value());
}

QString NotesWidget::noteLabelText() const
{
    return m_noteLabel->text();
}

int NotesWidget::stepAt(int y) const
{
    const float s = float(lineSpacing());
    const float h = s * 0.5f;
    if (!(h > 0))
        return INT_MIN;
    // Nearest, not the band below a line: a click on a line answers the line.
    return int(std::floor((float(y) + float(m_lineOffset) * s) / h + 0.5f));
}

qreal NotesWidget::stepY(int step) const
{
    const float s = float(lineSpacing());
    return step * (s * 0.5f) - float(m_lineOffset) * s;
}

bool NotesWidget::isStepShown(int step) const
{
    const float s = float(lineSpacing());
    if (!(s > 0) || step == INT_MIN)
        return false;
    const float h = s * 0.5f;
    const int sInt = int(s);
    const float noteTop = step * h - float(m_lineOffset) * s - h;
    return !(noteTop < m_firstLine * s - float(m_lineOffset) * s - 1.2f * sInt);
}

int NotesWidget::yOnStep(int step) const
{
    int y = int(std::lround(stepY(step)));
    for (int i = 0; i < 4 && stepAt(y) < step; ++i)
        ++y;
    for (int i = 0; i < 4 && stepAt(y) > step; ++i)
        --y;
    return y;
}

int NotesWidget::placedY(const QString& note, int y) const
{
    const int wanted = StaffPositionTables::noteStep(note, m_octaveShift);
    if (wanted == INT_MIN || stepAt(y) == INT_MIN || stepAt(y) == wanted)
        return y;
    const int candidate = yOnStep(wanted);
    return stepAt(candidate) == wanted ? candidate : y;
}

QVector<int> NotesWidget::ledgerLines() const
{
    auto isStaffLine = [this](int i) {
        return (i >= 10 && i <= 14 && !m_trebleStaffHidden) || (i >= 16 && i <= 20 && !m_bassStaffHidden);
    };
    QVector<int> lines;
    if (!m_noteLedgerLinesOnly) {
        // No line under the lowest head the pointer can put down whole: a
        // line drawn is a line a click reaches.
        const int lowest = lowestWholeStep();
        for (int i = m_firstLine; i < m_lineCount; ++i) {
            if (!isStaffLine(i) && (lowest == INT_MIN || 2 * i <= lowest))
                lines.append(i);
        }
        return lines;
    }
    // From the head's line or space to the nearest staff line.
    const QRect head = noteHeadRect();
    if (head.isNull())
        return lines;
    const int step = headStep();
    int nearest = INT_MIN;
    for (int i = 10; i <= 20; ++i) {
        if (isStaffLine(i) && (nearest == INT_MIN || qAbs(2 * i - step) < qAbs(2 * nearest - step)))
            nearest = i;
    }
    if (nearest == INT_MIN)
        return lines;
    const int from = qMin(2 * nearest, step);
    const int to = qMax(2 * nearest, step);
    for (int i = m_firstLine; i < m_lineCount; ++i) {
        if (2 * i >= from && 2 * i <= to && !isStaffLine(i))
            lines.append(i);
    }
    return lines;
}

void NotesWidget::slotShowNote(const QString& note, int accidental)
{
    const Note named = Note::fromName(note, accidental);
    if (!named.isValid()) {
        // What is no note is named si, as B is.
        showName(note, accidental, 6);
        return;
    }
    if (m_model->note() != named) {
        m_model->setNote(named);
        return;
    }
    // The model tells the views only of a change: where the sign buttons
    // have left its note, the staff shows it again all the same.
    if (m_currentNote != named.name() || accidentalCode() != named.accidental())
        showModelNote(named);
}

void NotesWidget::showModelNote(const Note& note)
{
    if (m_announcing || !note.isValid())
        return;
    showName(note.name(), note.accidental(), note.letterIndex());
}

void NotesWidget::showName(const QString& note, int accidental, int letter)
{
    setNoteLabel(note, m_solfegeNames.at(letter), accidental);

    if (accidental == 0)
        slotSetNatural();
    else if (accidental < 0)
        slotSetFlat();
    else
        slotSetSharp();

    const auto found = m_notePositions.constFind(note);
    if (found == m_notePositions.constEnd())
        return;
    m_noteX = 10;
    m_noteY = placedY(note, found.value());
    m_shownNote = note;
    m_pickedStep = INT_MIN;
    m_pickedNote.clear();
    // Named like a pointer move, but not announced: it is the model's note.
    nameHead(false);
    update();
}

void NotesWidget::slotSetCurrentNoteFile(const QString& file)
{
    m_currentNoteFile = file;
}

void NotesWidget::slotSetFlat()
{
    m_flatButton->setChecked(true);
    m_sharpButton->setChecked(false);
    m_naturalButton->setChecked(false);
}

void NotesWidget::slotSetSharp()
{
    m_flatButton->setChecked(false);
    m_sharpButton->setChecked(true);
    m_naturalButton->setChecked(false);
}

void NotesWidget::slotSetNatural()
{
    m_flatButton->setChecked(false);
    m_sharpButton->setChecked(false);
    m_naturalButton->setChecked(true);
}

void NotesWidget::slotPlayCurrentNoteFile()
{
    if (m_player)
        m_player->play(m_currentNoteFile);
}

void NotesWidget::slotOrientationChanged(Qt::ScreenOrientation so)
{
    Q_UNUSED(so)
    m_savedNote = m_currentNote;
    m_savedAccidental = accidentalCode();
    QTimer::singleShot(100, this, &NotesWidget::slotUpdateOnOrienationChanged);
}

void NotesWidget::slotUpdateOnOrienationChanged()
{
    // Only drawn again: the note of the model stays as it is.
    const Note saved = Note::fromName(m_savedNote, m_savedAccidental);
    showName(m_savedNote, m_savedAccidental, saved.isValid() ? saved.letterIndex() : 6);
}

void NotesWidget::mousePressEvent(QMouseEvent* event)
{
    m_currentNote.clear();
    followPointer(event->pos());
    nameHead(true);
    repaint();

    // Above the highest named position there is no note and nothing to play.
    if (m_currentNote.isEmpty())
        return;
    // The note the press has just made the model's.
    m_currentNoteFile = SampleFile::path(m_instrumentName.toLower(), m_model->note());
    slotPlayCurrentNoteFile();
}

void NotesWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
}

void NotesWidget::mouseMoveEvent(QMouseEvent* event)
{
    followPointer(event->pos());
    QFrame::mouseMoveEvent(event);
    nameHead(true);
    update();
}

void NotesWidget::enterEvent(QEvent* event)
{
    QFrame::enterEvent(event);
}

void NotesWidget::leaveEvent(QEvent* event)
{
    QFrame::leaveEvent(event);
}

void NotesWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const float s = float(lineSpacing());

    for (int i = m_firstLine; i < m_lineCount; ++i) {
        const qreal y = i * s - m_lineOffset * s;
        if ((i >= 10 && i <= 14 && !m_trebleStaffHidden) || (i >= 16 && i <= 20 && !m_bassStaffHidden))
            painter.drawLine(QLineF(0, y, width(), y));
    }
    const qreal c = noteCentreX();
    for (int i : ledgerLines()) {
        const qreal y = i * s - m_lineOffset * s;
        painter.drawLine(QLineF(c + 1.2 * s, y, c - 1.2 * s, y));
    }

    const int trebleSize = int(8 * s);
    const int trebleTop = int(8 * s - m_lineOffset * s);
    const int bassSize = int(4 * s);
    const int bassTop = int(16 * s - m_lineOffset * s);

    if (!m_trebleStaffHidden) {
        const QPixmap clef = m_trebleClef.at(clefPixels(true));
        if (!clef.isNull())
            painter.drawPixmap(QRect(0, trebleTop, trebleSize, trebleSize), clef);
        // Below the tail, which reaches to line 15.8.
        if (m_clefMode == 1)
            paintEight(&painter, (16 - m_lineOffset) * s);
    }
    if (!m_bassStaffHidden) {
        const QPixmap clef = m_bassClef.at(clefPixels(false));
        if (!clef.isNull())
            painter.drawPixmap(QRect(0, bassTop, bassSize, bassSize), clef);
        // Below the bottom line, clear of it.
        if (m_clefMode == 1)
            paintEight(&painter, (20.25 - m_lineOffset) * s);
    }

    paintNote(&painter);
    painter.end();
    QFrame::paintEvent(event);
}

void NotesWidget::paintEight(QPainter* painter, qreal top)
{
    const float s = float(lineSpacing());
    const int pixels = int(1.3f * s);
    if (pixels <= 0)
        return;
    QFont font = painter->font();
    font.setPixelSize(pixels);
    painter->setFont(font);
    // Placed by the digit's own outline: whole, under the clef's body.
    const QRectF ink = QFontMetricsF(font).tightBoundingRect(QStringLiteral("8"));
    const QPointF origin(clefInkCentre * s - ink.center().x(), top - ink.top());
    painter->drawText(origin, QStringLiteral("8"));
}

QRect NotesWidget::noteHeadRect() const
{
    if (m_noteX == 0 && m_noteY == 0)
        return QRect();
    const int step = stepAt(m_noteY);
    if (!isStepShown(step))
        return QRect();
    const float s = float(lineSpacing());
    const float h = s * 0.5f;
    const float noteTop = step * h - float(m_lineOffset) * s - h;
    const float k = s / 1.2f;
    const float left = float(noteCentreX()) - k;
    return QRect(int(left), int(noteTop), int(2.2f * k), int(s));
}

void NotesWidget::paintNote(QPainter* painter)
{
    const QRect head = noteHeadRect();
    if (head.isNull())
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);

    const float s = float(lineSpacing());
    const float noteTop = stepAt(m_noteY) * (s * 0.5f) - float(m_lineOffset) * s - s * 0.5f;
    const float k = s / 1.2f;
    const float leftF = float(noteCentreX()) - k;
    const int w = head.width();
    const int sInt = head.height();

    if (m_noteImageStale) {
        const qreal ratio = QZContext::AppContext::devicePixelRatio();
        m_noteImage = QPixmap(notePicture());
        if (!m_noteImage.isNull() && w > 0 && sInt > 0)
            m_noteImage
                = m_noteImage.scaled(int(ratio * w), int(ratio * sInt), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        m_noteImageStale = false;
    }
    if (!m_noteImage.isNull())
        painter->drawPixmap(head, m_noteImage);

    QString sign;
    if (isFlat())
        sign = QString(QChar(0x266D));
    else if (isSharp())
        sign = "#";
    if (!sign.isEmpty() && int(1.5f * s) > 0) {
        QFont font = painter->font();
        font.setPixelSize(int(1.5f * s));
        painter->setFont(font);
        // Placed by the sign's own outline, not by its advance and bearings,
        // which differ from font to font and grow with the size: its ink
        // ends a fifth of a spacing left of the head, centred on the head's
        // line or space (a flat by its bowl, the lowest quarter of it).
        const QRectF ink = QFontMetricsF(font).tightBoundingRect(sign);
        const qreal middle = isFlat() ? ink.bottom() - ink.height() / 4 : ink.center().y();
        const QPointF origin(leftF - 0.2f * s - ink.right(), noteTop + 0.5f * s - middle);
        painter->drawText(origin, sign);
    }
}

void NotesWidget::nameHead(bool announce)
{
    if (m_noteX == 0 && m_noteY == 0)
        return;
    const int step = stepAt(m_noteY);
    if (!isStepShown(step))
        return;
    const QString name = StaffPositionTables::stepName(step, m_octaveShift);
    if (name.isEmpty() || name == m_currentNote)
        return;
    m_currentNote = name;
    const int d = StaffPositionTables::diatonicIndex(step, m_octaveShift);
    const QString solfege = m_solfegeNames.at(d % 7) + QString::number(d / 7);
    if (announce) {
        // The note comes straight from the step: no name is read back.
        m_announcing = true;
        m_model->setNote(Note::fromStaffStep(step, m_octaveShift, accidentalCode()));
        m_announcing = false;
        announceNote(name, solfege);
    } else {
        setNoteLabel(name, solfege, accidentalCode());
    }
}

void NotesWidget::announceNote(const QString& note, const QString& solfege)
{
    setNoteLabel(note, solfege, accidentalCode());
    emit noteChanged(note, accidentalCode());
}

void NotesWidget::setNoteLabel(const QString& note, const QString& solfege, int accidental)
{
    QString sign;
    if (accidental == -1)
        sign = QString("<b>") + QChar(0x266D) + "</b>";
    else if (accidental == 1)
        sign = "#";
    m_noteLabel->setText("<CENTER><FONT SIZE=\"10\">" + sign + note + "</FONT><br><FONT SIZE=\"5\">(" + sign + solfege
                         + ")</FONT></CENTER>");
}

int NotesWidget::accidentalCode() const
{
    if (isFlat())
        return -1;
    return isSharp() ? 1 : 0;
}

void NotesWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    buildNotePositions();
    m_noteImageStale = true;
    // The clefs shown are decoded on worker threads once the layout
    // settles, while the rest of the window is painted.
    m_trebleClef.prepareWhenSettled(this, [this] { return m_trebleStaffHidden ? QSize() : clefPixels(true); });
    m_bassClef.prepareWhenSettled(this, [this] { return m_bassStaffHidden ? QSize() : clefPixels(false); });
}

QSize NotesWidget::clefPixels(bool treble) const
{
    const QZWidgets::ScaledPicture& clef = treble ? m_trebleClef : m_bassClef;
    const float s = float(lineSpacing());
    const int side = int(QZContext::AppContext::devicePixelRatio() * int((treble ? 8 : 4) * s));
    return clef.size().scaled(side, side, Qt::KeepAspectRatio);
}

} // namespace QZMusic
