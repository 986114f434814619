/*
 * Looks up the slides' words in a tab-separated table held in the program's resources. The first
 * lookup parses the whole table and keeps it for the rest of the run, so one bad line anywhere
 * makes every lookup throw; the parser itself reports through a string.
 */
#include "SlideTexts.h"

#include <QFile>

#include <stdexcept>

namespace Artgen {

namespace {

const QMap<QString, QStringList>& table()
{
    static const QMap<QString, QStringList> texts = [] {
        QFile file(QStringLiteral(":/artgen/slides.tsv"));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("the slide texts are missing");
        QString error;
        const QMap<QString, QStringList> parsed = SlideTexts::parse(QString::fromUtf8(file.readAll()), &error);
        if (!error.isEmpty())
            throw std::runtime_error("slide texts: " + error.toStdString());
        return parsed;
    }();
    return texts;
}

} // namespace

QString SlideTexts::text(const QString& key, const QString& language)
{
    const int column = languages().indexOf(language);
    const QStringList row = table().value(key);
    // An unknown key gives an empty row, so the size test catches it too.
    if (column < 0 || row.size() != languages().size())
        throw std::runtime_error("no slide text " + key.toStdString() + " in " + language.toStdString());
    return row.at(column);
}

QMap<QString, QStringList> SlideTexts::parse(const QString& table, QString* error)
{
    QMap<QString, QStringList> texts;
    const QStringList lines = table.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        // Without this, the last cell would keep a stray carriage return in a file with CRLF line
        // ends.
        const QString line = QString(lines.at(i)).remove('\r');
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        QStringList cells = line.split('\t');
        bool complete = cells.size() == 1 + languages().size();
        for (const QString& cell : qAsConst(cells))
            complete = complete && !cell.trimmed().isEmpty();
        // A repeated key counts as an error. On success *error is left untouched, so the caller
        // must pass it in empty.
        if (!complete || texts.contains(cells.first())) {
            *error = QStringLiteral("line %1: %2").arg(i + 1).arg(line.left(60));
            return {};
        }
        const QString key = cells.takeFirst();
        texts.insert(key, cells);
    }
    return texts;
}

} // namespace Artgen
