#include "ZTools/csv/CsvModel.h"

#include "ZTools/FileReading.h"
#include "ZTools/FileWriting.h"
#include "ZTools/Logging.h"

#include <QFile>
#include <QSize>
#include <QTextCodec>
#include <QTextStream>

namespace ZTools {

CsvModel::CsvModel(QObject* parent)
    : QAbstractTableModel(parent)
    , m_lines(new QList<QStringList>)
{
}

CsvModel::~CsvModel()
{
    delete m_lines;
}

int CsvModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || m_lines->isEmpty())
        return 0;
    return m_lines->size() - 1;
}

int CsvModel::columnCount(const QModelIndex&) const
{
    return m_lines->isEmpty() ? 0 : m_lines->first().size();
}

bool CsvModel::hasChildren(const QModelIndex& parent) const
{
    return !parent.isValid();
}

bool CsvModel::hasCell(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() + 1 >= m_lines->size())
        return false;
    return index.column() < m_lines->at(index.row() + 1).size();
}

QVariant CsvModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || m_lines->isEmpty() || index.row() + 1 >= m_lines->size())
        return QVariant();
    switch (role) {
    case Qt::SizeHintRole: return QSize(30, 12);
    case Qt::DisplayRole:
    case Qt::EditRole: return hasCell(index) ? QVariant(m_lines->at(index.row() + 1).at(index.column())) : QVariant();
    case Qt::ToolTipRole: {
        QString text = QStringLiteral("<table>");
        const QStringList& fields = m_lines->at(index.row() + 1);
        for (int i = 0; i < fields.size(); ++i) {
            if (fields.at(i).isEmpty())
                continue;
            text += QStringLiteral("<tr><td><b>%1</b>: %2</td></tr>")
                        .arg(headerData(i, Qt::Horizontal, Qt::DisplayRole).toString(), fields.at(i));
        }
        return text + QStringLiteral("</table>");
    }
    default: return QVariant();
    }
}

bool CsvModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || !hasCell(index))
        return false;
    (*m_lines)[index.row() + 1][index.column()] = value.toString();
    emit dataChanged(index, index, {});
    return true;
}

QVariant CsvModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (m_lines->isEmpty())
        return QVariant();
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal)
        return section >= 0 && section < m_lines->first().size() ? QVariant(m_lines->first().at(section)) : QVariant();
    if (role == Qt::DisplayRole && orientation == Qt::Vertical)
        return section + 1;
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool CsvModel::insertRows(int row, int count, const QModelIndex&)
{
    if (row < 0 || count < 1 || row > rowCount() || m_lines->isEmpty())
        return false;
    QStringList blank;
    for (int i = 0; i < columnCount(); ++i)
        blank << QString();
    beginInsertRows(QModelIndex(), row, row + count - 1);
    for (int i = 0; i < count; ++i)
        m_lines->insert(row + 1, blank);
    endInsertRows();
    return true;
}

bool CsvModel::removeRows(int row, int count, const QModelIndex&)
{
    if (row < 0 || count < 1 || row + count >= m_lines->size())
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    for (int i = 0; i < count; ++i)
        m_lines->removeAt(row + 1);
    endRemoveRows();
    return true;
}

Qt::ItemFlags CsvModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || m_lines->isEmpty())
        return Qt::NoItemFlags;
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool CsvModel::parse(const QString& text, QList<QStringList>* records)
{
    records->clear();
    QStringList fields;
    QString field;
    bool quoted = false;    // inside a quoted field
    bool fieldSeen = false; // the current line has a field, possibly empty
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = true;
            fieldSeen = true;
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
            fieldSeen = true;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            if (fieldSeen || !field.isEmpty())
                fields << field;
            records->append(fields);
            fields.clear();
            field.clear();
            fieldSeen = false;
        } else {
            field += c;
            fieldSeen = true;
        }
    }
    if (quoted)
        return false;
    if (fieldSeen || !field.isEmpty()) {
        fields << field;
        records->append(fields);
    }
    return true;
}

QStringList CsvModel::splitQuoted(const QString& line)
{
    QList<QStringList> records;
    if (!parse(line, &records) || records.isEmpty())
        return QStringList();
    return records.first();
}

QString CsvModel::joinQuoted(const QStringList& fields)
{
    QStringList quoted;
    for (QString field : fields)
        quoted << QLatin1Char('"') + field.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
    return quoted.join(QLatin1Char(','));
}

bool CsvModel::load(const QString& path)
{
    m_error.clear();
    QByteArray bytes;
    if (!readFileWhole(path, MaximumFileSize, &bytes, &m_error))
        return false;
    if (bytes.contains('\0')) {
        m_error = tr("The file %1 is not a text file.").arg(path);
        return false;
    }
    QTextStream stream(bytes);
    stream.setCodec("UTF-8");
    QList<QStringList> records;
    if (!parse(stream.readAll(), &records)) {
        m_error = tr("The file %1 ends inside a quoted field.").arg(path);
        return false;
    }
    bool anyField = false;
    for (const QStringList& record : records)
        anyField = anyField || !record.isEmpty();
    if (!anyField && !bytes.trimmed().isEmpty()) {
        m_error = tr("The file %1 holds no comma-separated fields.").arg(path);
        return false;
    }
    if (!anyField)
        records.clear();
    beginResetModel();
    *m_lines = records;
    endResetModel();
    return true;
}

bool CsvModel::save(const QString& path)
{
    m_error.clear();
    QString text;
    for (const QStringList& line : *m_lines)
        text += (line.isEmpty() ? QString() : joinQuoted(line)) + QLatin1Char('\n');
    QString reason;
    if (!writeFileWhole(path, text.toUtf8(), &reason)) {
        m_error = tr("The file %1 cannot be written: %2").arg(path, reason);
        return false;
    }
    return true;
}

} // namespace ZTools
