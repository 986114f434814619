#pragma once

#include <QAbstractListModel>
#include <QMediaPlaylist>
#include <QPointer>

namespace QZMultiMedia {

// Shows the entries of a platform media play list as a list of file names.
class MediaTracksModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit MediaTracksModel(QObject* parent = nullptr);

    // Not owned. The model is not reset: views must be told separately.
    void setPlaylist(QMediaPlaylist* playlist);
    QMediaPlaylist* playlist() const { return m_playlist; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Stores nothing; tells views the row changed.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // Guarded: the play list may go away before the model.
    QPointer<QMediaPlaylist> m_playlist;
};

} // namespace QZMultiMedia
