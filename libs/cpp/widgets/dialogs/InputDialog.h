#pragma once

#include <QDialog>
#include <QLineEdit>

class QPushButton;
class QSpinBox;
class QStackedWidget;

namespace QZWidgets {

// One-line input: a prompt above a spin box (whole number) or a line edit
// (text), with Ok and Cancel.
class InputDialog : public QDialog
{
    Q_OBJECT
public:
    enum InputMode { IntInput = 0, TextInput = 1 };

    InputDialog(const QString& labelText, QWidget* parent = nullptr, int inputMode = IntInput);
    ~InputDialog() override;

    void setInputMode(int mode);
    int inputMode() const { return m_inputMode; }
    QSpinBox* spinBox() const { return numberEdit; }
    QLineEdit* lineEdit() const { return textEdit; }

    // The value is returned after Cancel too; `ok` tells the cases apart.
    // The step and the window flags are not applied.
    static QString getText(QWidget* parent, const QString& title, const QString& label,
                           QLineEdit::EchoMode echo = QLineEdit::Normal, const QString& text = QString(),
                           bool* ok = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    static int getInt(QWidget* parent, const QString& title, const QString& label, int value = 0,
                      int minimum = -2147483647, int maximum = 2147483647, int step = 1, bool* ok = nullptr,
                      Qt::WindowFlags flags = Qt::WindowFlags());

protected slots:
    void accept() override;
    void reject() override;

private:
    QSpinBox* numberEdit = nullptr;
    QLineEdit* textEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QStackedWidget* editorStack = nullptr;
    int m_inputMode = IntInput;
};

} // namespace QZWidgets
