#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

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
    auto* timer = new QTimer;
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

} // namespace BcTest
