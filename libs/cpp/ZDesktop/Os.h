#pragma once

#include <QDate>
#include <QFileDialog>
#include <QObject>
#include <QString>
#include <QStringList>

class ReviewHost;
class QWidget;

// The platform layer: power and logoff notices as signals, showing a file in
// the file manager, the screen scale factor, file dialogs (answered ahead
// through DialogAnswers in tests), starting with the system and the reminder
// that asks the user now and then to rate the app.
class Os : public QObject
{
    Q_OBJECT
public:
    // The fields of a window message that the message filter reads.
    struct Message
    {
        unsigned int message = 0;
        quintptr wParam = 0;
    };
    enum : unsigned int { EndSessionMessage = 22, PowerBroadcastMessage = 536 };
    enum : quintptr { PowerSuspend = 4, PowerResumeAutomatic = 18 };

    static Os* instance();
    ~Os() override;

    // Turns session-end and power messages into the signals below; the
    // message always goes on to its normal handling (returns false).
    static bool nativeMessageFilter(const Message* message);

    // Shows the file selected in the file manager; when none answers, opens
    // the folder that holds the file with the desktop's default handler.
    static bool showInExplorer(const QString& filePath);
    static double screenScaleFactor();
    // The file name of a shared library with this base name.
    static QString sharedLibraryName(const QString& baseName);

    static QString getOpenFileName(QWidget* parent, const QString& caption = QString(),
                                   const QString& directory = QString(), const QString& filter = QString(),
                                   QString* selectedFilter = nullptr, QFileDialog::Options options = {});
    static QString getSaveFileName(QWidget* parent, const QString& caption = QString(),
                                   const QString& directory = QString(), const QString& filter = QString(),
                                   QString* selectedFilter = nullptr, QFileDialog::Options options = {});
    static QStringList getOpenFileNames(QWidget* parent, const QString& caption = QString(),
                                        const QString& directory = QString(), const QString& filter = QString(),
                                        QString* selectedFilter = nullptr, QFileDialog::Options options = {});

    static QString getExistingDirectory(QWidget* parent, const QString& caption = QString(),
                                        const QString& directory = QString(),
                                        QFileDialog::Options options = QFileDialog::ShowDirsOnly);

    static bool isStartWithSystem();
    static void setStartWithSystem(bool on);

    // Rating reminder; needs the shell's host (settings and rating dialog).
    static void setReviewHost(ReviewHost* host);
    static ReviewHost* reviewHost();
    static void requestReview(bool force);
    static void showRateDialog();
    static int reviewCalls();
    static int reviewCount();
    static QDate lastReviewDate();
    static bool isReviewLimitReached();
    static int remainingReviews();
    // Values below 1 count as 1: every occasion may show the dialog.
    static void setReviewInterval(const int& interval);

signals:
    void atSwitchToStandBy();
    void atWakeUpFromStandBy();
    void atUserLogout();
    void atWorkspaceChanged();

private:
    Os();

    bool m_standBy = false;
};
