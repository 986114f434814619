#include "ZTools/vcard/VCard.h"

#include "ZTools/FileReading.h"
#include "ZTools/FileWriting.h"
#include "ZTools/Logging.h"
#include "ZTools/TextEncoding.h"

#include <QHash>
#include <QTextCodec>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kFoldWidth = 75; // octets of one physical line, CRLF not counted
const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

QString upTo(const QByteArray& data)
{
    const int nul = data.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? data : data.left(nul));
}

// The wide encoding a card in UTF-16 or UTF-32 without a byte order mark
// shows by the zero bytes around the "B" of its "BEGIN".
const char* wideEncodingOfStart(const QByteArray& data)
{
    if (data.size() < 4)
        return nullptr;
    const auto letter = [&data](int i) { return data.at(i) == 'B' || data.at(i) == 'b'; };
    const auto zero = [&data](int i) { return data.at(i) == '\0'; };
    if (letter(0) && zero(1) && zero(2) && zero(3))
        return "UTF-32LE";
    if (zero(0) && zero(1) && zero(2) && letter(3))
        return "UTF-32BE";
    if (letter(0) && zero(1) && !zero(2) && zero(3))
        return "UTF-16LE";
    if (zero(0) && letter(1) && zero(2))
        return "UTF-16BE";
    return nullptr;
}

// The codec of contact data in a wide encoding (UTF-16, UTF-32), or none
// for UTF-8.
QTextCodec* wideCodec(const QByteArray& data)
{
    QTextCodec* codec = QTextCodec::codecForUtfText(data, nullptr);
    if (!codec) {
        if (const char* wide = wideEncodingOfStart(data))
            codec = QTextCodec::codecForName(wide);
    }
    return codec && codec->mibEnum() != 106 ? codec : nullptr;
}

// Hands `take` every physical line between `begin` and `end`: lines end
// at CR LF, CR or LF. False as soon as `take` says so.
template<typename Char, typename Take>
bool eachPhysicalLine(const Char* begin, const Char* end, Take take)
{
    for (const Char* start = begin; start <= end;) {
        const Char* stop = start;
        while (stop < end && *stop != '\n' && *stop != '\r')
            ++stop;
        if (!take(start, int(stop - start)))
            return false;
        if (stop < end && *stop == '\r' && stop + 1 < end && stop[1] == '\n')
            ++stop;
        start = stop + 1;
    }
    return true;
}

// Splits at `separator` outside double quotes.
QStringList splitOutsideQuotes(const QString& text, QChar separator)
{
    QStringList parts;
    QString part;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c == separator && !quoted) {
            parts << part;
            part.clear();
        } else {
            part += c;
        }
    }
    parts << part;
    return parts;
}

int indexOutsideQuotes(const QString& text, QChar wanted)
{
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('"'))
            quoted = !quoted;
        else if (text.at(i) == wanted && !quoted)
            return i;
    }
    return -1;
}

QString unquoted(QString text)
{
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        return text.mid(1, text.size() - 2);
    return text;
}

QString escapedValue(QString value, int version)
{
    if (version == 1) {
        value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        value.replace(QLatin1Char(','), QLatin1String("\\,"));
    }
    value.replace(QLatin1Char(';'), QLatin1String("\\;"));
    value.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
    value.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return value;
}

// A text held in a block of its size, not of the room it grew in.
QString exactCopy(const QString& text)
{
    return text.isEmpty() ? QString() : QString(text.constData(), text.size());
}

// The components of a value text: split at unescaped ";", escapes undone.
// Each is held at its size: a file of many cards keeps them all.
QStringList splitValue(const QString& text)
{
    int count = 1;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\\'))
            ++i;
        else if (text.at(i) == QLatin1Char(';'))
            ++count;
    }
    QStringList values;
    values.reserve(count);
    QString value;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar next = text.at(++i);
            if (next == QLatin1Char('n') || next == QLatin1Char('N'))
                value += QLatin1Char('\n');
            else if (next == QLatin1Char('\\') || next == QLatin1Char(';') || next == QLatin1Char(',')
                     || next == QLatin1Char(':'))
                value += next;
            else
                value += QLatin1Char('\\') + QString(next);
        } else if (c == QLatin1Char(';')) {
            values << exactCopy(value);
            value.resize(0);
        } else {
            value += c;
        }
    }
    values << exactCopy(value);
    return values;
}

