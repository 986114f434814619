/*
 * Keeps a list of file paths and a parallel list of durations, and answers item views from both.
 * Setting, adding and removing files change the two lists together between the model's begin and
 * end calls. A duration is looked up the first time a view asks for it and then kept, so filling
 * the list does not open the files.
 */
#include "QZMultiMedia/playlist/PlayListModel.h"

#include "QZMultiMedia/player/NativeAudioPlayer.h"
#include "QZMultiMedia/playlist/MediaDuration.h"

#include <QDateTime>
#include <QFileInfo>
#include <QUrl>

namespace QZMultiMedia {

PlayListModel::PlayListModel(QObject* parent)
    : QAbstractListModel(parent)
    , m_player(new NativeAudioPlayer(this))
{
}

int PlayListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : m_files.size();
}

QVariant PlayListModel::data(const QModelIndex& index, int role) const
{
    // An index of another model, such as a proxy's, could carry a row that means a different file
    // here, so it gets no answer.
    if (!index.isValid() || index.model() != this || index.row() >= m_files.size())
        return QVariant();
    const QString& path = m_files.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return QFileInfo(path).fileName();
    case LastModifiedRole: return QFileInfo(path).lastModified();
    case FilePathRole: return path;
    case DurationRole: {
        QTime& cached = m_durations[index.row()];
        // An unknown duration comes back as 00:00:00, which is a valid time and not a null one, so
        // it is cached too and the file is not probed again.
        if (cached.isNull())
            cached = fileDuration(path);
        return cached;
    }
    default: return QVariant();
    }
}

bool PlayListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.model() != this || index.row() >= m_files.size() || role != Qt::EditRole)
        return false;
    const QString text = value.toString();
    if (text.isEmpty())
        return false;
    // Views edit the name they show; keep the folder it lives in.
    QString& path = m_files[index.row()];
    // With "/music/a.mp3" stored, "b.mp3" gives "/music/b.mp3". A stored path without a slash has
    // no folder part: lastIndexOf returns -1, left(0) is empty and the text becomes the whole
    // path.
    if (text.contains('/'))
        path = text;
    else
        path = path.left(path.lastIndexOf('/') + 1) + text;
    emit dataChanged(index, index);
    return true;
}

QVariant PlayListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return QStringLiteral("Number");
    return QString::number(section);
}

QStringList PlayListModel::mimeTypes() const
{
    return {QStringLiteral("text/uri-list")};
}

bool PlayListModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || count <= 0)
        return false;
    const int first = qMax(row, 0);
    // With 10 files, row -2 and count 5 give first 0 and last 2. The sum is made in 64 bits so
    // that a huge count cannot overflow, and an empty list gives last -1, which is refused below.
    const int last = int(qMin<qint64>(qint64(row) + count - 1, m_files.size() - 1));
    if (first > last)
        return false;
    // Announce only the rows that exist.
    beginRemoveRows(parent, first, last);
    // Going backwards keeps the indexes still to be removed valid.
    for (int i = last; i >= first; --i) {
        m_files.removeAt(i);
        m_durations.remove(i);
    }
    endRemoveRows();
    return true;
}

Qt::ItemFlags PlayListModel::flags(const QModelIndex& index) const
{
    // The empty area below the rows takes drops too, but edits nothing.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return QAbstractListModel::flags(index) | Qt::ItemIsEditable | Qt::ItemIsDropEnabled;
}

void PlayListModel::setFiles(const QStringList& paths)
{
    beginResetModel();
    m_files = paths;
    m_durations = QVector<QTime>(paths.size());
    endResetModel();
}

void PlayListModel::addFiles(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    beginResetModel();
    m_files.append(paths);
    // Durations already known stay; the new entries start as null times and are looked up on
    // demand.
    m_durations.resize(m_files.size());
    endResetModel();
}

void PlayListModel::setFolder(const QDir& folder, const QStringList& nameFilters)
{
    QStringList paths;
    const QFileInfoList entries = folder.entryInfoList(nameFilters, QDir::Files, QDir::Time);
    for (const QFileInfo& entry : entries)
        paths.append(entry.absoluteFilePath());
    setFiles(paths);
}

QTime PlayListModel::fileDuration(const QString& path)
{
    const QTime start(0, 0, 0, 0);
    const QUrl url = QUrl::fromLocalFile(path);
    if (mediaDurationAvailable(url))
        return start.addSecs(int(mediaDurationSeconds(url)));
    return start;
}

} // namespace QZMultiMedia

// Its moc code with it, as with every file of the sound system (see
// bc_system_sources).
#include "moc_PlayListModel.cpp"
