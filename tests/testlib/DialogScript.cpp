/*
 * Queues answers as steps and hands them out from the front through two routes. Questions asked
 * through DialogAnswers reach answer(), which returns a result without a window, while real modal
 * windows are caught by an application-wide event filter and answered from a queued call. A window
 * step at the front links the two: answer() declines the question, and the show event that follows
 * uses up the step. Mismatches gather as texts until finish() reports them together. Scripts nest
 * through one shared current pointer, so they must be destroyed in reverse order of creation.
 */
#include "DialogScript.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QMetaEnum>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace BcTest {

namespace {

// Not a timing check: only how long a window its answer left open may
// block the test before it is closed and the test fails.
constexpr int HangGuardMs = 20000;
const char* const ShowingKey = "bcTestShowing";

// Returned by reference so that install() can replace the pointer; null while no script is
// installed.
DialogScript*& current()
{
    static DialogScript* script = nullptr;
    return script;
}

// A value without a key in the enumeration gives a null key, so its number is shown instead.
QString buttonName(int button)
{
    const QMetaObject& box = QMessageBox::staticMetaObject;
    const char* key = box.enumerator(box.indexOfEnumerator("StandardButtons")).valueToKey(button);
    return key ? QString::fromLatin1(key) : QString::number(button);
}

QString windowName(const QWidget* window)
{
    QString name = QString::fromLatin1(window->metaObject()->className());
    if (!window->objectName().isEmpty())
        name += QStringLiteral(" \"%1\"").arg(window->objectName());
    if (!window->windowTitle().isEmpty())
        name += QStringLiteral(" titled \"%1\"").arg(window->windowTitle());
    return name;
}

// Rejecting a dialog also ends its exec() with the Rejected result; other widgets have only
// close().
void closeWindow(QWidget* window)
{
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
}

bool isFileQuestion(const Asked& question)
{
    return question.kind == DialogAnswers::OpenFile || question.kind == DialogAnswers::OpenFiles
           || question.kind == DialogAnswers::SaveFile;
}

} // namespace

QString describe(const Asked& question)
{
    switch (question.kind) {
    case DialogAnswers::OpenFile: return QStringLiteral("open dialog \"%1\"").arg(question.title);
    case DialogAnswers::OpenFiles: return QStringLiteral("open-many dialog \"%1\"").arg(question.title);
    case DialogAnswers::SaveFile: return QStringLiteral("save dialog \"%1\"").arg(question.title);
    case DialogAnswers::Folder: return QStringLiteral("folder dialog \"%1\"").arg(question.title);
    case DialogAnswers::Message: break;
    }
    return QStringLiteral("message box \"%1: %2\"").arg(question.title, question.text);
}

// The outer script is read from current() in the initializer, before install() overwrites it.
DialogScript::DialogScript()
    : m_outer(current())
{
    install(this);
    qApp->installEventFilter(this);
}

// Leftover failures are reported first, while this script is still installed. Only the current
// script hands control back to its outer one.
DialogScript::~DialogScript()
{
    finish();
    qApp->removeEventFilter(this);
    if (current() == this)
        install(m_outer);
}

// The answerer holds a bare pointer to the script, so the destructor has to replace it before the
// object goes.
void DialogScript::install(DialogScript* script)
{
    current() = script;
    if (script)
        DialogAnswers::setAnswerer([script](const Asked& question) { return script->answer(question); });
    else
        DialogAnswers::setAnswerer({});
}

DialogScript& DialogScript::file(const QString& path)
{
    m_steps.push_back({Step::File, {path}, 0, {}, {}});
    return *this;
}

DialogScript& DialogScript::files(const QStringList& paths)
{
    m_steps.push_back({Step::Files, paths, 0, {}, {}});
    return *this;
}

DialogScript& DialogScript::folder(const QString& path)
{
    m_steps.push_back({Step::Folder, {path}, 0, {}, {}});
    return *this;
}

DialogScript& DialogScript::cancel()
{
    m_steps.push_back({Step::Cancel, {}, 0, {}, {}});
    return *this;
}

DialogScript& DialogScript::button(int button)
{
    m_steps.push_back({Step::Button, {}, button, {}, {}});
    return *this;
}

DialogScript& DialogScript::window(const QString& what, std::function<void(QWidget*)> answer)
{
    m_steps.push_back({Step::Window, {}, 0, what, std::move(answer)});
    return *this;
}

DialogScript& DialogScript::everyWindow(std::function<void(QWidget*)> answer)
{
    m_everyWindow = std::move(answer);
    return *this;
}

// Taking the failures empties them, so the destructor adds nothing after an explicit finish()
// unless more went wrong in between. Outside a running test function there is no test to fail, and
// a warning is printed instead.
void DialogScript::finish()
{
    const QStringList failures = takeFailures();
    if (failures.isEmpty())
        return;
    const QByteArray report = ("Dialogs: " + failures.join(QStringLiteral("; "))).toUtf8();
    if (QTest::currentTestFunction())
        QTest::qFail(report.constData(), __FILE__, __LINE__);
    else
        qWarning("%s", report.constData());
}