bool isBase64Params(const vCardLineParamList& params)
{
    for (const vCardLineParam& param : params) {
        const QString value = param.value().toUpper();
        if ((param.kind() == vCardLineParam::Encoding && (value == QLatin1String("B") || value == "BASE64"))
            || (param.kind() != vCardLineParam::Encoding && value == QLatin1String("BASE64")))
            return true;
    }
    return false;
}

// A UTF-8 line cut into physical lines of at most 75 octets; each
// continuation starts with a blank. No character is split.
QByteArray foldAnywhere(const QByteArray& line)
{
    QByteArray folded;
    int start = 0;
    int width = kFoldWidth;
    while (line.size() - start > width) {
        int cut = start + width;
        while (cut > start && (uchar(line.at(cut)) & 0xC0) == 0x80)
            --cut;
        folded += line.mid(start, cut - start) + kLineEnd + ' ';
        start = cut;
        width = kFoldWidth - 1;
    }
    return folded + line.mid(start);
}

// Version 2.1 keeps the blank of a fold: fold only before a blank already
// in the text.
QByteArray foldAtBlanks(const QByteArray& line)
{
    QByteArray folded;
    int start = 0;
    while (line.size() - start > kFoldWidth) {
        const int blank = line.lastIndexOf(' ', start + kFoldWidth);
        if (blank <= start)
            break;
        folded += line.mid(start, blank - start) + kLineEnd;
        start = blank;
    }
    return folded + line.mid(start);
}

} // namespace

// --- parameters --------------------------------------------------------------

vCardLineParam::vCardLineParam(const QString& value, int kind)
    : m_kind(kind)
    , m_value(value)
{
}

QByteArray vCardLineParam::toByteArray(int version) const
{
    if (version != 0 && version != 1)
        return QByteArray();
    QString value = m_value;
    value.remove(QLatin1Char('\r'));
    value.remove(QLatin1Char('\n'));
    value.remove(QLatin1Char('"'));
    if (version == 1
        && (value.contains(QLatin1Char(':')) || value.contains(QLatin1Char(';')) || value.contains(QLatin1Char(','))))
        value = QLatin1Char('"') + value + QLatin1Char('"');
    else if (version == 0)
        value.remove(QLatin1Char(':')).remove(QLatin1Char(';'));
    QString text;
    switch (m_kind) {
    case Encoding: text = QStringLiteral("%1=%2").arg(QStringLiteral("ENCODING"), value); break;
    case Charset: text = QStringLiteral("%1=%2").arg(QStringLiteral("CHARSET"), value); break;
    case Type: text = version == 1 ? QStringLiteral("%1=%2").arg(QStringLiteral("TYPE"), value) : value; break;
    default: text = value;
    }
    return text.toUtf8().toUpper();
}

QByteArray vCardLineParam::listToByteArray(const vCardLineParamList& params, int version)
{
    if ((version != 0 && version != 1) || params.isEmpty())
        return QByteArray();
    QList<QByteArray> parts;
    if (version == 0) {
        for (const vCardLineParam& param : params)
            parts << param.toByteArray(0);
    } else {
        QList<QByteArray> types, plain, charsets, encodings;
        for (const vCardLineParam& param : params) {
            const QByteArray text
                = param.kind() == Type ? vCardLineParam(param.value(), Plain).toByteArray(1) : param.toByteArray(1);
            switch (param.kind()) {
            case Type: types << text; break;
            case Charset: charsets << text; break;
            case Encoding: encodings << text; break;
            default: plain << text;
            }
        }
        if (!types.isEmpty())
            parts << "TYPE=" + types.join(',');
        parts << plain << charsets << encodings;
    }
    return parts.join(';').toUpper();
}

