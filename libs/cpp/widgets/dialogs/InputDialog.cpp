/*
 * Builds a small modal prompt with two editors in a stack, of which the input mode shows one. The
 * static getText() and getInt() are the whole round trip: they create the dialog, fill its editor,
 * block in exec() until it closes, read the editor and delete the dialog. Both hold it through a
 * guarded pointer, since its parent can be destroyed during exec().
 */
#include "widgets/dialogs/InputDialog.h"

#include "widgets/helpers/SmallDesktop.h"
#include "widgets/helpers/WidgetNaming.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>

namespace QZWidgets {

InputDialog::InputDialog(const QString& labelText, QWidget* parent, int inputMode)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("InputDialog"));

    // Both editors exist in either mode, so setInputMode() can switch later and spinBox() and
    // lineEdit() both return a widget.
    editorStack = new QStackedWidget;
    numberEdit = new QSpinBox;
    textEdit = new QLineEdit;
    textEdit->setFixedHeight(32);
    editorStack->addWidget(numberEdit);
    editorStack->addWidget(textEdit);

    okButton = new QPushButton(tr("Ok"));
    cancelButton = new QPushButton(QStringLiteral("Cancel"));
    styleDialogButton(okButton);
    styleDialogButton(cancelButton);
    connect(okButton, &QPushButton::clicked, this, &InputDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &InputDialog::reject);

    // On a small desktop the buttons stand one above the other. The casts give both branches of
    // the choice one type.
    QBoxLayout* buttonRow
        = isSmallDesktop() ? static_cast<QBoxLayout*>(new QVBoxLayout) : static_cast<QBoxLayout*>(new QHBoxLayout);
    // Ahead of the buttons, so it takes the spare room and pushes them to the right, or to the
    // bottom when stacked.
    buttonRow->addStretch(1);
    buttonRow->addWidget(okButton);
    buttonRow->addWidget(cancelButton);

    auto* prompt = new QVBoxLayout;
    prompt->addWidget(new QLabel(labelText));
    prompt->addWidget(editorStack);

    auto* mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(10, 10, 10, 10);
    mainLayout->setSpacing(7);
    mainLayout->addLayout(prompt);
    mainLayout->addLayout(buttonRow);

    // Once the editors are in the dialog, so the focus lands in it.
    setInputMode(inputMode);
}

InputDialog::~InputDialog() = default;

// An unknown mode is stored, but the editor on view and the focus stay as they were.
void InputDialog::setInputMode(int mode)
{
    m_inputMode = mode;
    QWidget* editor = mode == IntInput    ? static_cast<QWidget*>(numberEdit)
                      : mode == TextInput ? static_cast<QWidget*>(textEdit)
                                          : nullptr;
    if (!editor)
        return;
    // The editor is brought to the front before it gets the focus, which is meant for the visible
    // one.
    editorStack->setCurrentWidget(editor);
    editor->setFocus(Qt::OtherFocusReason);
}

void InputDialog::accept()
{
    QDialog::accept();
}

void InputDialog::reject()
{
    QDialog::reject();
}

QString InputDialog::getText(QWidget* parent, const QString& title, const QString& label, QLineEdit::EchoMode echo,
                             const QString& text, bool* ok, Qt::WindowFlags)
{
    // The parent may go away while the dialog runs; the dialog goes with it.
    QPointer<InputDialog> dialog = new InputDialog(label, parent, TextInput);
    dialog->setWindowTitle(title);
    dialog->textEdit->setEchoMode(echo);
    dialog->textEdit->setText(text);
    dialog->textEdit->setFocus(Qt::OtherFocusReason);
    const int result = dialog->exec();
    // If the dialog went with its parent, this reports false and the text returned is a null
    // string.
    if (ok)
        *ok = dialog && result == QDialog::Accepted;
    const QString value = dialog ? dialog->textEdit->text() : QString();
    // Deleting is harmless when the dialog is already gone, as the pointer is null then.
    delete dialog.data();
    return value;
}

int InputDialog::getInt(QWidget* parent, const QString& title, const QString& label, int value, int minimum,
                        int maximum, int, bool* ok, Qt::WindowFlags)
{
    QPointer<InputDialog> dialog = new InputDialog(label, parent, IntInput);
    dialog->setWindowTitle(title);
    // The range must come before the value. A new spin box runs from 0 to 99, so a value of 500
    // set first would become 99 even with a maximum of 1000. A value outside the given range is
    // moved to its nearest end.
    dialog->numberEdit->setRange(minimum, maximum);
    dialog->numberEdit->setValue(value);
    const int result = dialog->exec();
    if (ok)
        *ok = dialog && result == QDialog::Accepted;
    // Without a dialog to read, the caller's starting value comes back, not fitted to the range.
    const int chosen = dialog ? dialog->numberEdit->value() : value;
    delete dialog.data();
    return chosen;
}

} // namespace QZWidgets
