/*
 * Shows one chord on a keyboard and on two staves by laying note pictures from the resources over
 * a base picture, and lets each view be clicked or dragged out. The display hands keys and name to
 * its three views; the shared base keeps them for a MIDI drag, while each view leaves its composed
 * picture in m_dragPicture for an image drag. Mouse handling also sits in the base: a left press
 * stores the drag's start, moves are tested against it, and a left release inside the view emits a
 * click that the display passes on. A staff needs setupStaff before its first chord, so both staff
 * classes call it in their constructors.
 */
#include "QZMusic/chordfinder/PianoHarmodexItems.h"

#include "QZMusic/chordfinder/ChordsHarmodexSettingsDialog.h"
#include "QZMusicCore/chordbook/ChordDrag.h"
#include "QZMusicCore/notes/Note.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace QZMusic {

namespace {

// Rounds a half up: 75 gives 38, and a length of 1 stays 1 instead of vanishing.
int halved(int length)
{
    return int(std::floor(length * 0.5f + 0.5f));
}

// 0 (C) to 6 (B) of a key's letter, -1 for anything else.
int letterOf(const QString& key)
{
    // Only the first character counts, so "C4" and "C#4" both give 0; a lower-case letter gives
    // -1.
    return key.isEmpty() ? -1 : QStringLiteral("CDEFGAB").indexOf(key.at(0));
}

} // namespace

// --- Item ---------------------------------------------------------------------------------

PianoHarmodexItem::PianoHarmodexItem(QWidget* parent)
    : QZWidgets::Label(parent)
{
    setToolTip(tr("Drag&Drop this picture to any editor"));
}

void PianoHarmodexItem::setChord(const QStringList& keys, const QString& name)
{
    m_notes = keys;
    m_chordName = name;
}

void PianoHarmodexItem::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragStart = ChordDragData::pressPoint(event);
    QLabel::mousePressEvent(event);
}

void PianoHarmodexItem::mouseMoveEvent(QMouseEvent* event)
{
    if (ChordDragData::startsDrag(event, m_dragStart))
        startDrag();
}

void PianoHarmodexItem::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // Releasing outside the view cancels the click, as on a push button.
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
        emit clicked();
}

PreparedDrag PianoHarmodexItem::prepareDrag()
{
    // Built before the content is chosen, because a MIDI drag also carries this picture as its
    // pixmap.
    const QImage picture = ChordDragData::titledHalfSize(m_dragPicture.toImage(), m_chordName);
    const QPixmap pixmap = QPixmap::fromImage(picture);
    if (ChordsHarmodexSettingsDialog::dragAndDropContent() == ChordDrag::Image)
        return ChordDragData::imageDrag(picture, pixmap);
    // An image drag works without an adviser; a MIDI drag without one yields a default-constructed
    // PreparedDrag.
    if (!chordAdviser)
        return PreparedDrag();
    return ChordDragData::midiDrag(m_notes, ChordDrag::midiProgram(QStringLiteral("piano")), pixmap);
}

void PianoHarmodexItem::startDrag()
{
    ChordDragData::run(this, prepareDrag());
}

// --- Keyboard -------------------------------------------------------------------------------

PianoHarmodexKeyboard::PianoHarmodexKeyboard(QWidget* parent)
    : PianoHarmodexItem(parent)
{
    setPixmap(QPixmap(QStringLiteral(":/Piano_0@2x.png")));
    setFixedHeight(200);
}

QString PianoHarmodexKeyboard::markPicture(const QString& key)
{
    return QStringLiteral(":/Piano_") + QString(key).replace(QLatin1Char('#'), QLatin1Char('d'))
           + QStringLiteral("@2x.png");
}

