#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>

class QCheckBox;
class QLabel;

// Reports the result of an update check: a picture, a rich-text message,
// "Yes" (open the update page) and "No", and the "checkupdates" switch.
// Both buttons, Escape and closing the window reject the dialog.
class AppUpdateDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AppUpdateDialog(QWidget* parent = nullptr);

    void setText(const QString& text);
    void setPixmap(const QPixmap& pixmap);

    // The service whose update page "Yes" opens; by default the service
    // address of this build. With none, "Yes" only closes the dialog.
    void setServiceBaseUrl(const QString& base) { serviceBase = base; }

    // The setting "checkupdates" (default true): check at start or not.
    static bool isCheckUpdatesOnStart();
    static void setCheckUpdatesOnStart(bool check);

    // The update page of this application on `base`; empty without a base.
    static QString updatePageAddress(const QString& base);

private slots:
    void slotCancel();
    void slotUpdate();
    void slotSetChecked(bool checked);

private:
    QCheckBox* checkUpdatesBox;
    QLabel* messageLabel;
    QLabel* pictureLabel;
    QString serviceBase;
};
