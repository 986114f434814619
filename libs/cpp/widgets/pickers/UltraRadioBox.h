#pragma once

#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QPushButton;
class QVBoxLayout;

namespace QZWidgets {

// The frameless window of an UltraRadioBox's choices; it hides itself when
// another window becomes active.
class UltraRadioBoxPopup : public QWidget
{
    Q_OBJECT
public:
    UltraRadioBoxPopup(QWidget* parent, Qt::WindowFlags flags);
    bool isHovered() const { return m_hovered; }

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool m_hovered = false;
};

// A picture drop-down: the box shows the chosen button; a click opens a
// popup listing every other choice as the button beside its text.
class UltraRadioBox : public QWidget
{
    Q_OBJECT
public:
    explicit UltraRadioBox(QWidget* parent = nullptr);

    void addButton(QAbstractButton* button, const QString& text);
    void setButtonVisible(QAbstractButton* button, bool visible);
    void selectButton(QAbstractButton* button);
    QAbstractButton* selectedButton() const { return m_selected; }
    void hidePopup();
    void setPopupOpacity(float opacity);

    UltraRadioBoxPopup* popup() const { return m_popup; }
    QPushButton* textButton(QAbstractButton* button) const;

    // The popup opacity for a "TransparencyParameters/UltraRadioPopups" value.
    static double popupOpacity(int transparency);

signals:
    void buttonClicked();
    void actionPerformed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private slots:
    void slotButtonClicked();
    void slotFocusChanged(QWidget* pwgtOld, QWidget* pwgtNow);

private:
    UltraRadioBoxPopup* m_popup = nullptr;
    QVBoxLayout* m_popupLayout = nullptr;
    QMap<QAbstractButton*, QPointer<QPushButton>> m_textButtons;
    QPointer<QAbstractButton> m_selected;
    QPixmap m_shown;
    QPixmap m_normal;
    QPixmap m_hover;
};

} // namespace QZWidgets
