#pragma once

#include <QPushButton>

namespace QZWidgets {

class AppMenu;

// The push button that opens the app menu; its owner names, sizes and
// styles it.
class AppButton : public QPushButton
{
    Q_OBJECT
public:
    explicit AppButton(QWidget* parent = nullptr);

    void hideSupportPageAction();
    void hideRateAction();
    void hideMoreAppsAction();
    void hideShareAction();
    void hideJoinAction();
    void hideIntroAction();

signals:
    void quitPressed();

private:
    AppMenu* appMenu = nullptr;
};

} // namespace QZWidgets
