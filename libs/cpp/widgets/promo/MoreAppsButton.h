#pragma once

#include <QPixmap>
#include <QPushButton>
#include <QString>

class QAction;
class QMenu;
class QSignalMapper;

namespace QZWidgets {

// A push button with a drop-down of links; each entry opens its link as
// given, without the application object's store hook.
class MoreAppsButton : public QPushButton
{
    Q_OBJECT
public:
    explicit MoreAppsButton(QWidget* parent = nullptr);

    void addMenuLink(const QPixmap& icon, const QString& text, const QString& link);
    void addStoreAppLink(const QPixmap& icon, const QString& text, const QString& appName, const QString& storeId);
    void addMenuSeparator();
    // The caller keeps the action.
    void addMenuAction(QAction* action);

private slots:
    void slotCallUrl(QString strUrl);

private:
    QMenu* linkMenu = nullptr;
    QSignalMapper* urlMapper = nullptr;
};

} // namespace QZWidgets