vCardLineParamList vCardLineParam::listFromByteArray(const QByteArray& data)
{
    vCardLineParamList params;
    const QString text = upTo(data).simplified();
    for (const QString& part : splitOutsideQuotes(text, QLatin1Char(';'))) {
        if (part.isEmpty())
            continue;
        if (part.startsWith(QLatin1String("TYPE"), Qt::CaseInsensitive)) {
            for (const QString& piece : splitOutsideQuotes(part.mid(5), QLatin1Char(',')))
                params << vCardLineParam(unquoted(piece), Type);
        } else if (part.startsWith(QLatin1String("ENCODING"), Qt::CaseInsensitive)) {
            params << vCardLineParam(unquoted(part.mid(9)), Encoding);
        } else if (part.startsWith(QLatin1String("CHARSET"), Qt::CaseInsensitive)) {
            params << vCardLineParam(unquoted(part.mid(8)), Charset);
        } else {
            params << vCardLineParam(unquoted(part), Plain);
        }
    }
    return params;
}

// --- lines -------------------------------------------------------------------

vCardLine::vCardLine(const QString& name, const QString& value, const vCardLineParamList& params)
    : m_name(name)
    , m_values(value.split(QLatin1Char(';')))
    , m_params(params)
{
}

vCardLine::vCardLine(const QString& name, const QString& value, const QString& params)
    : vCardLine(name, value, vCardLineParam::listFromByteArray(params.toUtf8()))
{
}

vCardLine::vCardLine(const QString& name, const QStringList& values, const QString& params)
    : vCardLine(name, values, vCardLineParam::listFromByteArray(params.toUtf8()))
{
}

vCardLine::vCardLine(const QString& name, const QStringList& values, const vCardLineParamList& params)
    : m_name(name)
    , m_values(values)
    , m_params(params)
{
}

bool vCardLine::isValid() const
{
    if (m_name.isEmpty() || m_values.isEmpty())
        return false;
    for (const vCardLineParam& param : m_params)
        if (!param.isValid())
            return false;
    return true;
}

bool vCardLine::isBase64() const
{
    return isBase64Params(m_params);
}

QByteArray vCardLine::toByteArray(int version) const
{
    if (version != 0 && version != 1)
        return QByteArray();
    QByteArray line = m_name.toUtf8().toUpper();
    const QByteArray params = vCardLineParam::listToByteArray(m_params, version);
    if (!params.isEmpty())
        line += ';' + params;
    line += ':';
    const bool base64 = isBase64();
    QStringList values;
    for (const QString& value : m_values)
        values << (base64 ? value : escapedValue(value, version));
    line += values.join(QLatin1Char(';')).toUtf8();
    return version == 1 || base64 ? foldAnywhere(line) : foldAtBlanks(line);
}

