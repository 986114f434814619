#pragma once

#include "QZMusic/trainer/NotesLernReportDialog.h"

#include <QFrame>

class QLabel;
class QPushButton;

namespace QZMusic {

class NotesLernBar;

// The trainer's running counts of right and wrong answers, their bar, and the
// "Full Report" button that lists the results per answer key.
class NotesLernStatistic : public QFrame
{
    Q_OBJECT
public:
    explicit NotesLernStatistic(QWidget* parent = nullptr);

    void addRight();
    void addWrong();
    int rightCount() const;
    int wrongCount() const;
    // Both counts to 0 and the per-key results emptied.
    void reset();
    // Adds (right, wrong) to the results of `key`; shown only in the report.
    void addResult(const QString& key, const QPair<int, int>& result);
    const KeyResults& results() const { return m_results; }
    void updateLabels();

private slots:
    void slotShowReport();

private:
    NotesLernBar* m_bar = nullptr;
    QLabel* m_rightLabel = nullptr;
    QLabel* m_wrongLabel = nullptr;
    QPushButton* m_reportButton = nullptr;
    KeyResults m_results;
};

} // namespace QZMusic
