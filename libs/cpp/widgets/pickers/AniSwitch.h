#pragma once

#include <QPushButton>
#include <QWidget>

class QStateMachine;

namespace QZWidgets {

// A checkable push button that says which way it was switched.
class CheckButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CheckButton(QWidget* parent = nullptr);

signals:
    void onClicked();
    void offClicked();

private slots:
    void slotClicked(bool checked);
};

// An on/off switch: a handle that slides over a track in 400 ms, with an
// optional icon button before it. It is built by setupSwitch() from the
// size the widget has then; its look comes from the style sheet.
class AniSwitch : public QWidget
{
    Q_OBJECT
public:
    explicit AniSwitch(QWidget* parent = nullptr);

    void setupSwitch(bool showIcon, bool on);
    bool isOn() const;

    CheckButton* iconButton() const { return m_icon; }
    QPushButton* handle() const { return m_handle; }
    QPushButton* onArea() const { return m_onArea; }
    QPushButton* offArea() const { return m_offArea; }

public slots:
    void setOn(bool on);

signals:
    void toggled(bool on);

private slots:
    void slotSetOn();
    void slotSetOff();

private:
    bool m_built = false;
    CheckButton* m_icon = nullptr;
    QWidget* m_track = nullptr;
    QPushButton* m_onArea = nullptr;
    QPushButton* m_offArea = nullptr;
    QPushButton* m_handle = nullptr;
    QStateMachine* m_machine = nullptr;
};

} // namespace QZWidgets
