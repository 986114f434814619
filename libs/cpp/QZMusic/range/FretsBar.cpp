/*
 * Shows a range of frets as a row of toggle buttons and reports which one was clicked. The range
 * itself is kept elsewhere: a click only emits fretClicked(), and the owner answers through
 * slotPostionsMoved(), which sets the checked state of all the buttons again and so overrides the
 * toggle made by the click.
 */
#include "QZMusic/range/FretsBar.h"

#include "QZMusicCore/instruments/Instrument.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

#include <algorithm>
#include <iterator>

namespace QZMusic {

FretsBar::FretsBar(const QString& instrument, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("FretsBar"));
    m_group = new QButtonGroup(this);
    // Many buttons are checked at once, so the group must not uncheck the others.
    m_group->setExclusive(false);
    connect(m_group, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this, &FretsBar::slotFretClicked);

    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Fields of frets 3, 5, 7, 9, 12, 15, 17, 19 and 21 carry an inlay dot
    // where the instrument, named by its lower-case key, has them.
    const Instrument* record = Instrument::find(instrument);
    // The key is compared as well as found, so only an exact spelling can remove the dots; an
    // unknown instrument keeps them.
    const bool noInlays = record && record->key == instrument && !record->hasInlays;
    // Button indexes count from 0, so fret 3 is entry 2 and fret 21 is entry 20.
    static const int dotted[] = {2, 4, 6, 8, 11, 14, 16, 18, 20};
    for (int i = 0; i < ButtonCount; ++i) {
        auto* button = new QPushButton;
        m_buttons.append(button);
        m_group->addButton(button);
        button->setFlat(true);
        button->setFixedSize(FretWidth, 40);
        button->setCheckable(true);
        QString name = QStringLiteral("Fret2");
        if (i == 0)
            name = QStringLiteral("Fret1");
        else if (!noInlays && std::find(std::begin(dotted), std::end(dotted), i) != std::end(dotted))
            name = QStringLiteral("Fret3");
        button->setObjectName(name);
        layout->addWidget(button);
    }
    setLayout(layout);
}

void FretsBar::setFretsCount(int count)
{
    m_fretsCount = count;
    for (QAbstractButton* button : qAsConst(m_buttons))
        button->hide();
    // A count above 22 shows all the buttons, and zero or less shows none.
    for (int i = 0; i < count && i < m_buttons.size(); ++i)
        m_buttons[i]->show();
}

void FretsBar::slotPostionsMoved(int nLeft, int nRight)
{
    // For the range 2 to 5, buttons 0, 1 and those from 6 on are checked. setChecked() does not
    // emit buttonClicked, so this cannot loop back into fretClicked().
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setChecked(i < nLeft || i > nRight);
}

void FretsBar::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
}

void FretsBar::slotFretClicked(QAbstractButton* button)
{
    const int index = m_buttons.indexOf(button);
    if (index >= 0)
        emit fretClicked(index);
}

} // namespace QZMusic
