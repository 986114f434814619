#pragma once

#include <QDialog>
#include <QString>

class QPushButton;

namespace QZWidgets {

class HelpViewArea;

// The intro slide show: slides with numbered buttons and a timed show, and
// the buttons "Close", "Always skip intro" (remembered in the setting
// "NeverShowItAgain") and, when a video link is given, "Watch videos".
// Settings dialogs use it as a small picture guide with the skip button
// hidden.
class HelpDialog : public QDialog
{
    Q_OBJECT
public:
    explicit HelpDialog(QWidget* parent = nullptr);
    ~HelpDialog() override;

    void addSlide(const QString& path);
    // From now on every show hides "Always skip intro".
    void hideSkipIntroButton();
    // Shows "Watch videos" for a non-empty link unless promotion is hidden.
    void setVideoLink(const QString& link);
    QString videoLink() const { return m_videoLink; }
    // False once the user chose "Always skip intro".
    static bool shouldShowIntro();

    HelpViewArea* viewArea() const { return m_viewArea; }
    QPushButton* skipButton() const { return m_skipButton; }
    QPushButton* videoButton() const { return m_videoButton; }
    QPushButton* closeButton() const { return m_closeButton; }

    // The address of the maker's video page for a language, ending in
    // "view=" so that a video id can follow; "" when no site is set.
    static QString videoPagePrefix(const QString& language);
    // A YouTube short or watch link turned into the maker's video page;
    // any other link comes back unchanged.
    static QString videoPageAddress(const QString& link, const QString& prefix);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void slotReject();
    void slotNeverShowItAgain();
    void slotWatchVideo();

private:
    QPushButton* m_skipButton = nullptr;
    HelpViewArea* m_viewArea = nullptr;
    bool m_hideSkipButton = false;
    QPushButton* m_videoButton = nullptr;
    QString m_videoLink;
    QPushButton* m_closeButton = nullptr;
};

} // namespace QZWidgets
