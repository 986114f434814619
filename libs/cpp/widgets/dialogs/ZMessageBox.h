#pragma once

#include <QDialog>
#include <QString>

class QLabel;

namespace QZWidgets {

// The system's modal message box: a standard icon beside a word-wrapped text
// and a row of buttons chosen by a mask of QMessageBox::StandardButton bits.
// exec() returns the pressed button's code; closing the box returns 0. The
// static functions ask DialogAnswers first, so a test can answer ahead.
class ZMessageBox : public QDialog
{
    Q_OBJECT
public:
    enum Kind { NoIcon = 0, Information = 1, Warning = 2, Critical = 3, Question = 4 };
    // What the extra button of `userButtonText` returns.
    static constexpr int UserDefined = 0x10000000;

    ZMessageBox(int kind, const QString& title, const QString& text, int buttons, QWidget* parent = nullptr,
                const QString& userButtonText = QString());

    static int information(QWidget* parent, const QString& title, const QString& text, int buttons);
    static int warning(QWidget* parent, const QString& title, const QString& text, int buttons);
    static int critical(QWidget* parent, const QString& title, const QString& text, int buttons);
    static int question(QWidget* parent, const QString& title, const QString& text, int buttons);
    // The platform's about box, which shows the program's icon.
    static void about(QWidget* parent, const QString& title, const QString& text);

private slots:
    void slotOk();
    void slotCancel();
    void slotYes();
    void slotNo();
    void slotAbort();
    void slotRetry();
    void slotIgnore();
    void slotYesAll();
    void slotNoAll();
    void slotUserDefined();

private:
    static int run(int kind, QWidget* parent, const QString& title, const QString& text, int buttons);

    QLabel* textLabel = nullptr;
    QLabel* iconLabel = nullptr;
};

} // namespace QZWidgets
