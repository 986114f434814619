/*
 * Shows a CsvTable to Qt views and passes their edits back to it. Record 0 of the table is the
 * header, so model row r is record r + 1 throughout, and the header sets the column count. Edits
 * are checked before the table changes, and row changes are bracketed by Qt's begin and end calls.
 * Loading parses into a separate table and swaps it in only on success; saving streams the table
 * into a FileReplacement that is committed last.
 */
#include "ZTools/csv/CsvModel.h"

#include "ZTools/FileReading.h"
#include "ZTools/FileWriting.h"
#include "ZTools/Logging.h"

#include <QSize>

#include <algorithm>

namespace ZTools {

CsvModel::CsvModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

// A valid parent is a cell, and cells have no rows beneath them. Without any record there is no
// header to subtract either.
int CsvModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || m_table.recordCount() == 0)
        return 0;
    return m_table.recordCount() - 1;
}

int CsvModel::columnCount(const QModelIndex&) const
{
    return m_table.fieldCount(0);
}

bool CsvModel::hasChildren(const QModelIndex& parent) const
{
    return !parent.isValid();
}

// Rows may be shorter than the header. A column the row lacks has no text to show and cannot be
// set, though the view still draws it.
bool CsvModel::hasCell(const QModelIndex& index) const
{
    return index.isValid() && index.column() < m_table.fieldCount(index.row() + 1);
}

QVariant CsvModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() + 1 >= m_table.recordCount())
        return QVariant();
    switch (role) {
    case Qt::SizeHintRole: return QSize(30, 12);
    case Qt::DisplayRole:
    case Qt::EditRole: return hasCell(index) ? QVariant(m_table.field(index.row() + 1, index.column())) : QVariant();
    case Qt::ToolTipRole: {
        QString text = QStringLiteral("<table>");
        const int record = index.row() + 1;
        // Runs over the fields of the row, not the columns, so fields beyond the header are listed
        // too, with an empty name.
        for (int i = 0; i < m_table.fieldCount(record); ++i) {
            const QString field = m_table.field(record, i);
            if (field.isEmpty())
                continue;
            // The two-argument arg() fills both places in one pass, so a "%2" inside a header name
            // is not taken for a place marker.
            text += QStringLiteral("<tr><td><b>%1</b>: %2</td></tr>")
                        .arg(headerData(i, Qt::Horizontal, Qt::DisplayRole).toString(), field);
        }
        return text + QStringLiteral("</table>");
    }
    default: return QVariant();
    }
}

bool CsvModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // setField() stands last because it already changes the table; role and cell must have passed
    // by then.
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || !hasCell(index)
        || !m_table.setField(index.row() + 1, index.column(), value.toString()))
        return false;
    // An empty role list tells views that all roles may have changed, as the tool tip does along
    // with the text.
    emit dataChanged(index, index, {});
    return true;
}

QVariant CsvModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (m_table.recordCount() == 0)
        return QVariant();
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal)
        return section >= 0 && section < m_table.fieldCount(0) ? QVariant(m_table.field(0, section)) : QVariant();
    if (role == Qt::DisplayRole && orientation == Qt::Vertical)
        return section + 1;
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool CsvModel::insertRows(int row, int count, const QModelIndex&)
{
    // Everything that can refuse is asked before beginInsertRows(), since views must not be told
    // of rows that never come. A row equal to rowCount() appends. An empty table is refused
    // because it has no header to give the field count.
    if (row < 0 || count < 1 || row > rowCount() || m_table.recordCount() == 0
        || !m_table.canInsert(count, columnCount()))
        return false;
    beginInsertRows(QModelIndex(), row, row + count - 1);
    m_table.insertRecords(row + 1, count, columnCount());
    endInsertRows();
    return true;
}

bool CsvModel::removeRows(int row, int count, const QModelIndex&)
{
    // Compares with the record count, header included. With 4 records there are rows 0 to 2:
    // removing one at row 2 passes (3 < 4), at row 3 it fails (4 >= 4).
    if (row < 0 || count < 1 || row + count >= m_table.recordCount())
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    m_table.removeRecords(row + 1, count);
    endRemoveRows();
    return true;
}

Qt::ItemFlags CsvModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || m_table.recordCount() == 0)
        return Qt::NoItemFlags;
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

// An unclosed quote gives an empty list. Should the text hold several records, the first one is
// returned.
QStringList CsvModel::splitQuoted(const QString& line)
{
    CsvTable table;
    if (!table.parse(line.toUtf8()))
        return QStringList();
    return table.record(0);
}

bool CsvModel::load(const QString& path)
{
    m_error.clear();
    CsvTable table;
    {
        // This block releases the file's bytes before the reset, so they are not held while views
        // read the new table.
        QByteArray bytes;
        if (!readFileWhole(path, MaximumFileSize, &bytes, &m_error))
            return false;
        if (bytes.contains('\0')) {
            m_error = tr("The file %1 is not a text file.").arg(path);
            return false;
        }
        if (!table.parse(bytes)) {
            m_error = tr("The file %1 ends inside a quoted field.").arg(path);
            return false;
        }
        // Line ends alone are an empty table; anything else without a field
        // is no table at all.
        const bool blank = std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return QChar::isSpace(uchar(c)); });
        if (table.totalFields() == 0 && !blank) {
            m_error = tr("The file %1 holds no comma-separated fields.").arg(path);
            return false;
        }
    }
    // A file of line ends parses into records without fields. They are dropped so that the model
    // counts as empty rather than as a header with no columns.
    if (table.totalFields() == 0)
        table.clear();
    beginResetModel();
    // The former records move into the local table and are freed on return.
    m_table.swap(table);
    endResetModel();
    return true;
}

bool CsvModel::save(const QString& path)
{
    m_error.clear();
    // Written a block at a time: a large table is never held as text too.
    FileReplacement file(path);
    // The steps stop at the first failure, so commit() is reached only after every line has been
    // written.
    if (!file.open() || !m_table.write(file) || !file.commit()) {
        m_error = tr("The file %1 cannot be written: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace ZTools
