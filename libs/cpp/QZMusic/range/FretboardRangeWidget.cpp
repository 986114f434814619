#include "QZMusic/range/FretboardRangeWidget.h"

#include "QZMusic/range/FretsBar.h"
#include "QZMusic/range/RangeBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace QZMusic {

namespace {

QString bigNumber(int n)
{
    return QStringLiteral("<CENTER><H1>") + QString::number(n) + QStringLiteral("</H1></CENTER>");
}

} // namespace

FretboardRangeWidget::FretboardRangeWidget(const QString& instrument, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("FretboardRangeWidget"));
    setFixedHeight(120);

    m_fretsBar = new FretsBar(instrument);
    m_rangeBar = new RangeBar;
    // Wide enough for two big digits with their side bearings.
    m_leftLabel = new QLabel;
    m_leftLabel->setFixedSize(48, 80);
    m_rightLabel = new QLabel;
    m_rightLabel->setFixedSize(48, 80);

    connect(m_rangeBar, &RangeBar::postionsMoved, this, &FretboardRangeWidget::slotPostionsMoved);
    connect(m_rangeBar, &RangeBar::postionsChanged, this, &FretboardRangeWidget::postionsChanged);
    connect(m_rangeBar, &RangeBar::postionsMoved, m_fretsBar, &FretsBar::slotPostionsMoved);
    connect(m_rangeBar, &RangeBar::postionsChanged, this, &FretboardRangeWidget::slotPostionsMoved);
    connect(m_rangeBar, &RangeBar::postionsChanged, m_fretsBar, &FretsBar::slotPostionsMoved);
    connect(m_fretsBar, &FretsBar::fretClicked, m_rangeBar, &RangeBar::slotFretClicked);

    // Both bars start at the left edge, so handle n lies over fret button n.
    auto* bars = new QVBoxLayout;
    bars->setSpacing(0);
    bars->addStretch(1);
    bars->addWidget(m_fretsBar, 0, Qt::AlignLeft);
    bars->addWidget(m_rangeBar, 0, Qt::AlignLeft);

    // The numbers stay beside the bars, the three in the middle of a wide
    // picker.
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(0);
    layout->addStretch(1);
    layout->addWidget(m_leftLabel);
    layout->addLayout(bars);
    layout->addWidget(m_rightLabel);
    layout->addStretch(1);
    setLayout(layout);

    setPositions(0, 11);
}

void FretboardRangeWidget::setFretsCount(int count)
{
    m_fretsBar->setFretsCount(count);
    m_rangeBar->setFretsCount(count);
}

int FretboardRangeWidget::fretsCount() const
{
    return m_fretsBar->fretsCount();
}

void FretboardRangeWidget::setPositions(int nLeft, int nRight)
{
    m_fretsBar->slotPostionsMoved(nLeft, nRight);
    m_rangeBar->setPositions(nLeft, nRight);
    // The range bar may have limited the pair to the frets that exist.
    slotPostionsMoved(m_rangeBar->leftPosition(), m_rangeBar->rightPosition());
}

void FretboardRangeWidget::slotPostionsMoved(int nLeft, int nRight)
{
    m_leftLabel->setText(bigNumber(nLeft));
    m_rightLabel->setText(bigNumber(nRight + 1));
    emit postionsChanged(nLeft, nRight);
}

} // namespace QZMusic
