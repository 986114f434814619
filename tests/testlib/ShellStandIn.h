#pragma once

#include "QZContext/ShellServices.h"

#include <QList>
#include <QString>

namespace BcTest {

// The pages' shell services while it lives: answers the language and screen
// the test sets and records the commands run. The services installed before
// stand again afterwards.
class ShellStandIn : public QZContext::ShellServices
{
public:
    ShellStandIn()
        : m_previous(&current())
    {
        install(this);
    }
    ~ShellStandIn() override { install(m_previous); }

    QString language() const override { return languageCode; }
    bool isSmallScreen() const override { return smallScreen; }
    void runCommand(Command command) override { commands << command; }
    // As a build with every address set: menus show every entry.
    bool offersCommand(Command) const override { return true; }

    QString languageCode = QStringLiteral("en");
    bool smallScreen = false;
    QList<Command> commands;

private:
    ShellServices* m_previous;
};

} // namespace BcTest
