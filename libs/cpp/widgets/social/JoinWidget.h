#pragma once

#include <QFrame>
#include <QString>

namespace QZWidgets {

// Follow buttons under a short invitation: each opens one of the makers'
// pages. The style sheet gives the buttons their pictures by object name.
class JoinWidget : public QFrame
{
    Q_OBJECT
public:
    explicit JoinWidget(QWidget* parent = nullptr);
    ~JoinWidget() override;

    // Whether the build names any page to follow in the user's language;
    // without one the Join button and menu entry are left out.
    static bool hasFollowPages();

private slots:
    void slotYouTubeClicked();
    void slotFaceBookClicked();
    void slotTwitterClicked();
    void slotVKontakteClicked();
    void slotEmailClicked();

private:
    // "%1" the application name, "%2" the channel; none is set, so the
    // (always hidden) e-mail button opens nothing.
    QString m_mailLinkTemplate;
};

} // namespace QZWidgets
