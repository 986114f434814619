#pragma once

#include <QPushButton>
#include <QString>

class QMenu;

namespace QZWidgets {

// A button whose menu shares the application and opens the makers' pages
// on the social networks. The owner sets the links; only web links open.
class CommunityButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CommunityButton(QWidget* parent = nullptr);

    void setFaceBookUrl(const QString& url) { m_faceBook = url; }
    void setYouTubeUrl(const QString& url) { m_youTube = url; }
    void setTwitterUrl(const QString& url) { m_twitter = url; }
    void setMoiMirUrl(const QString& url) { m_moiMir = url; }
    void setXingUrl(const QString& url) { m_xing = url; }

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