// Steps still queued become failures after those already noted. Clearing the one list and swapping
// out the other leaves the script ready for new steps.
QStringList DialogScript::takeFailures()
{
    for (const Step& step : m_steps) {
        switch (step.kind) {
        case Step::File:
        case Step::Files:
            fail(QStringLiteral("no file dialog came to choose \"%1\"").arg(step.paths.join(QStringLiteral("\", \""))));
            break;
        case Step::Folder:
            fail(QStringLiteral("no folder dialog came to choose \"%1\"").arg(step.paths.value(0)));
            break;
        case Step::Cancel: fail(QStringLiteral("no file dialog or message box came to be cancelled")); break;
        case Step::Button:
            fail(QStringLiteral("no message box came to be answered with %1").arg(buttonName(step.button)));
            break;
        case Step::Window: fail(QStringLiteral("no %1 came to be answered").arg(step.what)); break;
        }
    }
    m_steps.clear();
    QStringList failures;
    failures.swap(m_failures);
    return failures;
}

// An empty optional lets the real dialog show, whereas a default Answer cancels it. The question
// is recorded in either case, even when no step fits.
std::optional<DialogAnswers::Answer> DialogScript::answer(const Asked& question)
{
    m_asked << question;
    if (m_steps.empty()) {
        fail(describe(question) + QStringLiteral(" came with no answer and was cancelled"));
        return DialogAnswers::Answer();
    }
    const Step& step = m_steps.front();
    // The step stays in the queue here, because windowShown() needs to find it at the front.
    if (step.kind == Step::Window)
        return std::nullopt; // shows for real; windowShown() answers it
    DialogAnswers::Answer given;
    // A step meets the kind of dialog it was made for, or the test fails.
    const auto meet = [&](bool fits, const char* expected) {
        if (!fits)
            fail(QStringLiteral("expected %1, got the %2").arg(QLatin1String(expected), describe(question)));
        return fits;
    };
    switch (step.kind) {
    case Step::File:
        if (meet(isFileQuestion(question), "a file dialog"))
            given.paths = step.paths;
        break;
    case Step::Files:
        if (meet(question.kind == DialogAnswers::OpenFiles, "an open-many dialog"))
            given.paths = step.paths;
        break;
    case Step::Folder:
        if (meet(question.kind == DialogAnswers::Folder, "a folder dialog"))
            given.paths = step.paths;
        break;
    case Step::Button:
        if (!meet(question.kind == DialogAnswers::Message, "a message box"))
            break;
        // The buttons are a bit mask: a box offering Yes (0x4000) and No (0x10000) holds 0x14000,
        // and Ok (0x400) shares no bit with it, so asking for Ok fails.
        if (question.buttons & step.button)
            given.button = step.button;
        else
            fail(QStringLiteral("the %1 has no button %2").arg(describe(question), buttonName(step.button)));
        break;
    // Cancel keeps the default Answer for whatever kind of question came; Window has already
    // returned above.
    case Step::Cancel:
    case Step::Window: break;
    }
    // A step is used up even when it did not fit, so later steps still meet later dialogs. The pop
    // comes last because `step` refers to the front element.
    m_steps.pop_front();
    return given;
}

bool DialogScript::eventFilter(QObject* watched, QEvent* event)
{
    // Spontaneous show events come from the window system, such as a restored window, and are no
    // new dialog. An outer script's filter stays installed while an inner one lives, so the check
    // of current() keeps it from answering too.
    if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType() && current() == this) {
        auto* window = static_cast<QWidget*>(watched);
        if (window->isWindow() && window->isModal())
            windowShown(window);
    }
    return false;
}

void DialogScript::windowShown(QWidget* window)
{
    const QString name = windowName(window);
    std::function<void(QWidget*)> answer;
    // A front step of another kind stays queued: with a file step waiting, an unexpected window
    // goes to the everyWindow answer or fails, and the file step still serves the next file
    // dialog.
    if (!m_steps.empty() && m_steps.front().kind == Step::Window) {
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        // inherits() compares class names up the inheritance chain, so "QDialog" also accepts a
        // QMessageBox.
        if (window->inherits(step.what.toLatin1().constData()) || window->objectName() == step.what)
            answer = std::move(step.answer);
        else
            fail(QStringLiteral("expected a %1, got %2, which was closed").arg(step.what, name));
    } else if (m_everyWindow) {
        // Copied, not moved, since it serves later windows as well.
        answer = m_everyWindow;
    } else {
        fail(QStringLiteral("a %1 showed with no answer and was closed").arg(name));
    }
    if (!answer)
        answer = closeWindow;
    // From the window's own event loop, which exec() enters after the show.
    const QPointer<QWidget> shown(window);
    // With this script as the context object, Qt drops the call if the script is destroyed first.
    // The guarded pointer covers a window deleted before its turn.
    QMetaObject::invokeMethod(
        this,
        [shown, answer] {
            if (shown && shown->isVisible())
                answer(shown);
        },
        Qt::QueuedConnection);
    // Started for windows closed by default too, and before the queued answer has run.
    watchOver(window, name);
}

void DialogScript::watchOver(QWidget* window, const QString& name)
{
    // Counted, so a later showing of the same window is not taken for this one.
    const int showing = window->property(ShowingKey).toInt() + 1;
    window->setProperty(ShowingKey, showing);
    const QPointer<QWidget> shown(window);
    QTimer::singleShot(HangGuardMs, this, [this, shown, name, showing] {
        // If the window was closed and shown again, its count is 2 while the first timer remembers
        // 1, so that timer leaves it to the second one.
        if (!shown || !shown->isVisible() || shown->property(ShowingKey).toInt() != showing)
            return;
        fail(name + QStringLiteral(" was still open after its answer and was closed"));
        closeWindow(shown);
    });
}

// Only notes the text, so the test function runs on until finish() reports it.
void DialogScript::fail(const QString& why)
{
    m_failures << why;
}

} // namespace BcTest
