/*
 * Walks the start items inside slotStart and keeps the dialog responsive by processing events once
 * for each folder it enters. Folders go to searchFolder, which calls itself for subfolders, and
 * single files go to classifyFile, which picks the result list. A press of Cancel is handled
 * within that event processing, while the walk is still on the stack, so the shared cancelled flag
 * is what makes the loops unwind. The start items must be set before slotStart, which reads them
 * but does not change them.
 */
#include "QZMultiMedia/search/MediaSearchDialog.h"

#include "QZMultiMedia/Logging.h"
#include "QZMultiMedia/player/NativeAudioPlayer.h"
#include "QZMultiMedia/playlist/MediaType.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace QZMultiMedia {

MediaSearchDialog::MediaSearchDialog(QWidget* parent)
    : QDialog(parent)
    , fileLabel(new QLabel(this))
    , countsLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("MediaSearchDialog"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("<CENTER><H2>Searching for the media files.<br>Please, wait...</H2></CENTER>"), this));
    layout->addWidget(fileLabel);
    layout->addWidget(countsLabel);
    auto* cancelButton = new QPushButton(tr("&Cancel"), this);
    // The style sheet below selects the button by this object name, so the two must change
    // together.
    cancelButton->setObjectName(QStringLiteral("SearchStopButton"));
    // No program style sheet names the button: the dialog dresses it like
    // the dark dialog buttons around it.
    setStyleSheet(QStringLiteral(
        "QPushButton#SearchStopButton{min-height:30px;font-size:17px;font-weight:bold;color:lightgray;"
        "border:1px solid gray;border-radius:5px;padding:1px 8px;background:qlineargradient(x1:0,y1:1,x2:0,y2:0,"
        "stop:1 rgb(60,60,60),stop:0.4 rgb(30,30,30),stop:0.1 rgb(60,60,60));}"
        "QPushButton#SearchStopButton:hover{background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 rgb(90,90,90),"
        "stop:0.4 rgb(50,50,50),stop:0.1 rgb(90,90,90));}"
        "QPushButton#SearchStopButton:pressed{background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 rgb(31,31,33),"
        "stop:0.4 rgb(80,80,80),stop:0.1 rgb(31,31,31));}"
        "QPushButton#SearchStopButton:focus{color:white;border-color:white;}"));
    layout->addWidget(cancelButton);
    connect(cancelButton, &QPushButton::clicked, this, &MediaSearchDialog::slotCancel);
    // Escape or closing the window stops a running search like Cancel.
    connect(this, &QDialog::rejected, this, [this] { cancelled = true; });
}

void MediaSearchDialog::setSearchUrls(const QList<QUrl>& urls)
{
    searchUrls = urls;
}

// The path is kept as given, not made canonical, and is wiped with the other results when a search
// starts or is cancelled.
void MediaSearchDialog::addEmptyFolder(const QString& path)
{
    m_emptyFolders.append(path);
}

void MediaSearchDialog::clearResults()
{
    fileCount = 0;
    m_folders.clear();
    m_audioFiles.clear();
    m_videoFiles.clear();
    m_imageFiles.clear();
    m_textFiles.clear();
    m_otherFiles.clear();
    m_emptyFolders.clear();
}

void MediaSearchDialog::slotStart()
{
    cancelled = false;
    clearResults();
    // Folders left over from an earlier search would otherwise be skipped in this one.
    visited.clear();
    for (const QUrl& url : qAsConst(searchUrls)) {
        if (cancelled)
            break;
        // toLocalFile gives an empty string for a URL that is not a local file; such an item is
        // logged and passed over, as is a path that does not exist.
        const QString path = url.toLocalFile();
        const QFileInfo info(path);
        if (!path.isEmpty() && info.isDir()) {
            // A start folder may lie inside one already walked: after "/a", the item "/a/b" adds
            // nothing new.
            if (!visited.contains(info.canonicalFilePath()))
                searchFolder(path);
        } else if (!path.isEmpty() && info.isFile()) {
            classifyFile(path);
        } else {
            qCDebug(lcMedia) << "Unknown";
        }
    }
    visited.clear();
    // A cancelled search was already rejected; what it found meanwhile is
    // incomplete and must not pass for a result.
    if (cancelled) {
        clearResults();
        return;
    }
    accept();
}

