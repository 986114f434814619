#pragma once

#include <QObject>

class QPushButton;

namespace QZMusic {

// The pair of hand buttons of the settings dialogs ("LeftHandButton",
// "RightHandButton"): always one checked; a click on either flips the hand.
class HandChoice : public QObject
{
    Q_OBJECT
public:
    explicit HandChoice(QObject* parent);

    // Made without a parent, for the dialog's layout.
    QPushButton* leftButton() const { return m_left; }
    QPushButton* rightButton() const { return m_right; }
    bool isLeft() const;
    void setLeft(bool left);

signals:
    // After a click, with the hand now chosen.
    void handClicked(bool left);

private:
    QPushButton* m_left;
    QPushButton* m_right;
};

} // namespace QZMusic