namespace {

// Texts met before, handed out again in place of an equal one, so a file
// of many cards keeps one copy of each line name and parameter list.
struct SharedTexts
{
    QHash<QString, QString> names;
    QHash<QString, vCardLineParamList> params;
    // What may be kept: a file of made-up names would fill it for nothing.
    static constexpr int Most = 4096;
};

// The heap block that `bytes` take (the allocator's header, 16-byte steps).
qint64 blockBytes(qint64 bytes)
{
    return std::max<qint64>(32, (bytes + 8 + 15) / 16 * 16);
}

qint64 textBytes(const QString& text)
{
    return text.isEmpty() ? 0 : blockBytes(24 + 2 * (qint64(text.size()) + 1));
}

// What a card read takes in memory beside its lines: its entry in the
// list of cards, which grows by doubling.
constexpr qint64 kCardBytes = 48;

// What a line read takes in memory: its entry in its card's list, its
// lists and their strings.
qint64 heldBytes(const vCardLine& line, bool sharedParams)
{
    const QStringList values = line.values();
    qint64 bytes = 16 + blockBytes(sizeof(vCardLine)) + blockBytes(16 + 8 * qint64(values.size()));
    for (const QString& value : values)
        bytes += textBytes(value);
    if (!sharedParams && !line.params().isEmpty()) {
        bytes += blockBytes(16 + 8 * qint64(line.params().size()));
        for (const vCardLineParam& param : line.params())
            bytes += blockBytes(sizeof(vCardLineParam)) + textBytes(param.value());
    }
    return bytes;
}

// The content line of one unfolded line, when it is one: not BEGIN or END,
// with a name before a colon, and not VERSION. With `shared`, names and
// parameter lists met before are shared, and `held` grows by what the line
// takes in memory.
bool readContentLine(const QString& piece, vCardLine* line, SharedTexts* shared = nullptr, qint64* held = nullptr)
{
    if (piece.compare(QLatin1String("BEGIN:VCARD"), Qt::CaseInsensitive) == 0
        || piece.compare(QLatin1String("END:VCARD"), Qt::CaseInsensitive) == 0)
        return false;
    const int colon = indexOutsideQuotes(piece, QLatin1Char(':'));
    if (colon < 0)
        return false;
    // Most lines have no parameters: their head is the name.
    const bool plain = !QStringView(piece).left(colon).contains(QLatin1Char(';'));
    const QStringList head = plain ? QStringList() : splitOutsideQuotes(piece.left(colon), QLatin1Char(';'));
    QString name = plain ? piece.left(colon).trimmed() : head.first().trimmed();
    if (name.isEmpty() || name.compare(QLatin1String("VERSION"), Qt::CaseInsensitive) == 0)
        return false;
    const QString paramText = plain ? QString() : head.mid(1).join(';');
    vCardLineParamList params;
    bool sharedParams = false;
    if (shared) {
        const auto knownName = shared->names.constFind(name);
        if (knownName != shared->names.constEnd())
            name = knownName.value();
        else if (shared->names.size() < SharedTexts::Most)
            shared->names.insert(name, name);
        const auto knownParams = shared->params.constFind(paramText);
        sharedParams = knownParams != shared->params.constEnd();
        if (sharedParams)
            params = knownParams.value();
    }
    if (!sharedParams) {
        params = vCardLineParam::listFromByteArray(paramText.toUtf8());
        if (shared && shared->params.size() < SharedTexts::Most)
            shared->params.insert(paramText, params);
    }
    const QString value = piece.mid(colon + 1);
    *line = vCardLine(name, isBase64Params(params) ? QStringList(value.trimmed()) : splitValue(value), params);
    if (held)
        *held += heldBytes(*line, sharedParams);
    return true;
}

} // namespace

QList<vCardLine> vCardLine::fromByteArray(const QByteArray& data)
{
    QList<vCardLine> lines;
    QString text = upTo(data);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    vCardLine line;
    for (const QString& piece : text.split(QLatin1Char('\n'))) {
        if (readContentLine(piece, &line))
            lines << line;
    }
    return lines;
}

vCardLine vCardLine::createName(const QString& given, const QString& family, const QString& additional,
                                const QString& prefixes, const QString& suffixes, const vCardLineParamList& params)
{
    return vCardLine(QStringLiteral("N"), QStringList{family, given, additional, prefixes, suffixes}, params);
}

vCardLine vCardLine::createAddress(const QString& street, const QString& locality, const QString& region,
                                   const QString& postalCode, const QString& country, const QString& postOfficeBox,
                                   const QString& extended, const vCardLineParamList& params)
{
    return vCardLine(QStringLiteral("ADR"),
                     QStringList{postOfficeBox, extended, street, locality, region, postalCode, country}, params);
}

vCardLine vCardLine::createGeoPosition(double latitude, double longitude, const vCardLineParamList& params)
{
    return vCardLine(
        QStringLiteral("GEO"),
        QStringList{QStringLiteral("%1").arg(latitude, 0, 'g', 6), QStringLiteral("%1").arg(longitude, 0, 'g', 6)},
        params);
}

vCardLine vCardLine::createOrganization(const QString& name, const QStringList& units, const vCardLineParamList& params)
{
    return vCardLine(QStringLiteral("ORG"), QStringList{name} + units, params);
}

vCardLine vCardLine::createBirthday(const QDate& date, const vCardLineParamList& params)
{
    return vCardLine(QStringLiteral("BDAY"), QStringList{date.toString(QStringLiteral("yyyy-MM-dd"))}, params);
}

vCardLine vCardLine::createBirthday(const QDateTime& time, const vCardLineParamList& params)
{
    return vCardLine(QStringLiteral("BDAY"), QStringList{time.toString(QStringLiteral("yyyy-MM-dd'T'hh:mm:ss'Z'"))},
                     params);
}

