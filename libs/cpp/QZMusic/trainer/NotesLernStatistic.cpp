/*
 * Shows running totals of right and wrong answers and opens a report split by answer key. The
 * totals are stored in the bar, and the labels are rebuilt from it after each change. The per-key
 * results are a separate map that addRight and addWrong do not touch, so a caller must also call
 * addResult for an answer to reach the report.
 */
#include "QZMusic/trainer/NotesLernStatistic.h"

#include "QZMusic/trainer/NotesLernBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace QZMusic {

NotesLernStatistic::NotesLernStatistic(QWidget* parent)
    : QFrame(parent)
{
    m_reportButton = new QPushButton(tr("Full Report"));
    m_reportButton->setObjectName(QStringLiteral("ReportButton"));
    m_reportButton->setMinimumHeight(32);
    m_bar = new NotesLernBar;
    m_rightLabel = new QLabel;
    m_rightLabel->setObjectName(QStringLiteral("WrongRightLabels"));
    m_wrongLabel = new QLabel;
    m_wrongLabel->setObjectName(QStringLiteral("WrongRightLabels"));
    connect(m_reportButton, &QPushButton::clicked, this, &NotesLernStatistic::slotShowReport);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(1);
    row->addWidget(m_rightLabel);
    row->addStretch(1);
    row->addWidget(m_reportButton);
    row->addStretch(1);
    row->addWidget(m_wrongLabel);

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addStretch(1);
    layout->addLayout(row);
    layout->addWidget(m_bar);
    // The widgets were created without a parent; installing the layout makes them children of this
    // panel, which then deletes them.
    setLayout(layout);

    updateLabels();
}

void NotesLernStatistic::addRight()
{
    m_bar->addRight();
    updateLabels();
}

void NotesLernStatistic::addWrong()
{
    m_bar->addWrong();
    updateLabels();
}

int NotesLernStatistic::rightCount() const
{
    return m_bar->rightCount();
}

int NotesLernStatistic::wrongCount() const
{
    return m_bar->wrongCount();
}

void NotesLernStatistic::reset()
{
    m_bar->reset();
    m_results.clear();
    updateLabels();
}

// Sums into an existing entry: (1, 0) followed by (0, 1) for one key leaves (1, 1). Neither the
// labels nor the bar change.
void NotesLernStatistic::addResult(const QString& key, const QPair<int, int>& result)
{
    auto it = m_results.find(key);
    if (it == m_results.end()) {
        m_results.insert(key, result);
    } else {
        it.value().first += result.first;
        it.value().second += result.second;
    }
}

void NotesLernStatistic::updateLabels()
{
    // Green and red dark enough to read on the staff paper.
    m_rightLabel->setText(QStringLiteral("<FONT COLOR='#006400'>Correct:") + QString::number(m_bar->rightCount())
                          + QStringLiteral("</FONT>"));
    m_wrongLabel->setText(QStringLiteral("<FONT COLOR='#B40000'>Incorrect:") + QString::number(m_bar->wrongCount())
                          + QStringLiteral("</FONT>"));
    // The bar does not repaint itself when its counts change, so the request is made here.
    m_bar->update();
}

void NotesLernStatistic::slotShowReport()
{
    // The panel may be destroyed while the report runs; the report goes with it.
    QPointer<NotesLernReportDialog> report = new NotesLernReportDialog(m_results, this);
    // Runs a nested event loop. The dialog built its rows from m_results on construction, so
    // results added meanwhile do not appear in it.
    report->exec();
    // If the panel was destroyed meanwhile, the pointer is null and the delete does nothing.
    // Members must not be used after this point, since this object may be gone too.
    delete report.data();
}

} // namespace QZMusic
