#pragma once

#include <QWidget>

class QPushButton;
class QTextEdit;

namespace QZWidgets {

// The small text box of the image note work area: a nearly transparent text
// edit with accept, cancel and text size buttons below it. The buttons get
// their look from the style sheet through their object names.
class NoteEditWidget : public QWidget
{
    Q_OBJECT
public:
    explicit NoteEditWidget(QWidget* parent = nullptr);

    QTextEdit* textEdit() const { return m_textEdit; }
    qreal fontPointSize() const;
    // The font the text shows in, as it is to be drawn onto the picture.
    QFont typedFont() const;

    void showEditor();
    void hideEditor();

    // The text never gets smaller than this.
    static constexpr int MinimumPointSize = 1;
    // Big enough to read on a full-size screenshot.
    static constexpr int DefaultPointSize = 20;

signals:
    void okClicked();
    void cancelClicked();

private slots:
    void slotIncrease();
    void slotDecrease();

private:
    void changePointSize(int step);

    QTextEdit* m_textEdit = nullptr;
    QPushButton* m_accept = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace QZWidgets