// --- cards -------------------------------------------------------------------

vCard::vCard(const QList<vCardLine>& lines)
    : m_lines(lines)
{
}

namespace {

bool paramsFit(const vCardLineParamList& have, const vCardLineParamList& wanted, bool strict)
{
    if (strict)
        return have == wanted;
    for (const vCardLineParam& param : wanted)
        if (!have.contains(param))
            return false;
    return true;
}

} // namespace

bool vCard::contains(const QString& name, const vCardLineParamList& params, bool strict) const
{
    for (const vCardLine& line : m_lines)
        if (line.name() == name && paramsFit(line.params(), params, strict))
            return true;
    return false;
}

vCardLine vCard::line(const QString& name, const vCardLineParamList& params, bool strict) const
{
    for (const vCardLine& line : m_lines)
        if (line.name() == name && paramsFit(line.params(), params, strict))
            return line;
    return vCardLine();
}

bool vCard::isValid() const
{
    if (m_lines.isEmpty())
        return false;
    for (const vCardLine& line : m_lines)
        if (!line.isValid())
            return false;
    return true;
}

QByteArray vCard::toByteArray(int version) const
{
    if (version != 0 && version != 1)
        return QByteArray();
    QByteArray text = "BEGIN:VCARD" + kLineEnd;
    text += (version == 0 ? QByteArrayLiteral("VERSION:2.1") : QByteArrayLiteral("VERSION:3.0")) + kLineEnd;
    for (const vCardLine& line : m_lines)
        text += line.toByteArray(version) + kLineEnd;
    return text + "END:VCARD" + kLineEnd;
}

bool vCard::saveToFile(const QString& path, QString* error) const
{
    ZTools::FileReplacement file(path);
    if (file.open() && file.write(toByteArray(0)) && file.commit())
        return true;
    if (error)
        *error = file.failureText();
    return false;
}

namespace {

// The most the cards of `size` bytes of text may take: six times the text,
// so that reading a file keeps within eight times its size with the file
// itself, or 48 MB for a small one (within 64 MB). Address books stay
// below it (a card takes four to six times its text, a photo little more
// than its text); lines of a few bytes each, by the million, do not.
qint64 cardBudget(qint64 size)
{
    return std::max<qint64>(48 * 1024 * 1024, 6 * size);
}

// Reads cards a logical line at a time, as the physical lines come.
class CardReader
{
public:
    explicit CardReader(qint64 budget)
        : m_budget(budget)
    {
    }

    // A physical line; false once the cards would take more than the budget.
    bool physical(const QString& text)
    {
        const bool continuation = text.startsWith(QLatin1Char(' ')) || text.startsWith(QLatin1Char('\t'));
        if (continuation && m_open) {
            // 3.0 drops the blank a fold put in; 2.1 keeps it (its folds
            // stand before blanks of the text); Base64 data drops all blanks.
            if (m_base64)
                m_logical += text.trimmed();
            else
                m_logical += m_version21 ? text : text.mid(1);
            return true;
        }
        const QStringView trimmed = QStringView(text).trimmed();
        if (trimmed.isEmpty())
            return true;
        if (m_open && !logical(m_logical))
            return false;
        m_logical = text;
        m_open = true;
        // Only a line that starts with a B or a V can be BEGIN or VERSION.
        const QChar first = trimmed.front().toUpper();
        if (first == QLatin1Char('B') || first == QLatin1Char('V')) {
            const QString upper = trimmed.toString().toUpper();
            if (upper == QLatin1String("BEGIN:VCARD"))
                m_version21 = false;
            else if (upper.startsWith(QLatin1String("VERSION:")))
                m_version21 = upper.mid(8).trimmed() == QLatin1String("2.1");
        }
        // Only parameters can say Base64.
        const int colon = indexOutsideQuotes(text, QLatin1Char(':'));
        if (colon > 0 && QStringView(text).left(colon).contains(QLatin1Char(';'))) {
            const QStringList head = splitOutsideQuotes(text.left(colon), QLatin1Char(';'));
            m_base64 = isBase64Params(vCardLineParam::listFromByteArray(head.mid(1).join(';').toUtf8()));
        } else {
            m_base64 = false;
        }
        return true;
    }

