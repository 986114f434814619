#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>

namespace QZRequest {

class UrlInfoPrivate;

// One entry of a remote or local listing. An entry that was never given a
// value is invalid; the first setter makes it a writable, readable file.
class UrlInfo
{
public:
    enum SortKey { ByName = 0, ByLastModified = 1, BySize = 2 };

    UrlInfo();
    UrlInfo(const UrlInfo& other);
    UrlInfo(const QString& name, int permissions, const QString& owner, const QString& group, qint64 size,
            const QDateTime& lastModified, const QDateTime& lastRead, bool isDir, bool isFile, bool isSymLink,
            bool isWritable, bool isReadable, bool isExecutable);
    // The name is the file name part of the URL's path.
    UrlInfo(const QUrl& url, int permissions, const QString& owner, const QString& group, qint64 size,
            const QDateTime& lastModified, const QDateTime& lastRead, bool isDir, bool isFile, bool isSymLink,
            bool isWritable, bool isReadable, bool isExecutable);
    UrlInfo& operator=(const UrlInfo& other);
    virtual ~UrlInfo();

    virtual void setName(const QString& name);
    virtual void setDir(bool on);
    virtual void setFile(bool on);
    virtual void setSymLink(bool on);
    virtual void setOwner(const QString& owner);
    virtual void setGroup(const QString& group);
    virtual void setSize(qint64 size);
    virtual void setWritable(bool on);
    virtual void setReadable(bool on);
    virtual void setPermissions(int permissions);
    virtual void setLastModified(const QDateTime& time);
    void setLastRead(const QDateTime& time);

    bool isValid() const { return d != nullptr; }

    QString name() const;
    int permissions() const;
    QString owner() const;
    QString group() const;
    qint64 size() const;
    QDateTime lastModified() const;
    QDateTime lastRead() const;
    bool isDir() const;
    bool isFile() const;
    bool isSymLink() const;
    bool isWritable() const;
    bool isReadable() const;
    bool isExecutable() const;

    bool operator==(const UrlInfo& other) const;
    bool operator!=(const UrlInfo& other) const { return !(*this == other); }

    // Comparisons for sorting by a SortKey; an unknown key compares as
    // neither greater, less nor equal.
    static bool greaterThan(const UrlInfo& first, const UrlInfo& second, int sortBy);
    static bool lessThan(const UrlInfo& first, const UrlInfo& second, int sortBy);
    static bool equal(const UrlInfo& first, const UrlInfo& second, int sortBy);

private:
    UrlInfoPrivate* record();

    UrlInfoPrivate* d = nullptr;
};

} // namespace QZRequest