void PianoHarmodexKeyboard::setChord(const QStringList& keys, const QString& name)
{
    PianoHarmodexItem::setChord(keys, name);
    // Loading the bare keyboard afresh drops the marks of the previous chord.
    QPixmap keyboard(QStringLiteral(":/Piano_0@2x.png"));
    if (!keyboard.isNull()) {
        QPainter painter(&keyboard);
        // Every mark is drawn at the origin, so its picture must itself hold the key's position. A
        // key without a picture gives a null pixmap, which draws nothing.
        for (const QString& key : keys)
            painter.drawPixmap(0, 0, QPixmap(markPicture(key)));
    }
    setPixmap(keyboard);
    m_dragPicture = keyboard;
}

void PianoHarmodexKeyboard::resizeEvent(QResizeEvent* event)
{
    // Keeps the keyboard five times as wide as high: 1000 wide gives 200. The resize this causes
    // leaves the width alone, so it settles.
    setFixedHeight(width() / 5);
    QWidget::resizeEvent(event);
}

// --- Staff pages -------------------------------------------------------------------------------

PianoHarmodexPage::PianoHarmodexPage(QWidget* parent)
    : PianoHarmodexItem(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PianoHarmodexPage::setupStaff(int base, const QString& staffPicture)
{
    const int firstKey = Note::fromMidiName(QStringLiteral("C4")).midi();
    for (int key = firstKey; key < firstKey + 36; ++key) {
        const Note note = Note::fromMidi(key);
        // On the treble staff, base 3, C5 gives 3 + 0 + 7 = 10, hence ":/note_f_10" and
        // ":/note_s_10". A sharp shares its letter's step and differs only by the "d" suffix.
        const int step = base + note.letterIndex() + 7 * (note.octave() - 4);
        const QString suffix = QString::number(step) + (note.accidental() > 0 ? QStringLiteral("d") : QString());
        firstColumnPictures.insert(note.midiName(), QStringLiteral(":/note_f_") + suffix);
        secondColumnPictures.insert(note.midiName(), QStringLiteral(":/note_s_") + suffix);
    }
    background = QPixmap(staffPicture);
    setPixmap(background);
}

QStringList PianoHarmodexPage::notePictures(const QStringList& keys) const
{
    QStringList pictures;
    if (keys.isEmpty())
        return pictures;
    const int reference = letterOf(keys.first());
    if (reference < 0)
        return pictures;
    // Counts letters upward from the first key's, ignoring octaves: with G first, C is (0 - 4 + 7)
    // % 7 = 3.
    auto stepOf = [reference](const QString& key) {
        const int letter = letterOf(key);
        return letter < 0 ? 0 : (letter - reference + 7) % 7;
    };
    QString lastFirst, lastSecond;
    bool anyFirst = false, anySecond = false;
    for (const QString& key : keys) {
        const int step = stepOf(key);
        // Measured from the last key in the first column, not from the previous key; -1 means that
        // column is still empty.
        const int distance = anyFirst ? qAbs(stepOf(lastFirst) - step) : -1;
        // 6 is also one letter apart, because the count wraps: with C first, B is step 6 and the
        // next C is step 0.
        const bool neighbour = distance == 0 || distance == 1 || distance == 6;
        // C4 D4 E4 puts D in the second column, then E back in the first, two steps from C. In C4
        // D4 D#4 the D# also returns to the first, since D already holds that step in the second.
        if (anyFirst && neighbour && !(anySecond && stepOf(lastSecond) == step)) {
            // A key missing from the table adds an empty string, which setChord skips.
            pictures.append(secondColumnPictures.value(key));
            lastSecond = key;
            anySecond = true;
        } else {
            pictures.append(firstColumnPictures.value(key));
            lastFirst = key;
            anyFirst = true;
        }
    }
    return pictures;
}

void PianoHarmodexPage::setChord(const QStringList& keys, const QString& name)
{
    PianoHarmodexItem::setChord(keys, name);
    // A first key that names no letter leaves the picture as it was.
    if (!keys.isEmpty() && letterOf(keys.first()) < 0)
        return;
    // An empty key list gets this far and shows the bare staff. Painting on a copy leaves
    // background unmarked for the next chord.
    QPixmap page = background;
    if (!page.isNull()) {
        QPainter painter(&page);
        for (const QString& picture : notePictures(keys)) {
            if (!picture.isEmpty())
                painter.drawPixmap(0, 0, QPixmap(picture));
        }
    }
    setPixmap(page);
    m_dragPicture = page.isNull() ? page
                                  : page.scaled(halved(page.width()), halved(page.height()), Qt::IgnoreAspectRatio,
                                                Qt::SmoothTransformation);
}

void PianoHarmodexPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}

