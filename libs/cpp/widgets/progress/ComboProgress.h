#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace QZWidgets {

// A progress bar with a stop button that gives way to a label while no
// work runs. The worker polls isStopped().
class ComboProgress : public QWidget
{
    Q_OBJECT
public:
    explicit ComboProgress(QWidget* parent = nullptr);

    int value() const;
    bool isStopped() const { return m_stopped; }
    QLabel* label() const { return m_label; }
    void setIdle(bool idle);

    QProgressBar* progressBar() const { return m_bar; }
    QPushButton* stopButton() const { return m_stop; }

public slots:
    void slotSetProgress(int percent);

private slots:
    void slotStopPressed();

private:
    QProgressBar* m_bar = nullptr;
    QPushButton* m_stop = nullptr;
    QLabel* m_label = nullptr;
    bool m_stopped = false;
};

} // namespace QZWidgets
