/*
 * Holds one process-wide answerer that dialog code asks through answer() before it opens a window;
 * an empty result means the dialog shows.
 */
#include "ZDesktop/DialogAnswers.h"

#include <utility>

namespace {

DialogAnswers::Answerer& installed()
{
    // Built on first use, so installing an answerer does not depend on the order in which files
    // initialise their statics.
    static DialogAnswers::Answerer answerer;
    return answerer;
}

} // namespace

DialogAnswers::Question DialogAnswers::Question::file(Kind kind, const QString& caption, const QString& directory,
                                                      const QString& filter)
{
    Question question;
    question.kind = kind;
    question.title = caption;
    question.directory = directory;
    question.filter = filter;
    return question;
}

DialogAnswers::Question DialogAnswers::Question::message(int icon, const QString& title, const QString& text,
                                                         int buttons)
{
    Question question;
    question.kind = Message;
    question.title = title;
    question.text = text;
    question.icon = icon;
    question.buttons = buttons;
    return question;
}

void DialogAnswers::setAnswerer(Answerer answerer)
{
    installed() = std::move(answerer);
}

std::optional<DialogAnswers::Answer> DialogAnswers::answer(const Question& question)
{
    // A copy: the answerer may install another while it answers.
    const Answerer answerer = installed();
    // Calling an empty std::function would throw std::bad_function_call, so no answerer has to be
    // caught here.
    if (!answerer)
        return std::nullopt;
    return answerer(question);
}
