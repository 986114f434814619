/*
 * Builds the band once, then passes data on: each setter hands the same values to the diagram, the
 * tablature and the photo, which paint and start drags on their own. Only setChord asks them to
 * repaint, so setInstrument belongs before it; otherwise the new instrument may not show until the
 * next paint.
 */
#include "QZMusic/chordbook/ChordView.h"

#include "QZContext/ShellServices.h"
#include "QZMusic/chordbook/ChordDiagramViews.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace QZMusic {

ChordView::ChordView(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("ChordView"));
    setMinimumSize(150, 150);
    const bool small = QZContext::ShellServices::current().isSmallScreen();

    // Created without a parent; the layouts below give them this view as parent, which then
    // deletes them.
    m_standard = new ChordStandardView;
    m_tab = new ChordTabView;
    m_photo = new ChordPhotoView;

    m_picture = new QFrame;
    // Holds only until setInstrument fixes the size.
    m_picture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    m_play = new QPushButton;
    m_play->setObjectName(QStringLiteral("PlayButton"));
    connect(m_play, &QPushButton::clicked, this, &ChordView::play);

    auto* options = new QFrame;
    options->setObjectName(QStringLiteral("ViewOptionsFrame"));
    // The 40-pixel instrument picture fits even the small column: 56 less two margins of 2 leaves
    // 52.
    options->setMaximumWidth(small ? 56 : 64);
    auto* column = new QVBoxLayout(options);
    if (small) {
        column->setContentsMargins(2, 2, 2, 2);
        column->setSpacing(2);
    } else {
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        column->addSpacing(5);
    }
    column->addWidget(m_play);
    column->addWidget(m_picture);
    column->addStretch(1);
    column->setAlignment(Qt::AlignCenter);

    auto* diagrams = new QVBoxLayout;
    diagrams->addWidget(m_standard);
    diagrams->addWidget(m_tab);

    auto* layout = new QHBoxLayout(this);
    if (small) {
        layout->setContentsMargins(1, 1, 1, 1);
        layout->setSpacing(1);
    }
    layout->addWidget(options);
    layout->addLayout(diagrams);
    layout->addWidget(m_photo);
}

void ChordView::setInstrument(const QString& name)
{
    m_instrument = name;
    m_standard->setInstrument(name);
    m_tab->setInstrument(name);
    m_photo->setInstrument(name);
    m_picture->setObjectName(QStringLiteral("InstrumentLabel_") + name);
    m_picture->setFixedSize(40, 105);
}

void ChordView::setChord(int index, const QVector<int>& frets, const QString& name)
{
    m_standard->setChord(index, frets, name);
    m_tab->setChord(index, frets, name);
    m_photo->setChord(index, frets, name);
}

// The photo needs the labels too, since a MIDI drag is written from the labels of the view it
// starts in.
void ChordView::setSounds(const QStringList& samplePaths)
{
    m_standard->setSounds(samplePaths);
    m_tab->setSounds(samplePaths);
    m_photo->setSounds(samplePaths);
}

} // namespace QZMusic
