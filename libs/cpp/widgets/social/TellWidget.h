#pragma once

#include <QFrame>

namespace QZWidgets {

// Share buttons: each opens one of the application's share links. The
// style sheet gives the buttons their pictures by object name.
class TellWidget : public QFrame
{
    Q_OBJECT
public:
    explicit TellWidget(QWidget* parent = nullptr);
    ~TellWidget() override;

    // Whether the build has anything to share: a share link or an address
    // for the mail to a friend. Without one the Share button and menu entry
    // are left out.
    static bool hasShareTargets();

signals:
    // The e-mail button: the receiver opens a prepared mail to a friend.
    void tellFriendRequested();

private slots:
    void slotLinkedinClicked();
    void slotFaceBookClicked();
    void slotTwitterClicked();
    void slotVKontakteClicked();
    void slotEmailClicked();
};

} // namespace QZWidgets