void MediaSearchDialog::slotCancel()
{
    // The flag is set before the dialog closes, since the walk goes on as soon as this slot
    // returns and must find it set.
    cancelled = true;
    clearResults();
    reject();
}

void MediaSearchDialog::searchFolder(const QString& path)
{
    if (cancelled)
        return;
    // Keeps the dialog painted and lets Cancel be pressed.
    QCoreApplication::processEvents();
    if (cancelled)
        return;

    // Recorded before the subfolders are entered, so that a link back to this folder is already
    // recognised while its own walk is running.
    visited.insert(QFileInfo(path).canonicalFilePath());
    const QDir folder(path);
    const QStringList files
        = folder.entryList(QStringList{QStringLiteral("*")}, QDir::Files | QDir::Hidden, QDir::Unsorted);
    for (const QString& name : files) {
        if (cancelled)
            break;
        classifyFile(folder.absoluteFilePath(name));
        ++fileCount;
        // Shows the files numbered 1 to 4, then 10, 20, 30 and so on, counted over the whole
        // search and not per folder, so that updating the labels does not slow a large walk.
        if (fileCount <= 4 || fileCount % 10 == 0)
            showProgress(name);
    }

    bool hadSubfolder = false;
    const QStringList subfolders = folder.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString& name : subfolders) {
        if (cancelled)
            break;
        // Set before the visited test: a folder that holds nothing but a link to a folder already
        // searched does not count as empty.
        hadSubfolder = true;
        const QString subfolder = folder.absoluteFilePath(name);
        if (visited.contains(QFileInfo(subfolder).canonicalFilePath()))
            continue;
        // Subfolders alone are listed here; the start folders themselves do not appear in
        // folders().
        m_folders.append(subfolder);
        searchFolder(subfolder);
    }

    if (!hadSubfolder && files.isEmpty())
        m_emptyFolders.append(QFileInfo(path).canonicalFilePath());
}

// For audio and video the extension makes the file a candidate only, and isMediaFile, which a
// subclass may override, has the last word; one it refuses is listed under other files. Images and
// text are accepted by name, without opening the file.
void MediaSearchDialog::classifyFile(const QString& path)
{
    switch (mediaType(path)) {
    case MediaType::Audio: (isMediaFile(path) ? m_audioFiles : m_otherFiles).append(path); break;
    case MediaType::Video: (isMediaFile(path) ? m_videoFiles : m_otherFiles).append(path); break;
    case MediaType::Image: m_imageFiles.append(path); break;
    case MediaType::Text: m_textFiles.append(path); break;
    case MediaType::Other: m_otherFiles.append(path); break;
    }
}

void MediaSearchDialog::showProgress(const QString& name)
{
    fileLabel->setText(name);
    countsLabel->setText(
        QStringLiteral("<H3>Video Files: %1<BR>Audio Files: %2<BR>Image Files: %3<BR>Text Files: %4<BR>"
                       "Other Files: %5<BR></H3>")
            .arg(m_videoFiles.size())
            .arg(m_audioFiles.size())
            .arg(m_imageFiles.size())
            .arg(m_textFiles.size())
            .arg(m_otherFiles.size()));
}

bool MediaSearchDialog::isMediaFile(const QString& path)
{
    static const QStringList trusted = {QStringLiteral(".mp3"), QStringLiteral(".mp4"), QStringLiteral(".m4a"),
                                        QStringLiteral(".caf"), QStringLiteral(".aif"), QStringLiteral(".aiff"),
                                        QStringLiteral(".m4r"), QStringLiteral(".m4v"), QStringLiteral(".mov")};
    for (const QString& extension : trusted) {
        // The comparison minds case, unlike mediaType: "a.mp3" is accepted by name, while "A.MP3"
        // goes on to the player. A hidden file with a listed extension is refused without being
        // probed.
        if (path.endsWith(extension, Qt::CaseSensitive))
            return !QFileInfo(path).isHidden();
    }
    NativeAudioPlayer probe;
    probe.setFile(path);
    return probe.duration() > 0;
}

} // namespace QZMultiMedia

// Its moc code with it, as with every file of the sound system (see
// bc_system_sources).
#include "moc_MediaSearchDialog.cpp"
