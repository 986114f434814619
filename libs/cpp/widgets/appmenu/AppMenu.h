#pragma once

#include <QMenu>

class QAction;

namespace QZWidgets {

// The application-wide commands behind the app button: rate, intro, share,
// join, more apps, contact, support, update check (independent builds),
// privacy policy, about and quit. Each entry runs a slot of the application
// object; "Quit" only emits quitPressed(), its owner decides what it does.
class AppMenu : public QMenu
{
    Q_OBJECT
public:
    explicit AppMenu(QWidget* parent = nullptr);

    // Hidden entries stay hidden for the life of the menu.
    void hideIntroAction();
    void hideSupportPageAction();
    void hideRateAction();
    void hideMoreAppsAction();
    void hideShareAction();
    void hideJoinAction();

signals:
    void quitPressed();

private:
    QAction* rateAction = nullptr;
    QAction* shareAction = nullptr;
    QAction* joinAction = nullptr;
    QAction* moreAppsAction = nullptr;
    QAction* supportPageAction = nullptr;
    QAction* introAction = nullptr;
};

} // namespace QZWidgets
