#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTextBrowser;
class QUrl;

namespace QZWidgets {

// The application's information box: logo, name, version, build date and
// the makers' notice, and a second page with the legal notices (the
// application's About text and the legal texts registered here).
class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
    ~AboutDialog() override;

    // Appends an HTML text to the legal notices; "<!bundlepath!>" in it
    // stands for the resources folder.
    static void addLegalText(const QString& html);

    // true: logo and info text; false: the legal notices.
    void showInfoPage(bool info);

private slots:
    void slotLegalNoticesClicked();
    void slotOkClicked();
    void slotAnchorClicked(const QUrl& url);

private:
    QLabel* logoLabel = nullptr;
    QTextBrowser* legalBrowser = nullptr;
    QLabel* infoLabel = nullptr;
    QPushButton* legalButton = nullptr;
};

} // namespace QZWidgets
