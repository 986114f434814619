#pragma once

#include <QFrame>

namespace QZMusic {

// The right/wrong proportion: a green part, a red part and the right share in percent.
class NotesLernBar : public QFrame
{
    Q_OBJECT
public:
    explicit NotesLernBar(QWidget* parent = nullptr);

    // None of these repaints; the owner calls update().
    void setRightCount(const int& count) { m_rightCount = count; }
    void setWrongCount(const int& count) { m_wrongCount = count; }
    void addRight() { ++m_rightCount; }
    void addWrong() { ++m_wrongCount; }
    void reset()
    {
        m_rightCount = 0;
        m_wrongCount = 0;
    }
    int rightCount() const { return m_rightCount; }
    int wrongCount() const { return m_wrongCount; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_wrongCount = 0;
    int m_rightCount = 0;
};

} // namespace QZMusic
