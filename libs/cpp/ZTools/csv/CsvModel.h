#pragma once

#include "ZTools/csv/CsvTable.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

namespace ZTools {

// An editable table over a comma-separated text file (RFC 4180, UTF-8): the
// first line is the header row, every further line a data row. Fields may
// be quoted, a doubled quote inside quotes stands for one quote, and quoted
// fields may span lines. Saving quotes every field. The records are held
// as a CsvTable: a few bytes per byte of the file.
class CsvModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit CsvModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // False, with errorString(), for a file that cannot be read, is not
    // text, ends inside a quoted field or holds no field at all; the model
    // is then left as it was. Only a regular file of at most
    // MaximumFileSize is read.
    bool load(const QString& path);
    // Written whole or not at all: the file is replaced only once every
    // line is written.
    bool save(const QString& path);
    QString errorString() const { return m_error; }

    // The largest file read; its table takes at most seven times its size.
    static constexpr qint64 MaximumFileSize = 32 * 1024 * 1024;

    // The fields of one line.
    static QStringList splitQuoted(const QString& line);

private:
    bool hasCell(const QModelIndex& index) const;

    CsvTable m_table;
    QString m_error;
};

} // namespace ZTools
