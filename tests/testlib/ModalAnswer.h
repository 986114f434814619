#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

namespace BcTest {

// Answers the next modal dialog from the event loop: call it before the code
// that runs exec(). `answer` gets the dialog once it is shown and must close
// it. If no dialog shows within the timeout nothing happens; a dialog the
// answer leaves open is rejected after the timeout, so no test hangs on it.
inline void answerNextModal(std::function<void(QWidget*)> answer, int timeoutMs = 5000)
{
    struct State
    {
        QElapsedTimer clock;
        bool answered = false;
        QPointer<QWidget> dialog;
    };
    auto state = std::make_shared<State>();
    state->clock.start();
    // The application's child: a dialog that never came leaves no timer
    // behind when the test ends first.
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, state, answer, timeoutMs] {
        if (!state->answered) {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->isVisible()) {
                state->answered = true;
                state->dialog = modal;
                answer(modal);
                state->clock.restart();
                return;
            }
            if (state->clock.elapsed() < timeoutMs)
                return;
        } else if (state->dialog && state->dialog->isVisible()) {
            if (state->clock.elapsed() < timeoutMs)
                return;
            state->dialog->close();
        }
        timer->stop();
        timer->deleteLater();
    });
    timer->start();
}

// Answers every modal dialog that shows while it lives, each one once.
// Scoped, so no answer is left over for a later test.
class ModalAnswerer : public QObject
{
public:
    explicit ModalAnswerer(std::function<void(QWidget*)> answer)
        : m_answer(std::move(answer))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible() || modal == m_last)
                return;
            m_last = modal;
            m_answer(modal);
        });
        m_timer.start(10);
    }

private:
    std::function<void(QWidget*)> m_answer;
    QTimer m_timer;
    QPointer<QWidget> m_last;
};

// A message box met next: its title and its text.
struct Message
{
    QString title;
    QString text;
    QImage badge; // the picture beside the words, if any
};

// Answers the next message box with its button and keeps what it said in
// `message` (the last label with text: the box's message line).
inline void answerNextMessage(Message* message)
{
    answerNextModal([message](QWidget* box) {
        message->title = box->windowTitle();
        for (QLabel* label : box->findChildren<QLabel*>()) {
            if (!label->text().isEmpty())
                message->text = label->text();
            else if (!label->pixmap(Qt::ReturnByValue).isNull())
                message->badge = label->pixmap(Qt::ReturnByValue).toImage();
        }
        QTest::mouseClick(box->findChild<QPushButton*>(), Qt::LeftButton);
    });
}

} // namespace BcTest
