#pragma once

#include "ZDesktop/DialogAnswers.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

class QWidget;

namespace BcTest {

// What a file dialog or message box asked: its kind, title, text, folder,
// filter, icon and buttons.
using Asked = DialogAnswers::Question;

// The dialogs one test function meets, answered ahead and in order.
//
// File dialogs and message boxes are answered through the program's own
// DialogAnswers, so no window opens. Any other modal window (and a real file
// dialog or message box, where a test proves that one works) is answered by
// a function, called from the window's own event loop right after it shows.
//
// Make one at the top of the test function. A script kept in the fixture is
// finished in cleanup(). Finishing fails the test, by name, for every answer
// no dialog came for and every dialog that came with no answer (which is
// cancelled or closed, so nothing waits for a hand). Nothing is answered
// once the script is gone, so an answer may use the test's locals. A script
// made while another lives answers alone until it is gone (a helper's own
// script inside a test's).
class DialogScript : public QObject
{
public:
    DialogScript();
    ~DialogScript() override;

    // The next file dialog (open, open many or save) chooses `path`.
    DialogScript& file(const QString& path);
    // The next open-many dialog chooses `paths`.
    DialogScript& files(const QStringList& paths);
    // The next folder dialog chooses `path`.
    DialogScript& folder(const QString& path);
    // The next file dialog or message box is cancelled or closed.
    DialogScript& cancel();
    // The next message box answers with `button`, one of its own buttons.
    DialogScript& button(int button);
    // The next modal window, which must be a `what` (its class, a base
    // class, or its object name), is handed to `answer`, which must close
    // it. A file dialog or message box asked for this way shows for real.
    DialogScript& window(const QString& what, std::function<void(QWidget*)> answer);
    // Every modal window no step is waiting for goes to `answer`, while the
    // script lives. For fixtures whose every test meets the same dialogs.
    DialogScript& everyWindow(std::function<void(QWidget*)> answer);

    // What the file dialogs and message boxes asked, in order.
    const QList<Asked>& asked() const { return m_asked; }
    // The last of them (an empty question when none asked).
    Asked lastAsked() const { return m_asked.isEmpty() ? Asked() : m_asked.last(); }
    // Steps no dialog has come for yet.
    int pending() const { return int(m_steps.size()); }

    // Reports every step left and every dialog nobody answered as a failure
    // of the current test, then forgets them all; the script answers on.
    void finish();
    // The same failures, handed back instead of reported (the script's own
    // tests read them).
    QStringList takeFailures();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Step
    {
        enum Kind { File, Files, Folder, Cancel, Button, Window } kind;
        QStringList paths;
        int button = 0;
        QString what;
        std::function<void(QWidget*)> answer;
    };

    static void install(DialogScript* script);
    std::optional<DialogAnswers::Answer> answer(const Asked& question);
    void windowShown(QWidget* window);
    void watchOver(QWidget* window, const QString& name);
    void fail(const QString& why);

    DialogScript* const m_outer;
    std::deque<Step> m_steps;
    std::function<void(QWidget*)> m_everyWindow;
    QList<Asked> m_asked;
    QStringList m_failures;
};

// How a failure names a question: "message box "Title: text"" and the like.
QString describe(const Asked& question);

} // namespace BcTest
