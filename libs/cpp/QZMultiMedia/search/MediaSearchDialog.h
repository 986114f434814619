#pragma once

#include <QDialog>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVector>

class QLabel;

namespace QZMultiMedia {

// A progress dialog that walks folders (recursively) and single files and
// sorts every file into video, audio, image, text and other. Show it, give it
// the start items, start it, and read the lists once it has closed: accepted
// after a full search, rejected (with empty lists) when cancelled.
class MediaSearchDialog : public QDialog
{
    Q_OBJECT
public:
    explicit MediaSearchDialog(QWidget* parent = nullptr);

    // Local-file URLs of folders and files.
    void setSearchUrls(const QList<QUrl>& urls);

    // Whether an audio or video candidate really plays: well-known
    // extensions are trusted (unless the file is hidden), anything else must
    // report a positive duration to a player.
    virtual bool isMediaFile(const QString& path);

    QVector<QString> folders() const { return m_folders; }
    QVector<QString> audioFiles() const { return m_audioFiles; }
    QVector<QString> videoFiles() const { return m_videoFiles; }
    QVector<QString> imageFiles() const { return m_imageFiles; }
    QVector<QString> textFiles() const { return m_textFiles; }
    QVector<QString> otherFiles() const { return m_otherFiles; }
    // Canonical paths of folders with neither files nor subfolders.
    QVector<QString> emptyFolders() const { return m_emptyFolders; }
    void addEmptyFolder(const QString& path);

private slots:
    void slotStart();
    void slotCancel();

private:
    void clearResults();
    void searchFolder(const QString& path);
    void classifyFile(const QString& path);
    void showProgress(const QString& name);

    QLabel* fileLabel;
    QLabel* countsLabel;
    QVector<QString> m_folders;
    QVector<QString> m_audioFiles;
    QVector<QString> m_videoFiles;
    QVector<QString> m_imageFiles;
    QVector<QString> m_textFiles;
    QVector<QString> m_otherFiles;
    QVector<QString> m_emptyFolders;
    bool cancelled = false;
    QList<QUrl> searchUrls;
    int fileCount = 0;
    // Canonical paths of the folders searched so far: each real folder is
    // searched once, however many links lead to it (a link back up would
    // never end, links that meet again would multiply the walk).
    QSet<QString> visited;
};

} // namespace QZMultiMedia
