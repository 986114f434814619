#pragma once

#include <QLineEdit>

class QAction;
class QPushButton;

namespace QZWidgets {

// A search field: a clear button appears at its right end while there is
// text, Escape anywhere in its window clears it, and an empty field shows
// "Search:" and a magnifier.
class SearchFilter : public QLineEdit
{
    Q_OBJECT
public:
    explicit SearchFilter(QWidget* parent = nullptr);

    QPushButton* clearButton() const { return m_clear; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void slotTextChanged(const QString& text);
    void slotClearClicked();

private:
    QPushButton* m_clear = nullptr;
    QAction* m_close = nullptr;
};

} // namespace QZWidgets
