/*
 * Presents a playlist's file names as a flat, one-column list. No names are kept here: each call
 * asks the playlist again, and without one there are no rows.
 */
#include "QZMultiMedia/playlist/MediaTracksModel.h"

#include <QMediaPlaylist>
#include <QUrl>

namespace QZMultiMedia {

MediaTracksModel::MediaTracksModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void MediaTracksModel::setPlaylist(QMediaPlaylist* playlist)
{
    m_playlist = playlist;
}

int MediaTracksModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a row, and rows of a flat list have no children.
    if (parent.isValid() || !m_playlist)
        return 0;
    return m_playlist->mediaCount();
}

QVariant MediaTracksModel::data(const QModelIndex& index, int role) const
{
    // The row is checked against the present count, as the playlist may have shrunk since the
    // index was made.
    if (!index.isValid() || !m_playlist || role != Qt::DisplayRole || index.row() >= m_playlist->mediaCount())
        return QVariant();
    // FullyDecoded turns "a%20b.mp3" into "a b.mp3".
    return m_playlist->media(index.row()).request().url().fileName(QUrl::FullyDecoded);
}

bool MediaTracksModel::setData(const QModelIndex& index, const QVariant&, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    emit dataChanged(index, index);
    return true;
}

QVariant MediaTracksModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return QStringLiteral("Number");
    // Row headers count from 0.
    return QString::number(section);
}

Qt::ItemFlags MediaTracksModel::flags(const QModelIndex& index) const
{
    return QAbstractListModel::flags(index);
}

} // namespace QZMultiMedia

// Its moc code with it, as with every file of the sound system (see
// bc_system_sources).
#include "moc_MediaTracksModel.cpp"
