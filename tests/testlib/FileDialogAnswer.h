#pragma once

#include "ModalAnswer.h"

#include <QFileDialog>
#include <QMetaObject>
#include <QTest>

namespace BcTest {

// Answers the next file dialog with `path`, or cancels it for an empty path.
inline void answerFileDialog(const QString& path)
{
    answerNextModal([=](QWidget* shown) {
        auto* dialog = qobject_cast<QFileDialog*>(shown);
        QVERIFY(dialog);
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

} // namespace BcTest
