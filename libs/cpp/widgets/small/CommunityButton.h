#pragma once

#include <QPushButton>
#include <QString>

class QAction;
class QMenu;

namespace QZWidgets {

// A button whose menu shares the application and opens the makers' pages
// on the social networks. The owner sets the links; only web links open.
class CommunityButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CommunityButton(QWidget* parent = nullptr);

    // A network's entry shows once its page is a web link (Twitter has no
    // entry of its own).
    void setFaceBookUrl(const QString& url);
    void setYouTubeUrl(const QString& url);
    void setTwitterUrl(const QString& url);
    void setMoiMirUrl(const QString& url);
    void setXingUrl(const QString& url);

    QMenu* communityMenu() const { return m_menu; }

private slots:
    void slotFaceBook();
    void slotYouTube();
    void slotTwitter();
    void slotMoiMir();
    void slotXing();

private:
    QString m_faceBook;
    QString m_youTube;
    QString m_twitter;
    QString m_moiMir;
    QString m_xing;
    QMenu* m_menu = nullptr;
    QAction* m_faceBookAction = nullptr;
    QAction* m_youTubeAction = nullptr;
    QAction* m_moiMirAction = nullptr;
    QAction* m_xingAction = nullptr;
};

// A push button with the word "Menu" in white across its lower half.
class MenuButton : public QPushButton
{
    Q_OBJECT
public:
    explicit MenuButton(QWidget* parent = nullptr);
    MenuButton(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace QZWidgets
