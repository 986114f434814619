#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace Artgen {

// The words of the slides (slides/slides.tsv, compiled into the
// generator): one line per key with its English, German and Russian text.
class SlideTexts
{
public:
    static QStringList languages() { return {"en", "de", "ru"}; }

    // The text of `key` in a language; a missing text stops the generator,
    // since a slide without its words must not be written.
    static QString text(const QString& key, const QString& language);

    // Parses the table; `error` names the first line that is not
    // "key<TAB>en<TAB>de<TAB>ru" with four non-empty cells.
    static QMap<QString, QStringList> parse(const QString& table, QString* error);
};

} // namespace Artgen
