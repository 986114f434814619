#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The one door every file dialog and message box of the family passes
// before it shows. In the program nobody stands there, and each dialog shows
// as usual. A test stands there and answers ahead: no window opens, and no
// answer depends on which window has the focus.
class DialogAnswers
{
public:
    enum Kind { OpenFile, OpenFiles, SaveFile, Folder, Message };

    // What the dialog would have shown.
    struct Question
    {
        Kind kind = OpenFile;
        QString title;     // a file dialog's caption or a message box's title
        QString text;      // a message box's text
        QString directory; // a file dialog's start folder
        QString filter;    // a file dialog's name filter
        int icon = 0;      // a message box's kind of icon
        int buttons = 0;   // a message box's QMessageBox::StandardButton mask

        static Question file(Kind kind, const QString& caption, const QString& directory, const QString& filter);
        static Question message(int icon, const QString& title, const QString& text, int buttons);
    };

    // A file dialog's choice (empty for a cancel), or the code a message box
    // returns (0 when it was closed).
    struct Answer
    {
        QStringList paths;
        int button = 0;
    };

    // Returns the answer to a question, or none to let the dialog show.
    using Answerer = std::function<std::optional<Answer>(const Question&)>;

    // Tests only; an empty answerer lets every dialog show again.
    static void setAnswerer(Answerer answerer);
    // The answer given ahead, if any. GUI thread only.
    static std::optional<Answer> answer(const Question& question);
};