    // The last logical line; false once over the budget.
    bool finish()
    {
        if (m_open && !logical(m_logical))
            return false;
        m_open = false;
        return true;
    }

    QList<vCard> cards;
    bool inCard = false;

private:
    bool logical(QString line)
    {
        if (line.startsWith(QLatin1String("item")) || line.startsWith(QLatin1String("ITEM"))) {
            const int dot = line.indexOf(QLatin1Char('.'));
            bool number = false;
            if (dot > 4)
                line.mid(4, dot - 4).toInt(&number);
            if (number)
                line = line.mid(dot + 1);
        }
        const QStringView bare = QStringView(line).trimmed();
        if (!inCard && bare.compare(QLatin1String("BEGIN:VCARD"), Qt::CaseInsensitive) == 0) {
            m_current = vCard();
            inCard = true;
        } else if (bare.compare(QLatin1String("END:VCARD"), Qt::CaseInsensitive) == 0) {
            if (inCard) {
                cards << m_current;
                m_current = vCard();
                m_cost += kCardBytes;
            }
            inCard = false;
        } else if (inCard) {
            // A byte order mark before a line's name is not part of it.
            if (line.startsWith(QChar(0xFEFF)))
                line.remove(0, 1);
            vCardLine content;
            if (readContentLine(line, &content, &m_shared, &m_cost))
                m_current.addLine(content);
        }
        return m_cost <= m_budget;
    }

    qint64 m_budget;
    qint64 m_cost = 0;
    vCard m_current;
    SharedTexts m_shared;
    QString m_logical;
    bool m_open = false;
    bool m_version21 = false;
    bool m_base64 = false;
};

} // namespace

QList<vCard> vCard::fromByteArray(const QByteArray& data, QString* error)
{
    CardReader reader(cardBudget(data.size()));
    bool within = true;
    if (QTextCodec* codec = wideCodec(data)) {
        // Read up to its first NUL.
        QString text = codec->toUnicode(data);
        const int nul = text.indexOf(QChar(0));
        if (nul >= 0)
            text.truncate(nul);
        const ushort* chars = text.utf16();
        within = eachPhysicalLine(chars, chars + text.size(), [&reader](const ushort* line, int size) {
            return reader.physical(QString(reinterpret_cast<const QChar*>(line), size));
        });
    } else {
        // UTF-8 is read a line at a time: the whole text is never held
        // twice over, as characters beside its bytes.
        const char* begin = data.constData();
        const char* end = begin + data.size();
        if (const void* nul = std::memchr(begin, '\0', size_t(data.size())))
            end = static_cast<const char*>(nul);
        if (end - begin >= 3 && std::memcmp(begin, "\xEF\xBB\xBF", 3) == 0)
            begin += 3;
        within = eachPhysicalLine(begin, end, [&reader](const char* line, int size) {
            return reader.physical(ZTools::utf8PartToString(line, size));
        });
    }
    within = within && reader.finish();
    if (!within) {
        const auto mebibytes = [](qint64 bytes) { return QString::number(double(bytes) / (1024 * 1024), 'f', 1); };
        const QString message = QStringLiteral("The contact data (%1 MiB) hold so many short lines that their cards "
                                               "would take more than %2 MiB of memory; nothing was read.")
                                    .arg(mebibytes(data.size()), mebibytes(cardBudget(data.size())));
        qCWarning(lcZTools).noquote() << message;
        if (error)
            *error = message;
        return {};
    }
    if (reader.inCard) {
        const QString message = QStringLiteral("The last card has no END:VCARD and was left out.");
        qCWarning(lcZTools).noquote() << message;
        if (error)
            *error = message;
    } else if (error) {
        error->clear();
    }
    return reader.cards;
}

QList<vCard> vCard::fromFile(const QString& path, QString* error)
{
    QByteArray bytes;
    if (!ZTools::readFileWhole(path, MaximumFileSize, &bytes, error))
        return {};
    return fromByteArray(bytes, error);
}
