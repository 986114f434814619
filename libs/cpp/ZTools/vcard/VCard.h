#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// Electronic business cards, versions 2.1 (0) and 3.0 (1). A card is a list
// of content lines; a line is a name, its value components (separated by
// ";" in the text) and its parameters. Writing escapes ";" (and "," and "\"
// in 3.0) inside values, folds long lines and ends every line with CRLF as
// both versions require; reading undoes all of it. Any other version number
// writes nothing.

class vCardLineParam
{
public:
    enum Kind { Type = 0, Encoding = 1, Charset = 2, Plain = 3 };

    vCardLineParam() = default;
    vCardLineParam(const QString& value, int kind);

    int kind() const { return m_kind; }
    QString value() const { return m_value; }
    bool isValid() const { return !m_value.isEmpty(); }
    bool operator==(const vCardLineParam& other) const { return m_kind == other.m_kind && m_value == other.m_value; }
    bool operator!=(const vCardLineParam& other) const { return !(*this == other); }

    QByteArray toByteArray(int version) const;
    static QByteArray listToByteArray(const QList<vCardLineParam>& params, int version);
    static QList<vCardLineParam> listFromByteArray(const QByteArray& data);

private:
    int m_kind = Plain;
    QString m_value;
};

using vCardLineParamList = QList<vCardLineParam>;

class vCardLine
{
public:
    vCardLine() = default;
    // The value text is split at every ";" into the values.
    vCardLine(const QString& name, const QString& value, const vCardLineParamList& params = {});
    vCardLine(const QString& name, const QString& value, const QString& params);
    vCardLine(const QString& name, const QStringList& values, const QString& params);
    vCardLine(const QString& name, const QStringList& values, const vCardLineParamList& params = {});

    QString name() const { return m_name; }
    QStringList values() const { return m_values; }
    vCardLineParamList params() const { return m_params; }
    QString value() const { return m_values.join(QLatin1Char(';')); }
    bool isValid() const;
    // Names and values; the parameters are not compared.
    bool operator==(const vCardLine& other) const { return m_name == other.m_name && m_values == other.m_values; }
    bool operator!=(const vCardLine& other) const { return !(*this == other); }

    // One content line, folded, without its final line end.
    QByteArray toByteArray(int version) const;
    // The content lines of unfolded text (BEGIN, END and VERSION skipped).
    static QList<vCardLine> fromByteArray(const QByteArray& data);

    static vCardLine createName(const QString& given, const QString& family, const QString& additional,
                                const QString& prefixes, const QString& suffixes,
                                const vCardLineParamList& params = {});
    static vCardLine createAddress(const QString& street, const QString& locality, const QString& region,
                                   const QString& postalCode, const QString& country, const QString& postOfficeBox,
                                   const QString& extended, const vCardLineParamList& params = {});
    static vCardLine createGeoPosition(double latitude, double longitude, const vCardLineParamList& params = {});
    static vCardLine createOrganization(const QString& name, const QStringList& units,
                                        const vCardLineParamList& params = {});
    static vCardLine createBirthday(const QDate& date, const vCardLineParamList& params = {});
    static vCardLine createBirthday(const QDateTime& time, const vCardLineParamList& params = {});

    bool isBase64() const;

private:
    QString m_name;
    QStringList m_values;
    vCardLineParamList m_params;
};

class vCard
{
public:
    vCard() = default;
    explicit vCard(const QList<vCardLine>& lines);
    vCard(const vCard& other) = default;
    vCard& operator=(const vCard& other) = default;
    virtual ~vCard() = default;

    void addLine(const vCardLine& line) { m_lines.append(line); }
    void addLines(const QList<vCardLine>& lines) { m_lines.append(lines); }
    int count() const { return m_lines.size(); }
    QList<vCardLine> lines() const { return m_lines; }
    bool contains(const vCardLine& line) const { return m_lines.contains(line); }
    // The first line of the name whose parameters are exactly `params`
    // (strict) or include all of them.
    bool contains(const QString& name, const vCardLineParamList& params, bool strict = false) const;
    vCardLine line(const QString& name, const vCardLineParamList& params, bool strict = false) const;
    bool isValid() const;

    QByteArray toByteArray(int version) const;
    // Version 2.1, replacing the file whole or not at all; false, with the
    // reason and the file in `error`, when it cannot be written.
    bool saveToFile(const QString& path, QString* error = nullptr) const;

    // Every complete card. A card without END:VCARD is left out and named
    // in `error`. The data are UTF-8 (up to a NUL), or UTF-16 or UTF-32 when
    // a byte order mark or the zero bytes of the leading "BEGIN" say so.
    // Data whose cards would take more than six times their size in memory
    // (48 MB for small ones) are no address book but millions of lines of a
    // few bytes: nothing is read, and `error` says why.
    static QList<vCard> fromByteArray(const QByteArray& data, QString* error = nullptr);
    // Only a regular file of at most MaximumFileSize is read.
    static QList<vCard> fromFile(const QString& path, QString* error = nullptr);

    // Far beyond an address book of thousands of cards with photos.
    static constexpr qint64 MaximumFileSize = 64 * 1024 * 1024;

private:
    QList<vCardLine> m_lines;
};
