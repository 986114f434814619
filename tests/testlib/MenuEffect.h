#pragma once

#include "widgets/intro/HelpDialog.h"

#include "DialogScript.h"
#include "MenuActions.h"
#include "ShellTestApp.h"
#include "UrlRecorder.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStringList>

namespace BcTest {

// What choosing an entry did: "link <address>" for each link opened,
// "dialog <class>" for a modal dialog (closed at once), "intro" for the
// intro slide show (closed again), "update check", or "" for nothing.
// `modal` tells whether a modal dialog is expected; one that comes
// unexpected, or not at all, fails the test.
inline QString effectOf(QAction* action, bool modal)
{
    UrlRecorder links;
    QStringList effects;
    DialogScript dialogs;
    if (modal)
        dialogs.window("QWidget", [&effects](QWidget* dialog) {
            effects << QStringLiteral("dialog ") + QString::fromLatin1(dialog->metaObject()->className());
            dialog->close();
        });
    const int checks = shellApp()->updateChecks;
    action->trigger();
    for (const QUrl& url : links.urls)
        effects << QStringLiteral("link ") + url.toString();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QZWidgets::HelpDialog*>(widget) && widget->isVisible()) {
            effects << QStringLiteral("intro");
            widget->close();
        }
    if (shellApp()->updateChecks != checks)
        effects << QStringLiteral("update check");
    return effects.join(QStringLiteral("; "));
}

} // namespace BcTest
