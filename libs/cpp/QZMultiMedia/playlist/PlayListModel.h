#pragma once

#include <QAbstractListModel>
#include <QDir>
#include <QStringList>
#include <QTime>
#include <QVector>

namespace QZMultiMedia {

class NativeAudioPlayer;

// A one-column list of audio file paths for item views: shows each file's
// name and answers its path, modification time and duration by role.
class PlayListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles {
        LastModifiedRole = Qt::UserRole + 1,
        FilePathRole = Qt::UserRole + 3,
        DurationRole = Qt::UserRole + 4,
    };

    explicit PlayListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Edit role: a bare name renames the entry within its folder, a path
    // replaces it; an empty text is refused.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QStringList mimeTypes() const override;
    // Rows of the range past either end are skipped; false when none is left.
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    QStringList files() const { return m_files; }
    void setFiles(const QStringList& paths);
    void addFiles(const QStringList& paths);
    // The folder's files matching nameFilters, most recently modified first.
    void setFolder(const QDir& folder, const QStringList& nameFilters);

    // 00:00:00 when the platform cannot tell the duration.
    static QTime fileDuration(const QString& path);

private:
    QStringList m_files;
    // In step with m_files; a null time is not computed yet.
    mutable QVector<QTime> m_durations;
    NativeAudioPlayer* m_player;
};

} // namespace QZMultiMedia
