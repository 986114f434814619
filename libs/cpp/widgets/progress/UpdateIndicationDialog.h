#pragma once

#include <QDialog>
#include <QLabel>

class QLabel;
class QMovie;
class QTimer;

namespace QZWidgets {

// A small frameless window with the loading animation and a text; it
// closes itself ten seconds after each show unless hidden before.
class UpdateIndicationDialog : public QDialog
{
    Q_OBJECT
public:
    explicit UpdateIndicationDialog(QWidget* parent = nullptr);

    void setText(const QString& text);
    QLabel* animationLabel() const { return m_animation; }
    QLabel* textLabel() const { return m_text; }
    QMovie* movie() const { return m_movie; }
    QTimer* closeTimer() const { return m_timer; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

protected slots:
    void slotTimeOut();

private:
    QLabel* m_animation = nullptr;
    QLabel* m_text = nullptr;
    QMovie* m_movie = nullptr;
    QTimer* m_timer = nullptr;
};

// A frameless, half transparent window with a text and the loading
// animation below it.
class WaitLabel : public QLabel
{
    Q_OBJECT
public:
    explicit WaitLabel(const QString& text, QWidget* parent = nullptr);

    QLabel* animationLabel() const { return m_animation; }

private:
    QLabel* m_animation = nullptr;
};

} // namespace QZWidgets