PianoHarmodexBass::PianoHarmodexBass(QWidget* parent)
    : PianoHarmodexPage(parent)
{
    setupStaff(1, QStringLiteral(":/BassPage.png"));
}

PianoHarmodexViolin::PianoHarmodexViolin(QWidget* parent)
    : PianoHarmodexPage(parent)
{
    setupStaff(3, QStringLiteral(":/ViolinPage.png"));
}

// --- Display ----------------------------------------------------------------------------------

PianoHarmodexWidget::PianoHarmodexWidget(QWidget* parent)
    : QWidget(parent)
{
    // Created without parents; they become this widget's children, and are deleted with it, once
    // their rows join mainLayout.
    keyboard = new PianoHarmodexKeyboard;
    treblePage = new PianoHarmodexViolin;
    bassPage = new PianoHarmodexBass;
    treblePage->setFixedSize(120, 120);
    bassPage->setFixedSize(120, 120);

    m_playButton = new QPushButton;
    m_playButton->setObjectName(QStringLiteral("PlayButton"));
    m_playButton->setFlat(true);
    m_playButton->setFixedSize(64, 64);

    // The three pictures and the play button all end in the same signal, so a receiver cannot tell
    // which was clicked.
    connect(keyboard, &PianoHarmodexItem::clicked, this, &PianoHarmodexWidget::clicked);
    connect(treblePage, &PianoHarmodexItem::clicked, this, &PianoHarmodexWidget::clicked);
    connect(bassPage, &PianoHarmodexItem::clicked, this, &PianoHarmodexWidget::clicked);
    connect(m_playButton, &QPushButton::clicked, this, &PianoHarmodexWidget::clicked);

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto* playRow = new QHBoxLayout;
    playRow->addStretch(1);
    playRow->addWidget(m_playButton);
    playRow->addStretch(1);
    auto* staves = new QHBoxLayout;
    staves->setSpacing(7);
    staves->addStretch(1);
    staves->addWidget(treblePage);
    staves->addWidget(bassPage);
    staves->addStretch(1);
    mainLayout = new QVBoxLayout(this);
    // Spare height is split one part above the play button to two below the staves, which keeps
    // the keyboard at the bottom edge.
    mainLayout->addStretch(1);
    mainLayout->addLayout(playRow);
    mainLayout->addLayout(staves);
    mainLayout->addStretch(2);
    mainLayout->addWidget(keyboard);
}

void PianoHarmodexWidget::setChord(const QStringList& keys, const QString& name)
{
    keyboard->setChord(keys, name);
    treblePage->setChord(keys, name);
    bassPage->setChord(keys, name);
}

void PianoHarmodexWidget::setAdviser(PianoChordsAdviser* adviser)
{
    keyboard->setAdviser(adviser);
    treblePage->setAdviser(adviser);
    bassPage->setAdviser(adviser);
}

void PianoHarmodexWidget::paintEvent(QPaintEvent* event)
{
    // A null pixmap measures 0 by 0, so the first paint loads the skin without a separate flag.
    if (m_skin.size() != size())
        m_skin = QPixmap(QStringLiteral(":/PianoSkin.jpg"))
                     .scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_skin);
    painter.end();
    QWidget::paintEvent(event);
}

void PianoHarmodexWidget::resizeEvent(QResizeEvent* event)
{
    // A third of the shorter side: 900 by 600 gives staves of 200, so the pair takes at most two
    // thirds of the width.
    const int side = int(qMin(width(), height()) / 3.0);
    treblePage->setFixedSize(side, side);
    bassPage->setFixedSize(side, side);
    QWidget::resizeEvent(event);
}

} // namespace QZMusic
