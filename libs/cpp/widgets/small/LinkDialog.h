#pragma once

#include <QDialog>

class QCheckBox;

namespace QZWidgets {

// Invites the user to watch the video introduction of another of the
// makers' programs. "Do not show this dialog again" is stored at once under
// "ShowTutoralDialog"; whether to show the prompt is the caller's decision.
class LinkDialog : public QDialog
{
    Q_OBJECT
public:
    explicit LinkDialog(QWidget* parent = nullptr);

    // The page "Yes" opens: the makers' site, the language folder (none for
    // English) and "tutorial/tutorial.htm"; empty without a site address.
    static QString tutorialUrl(const QString& language);

public slots:
    void slotGoToLink();
    void slotReject();
    void slotRememberToggled(bool checked);

private:
    QCheckBox* m_remember = nullptr;
};

} // namespace QZWidgets
