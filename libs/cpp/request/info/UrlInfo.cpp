/*
 * Holds one listing entry's name, owner, times, size and flags in a heap record that exists only
 * once the entry has been given a value. The setters go through a helper that creates the record
 * on demand, while the getters read it if present and never create one. Copies duplicate the
 * record, so no two entries share state. The static comparisons work through the getters, so they
 * also accept entries without a record.
 */
#include "request/info/UrlInfo.h"

#include <QFileInfo>

namespace QZRequest {

class UrlInfoPrivate
{
public:
    // These initial values show through once a setter has created the record. After setSize(5) on
    // an empty entry, isFile(), isWritable() and isReadable() change from false to true, though
    // only the size was set.
    QString name;
    int permissions = 0;
    QString owner;
    QString group;
    qint64 size = 0;
    QDateTime lastModified;
    QDateTime lastRead;
    bool isDir = false;
    bool isFile = true;
    bool isSymLink = false;
    bool isWritable = true;
    bool isReadable = true;
    bool isExecutable = false;

    // Compares every field, so a field added to the record must be added here too, or entries
    // differing only in it count as equal.
    bool operator==(const UrlInfoPrivate& o) const
    {
        return name == o.name && permissions == o.permissions && owner == o.owner && group == o.group && size == o.size
               && lastModified == o.lastModified && lastRead == o.lastRead && isDir == o.isDir && isFile == o.isFile
               && isSymLink == o.isSymLink && isWritable == o.isWritable && isReadable == o.isReadable
               && isExecutable == o.isExecutable;
    }
};

UrlInfo::UrlInfo() = default;

// A deep copy: each entry deletes its own record, so sharing the pointer would free it twice.
// Copying an invalid entry gives another invalid one.
UrlInfo::UrlInfo(const UrlInfo& other)
    : d(other.d ? new UrlInfoPrivate(*other.d) : nullptr)
{
}

UrlInfo::UrlInfo(const QString& name, int permissions, const QString& owner, const QString& group, qint64 size,
                 const QDateTime& lastModified, const QDateTime& lastRead, bool isDir, bool isFile, bool isSymLink,
                 bool isWritable, bool isReadable, bool isExecutable)
    : d(new UrlInfoPrivate)
{
    d->name = name;
    d->permissions = permissions;
    d->owner = owner;
    d->group = group;
    d->size = size;
    d->lastModified = lastModified;
    d->lastRead = lastRead;
    d->isDir = isDir;
    d->isFile = isFile;
    d->isSymLink = isSymLink;
    d->isWritable = isWritable;
    d->isReadable = isReadable;
    d->isExecutable = isExecutable;
}

// The path is decoded before the name is cut from it: "/pub/a%20b.txt" gives "a b.txt". A path
// ending in a slash gives an empty name, yet the entry is valid because the delegated constructor
// creates a record.
UrlInfo::UrlInfo(const QUrl& url, int permissions, const QString& owner, const QString& group, qint64 size,
                 const QDateTime& lastModified, const QDateTime& lastRead, bool isDir, bool isFile, bool isSymLink,
                 bool isWritable, bool isReadable, bool isExecutable)
    : UrlInfo(QFileInfo(url.path(QUrl::FullyDecoded)).fileName(), permissions, owner, group, size, lastModified,
              lastRead, isDir, isFile, isSymLink, isWritable, isReadable, isExecutable)
{
}

UrlInfo& UrlInfo::operator=(const UrlInfo& other)
{
    if (this == &other)
        return *this;
    // Assigning an invalid entry makes this one invalid again; otherwise the fields are copied
    // into this entry's own record, which is created first if needed.
    if (!other.d) {
        delete d;
        d = nullptr;
    } else {
        *record() = *other.d;
    }
    return *this;
}

UrlInfo::~UrlInfo()
{
    delete d;
}

// Never returns null. Calling it makes the entry valid, so code that only reads must test d
// instead.
UrlInfoPrivate* UrlInfo::record()
{
    if (!d)
        d = new UrlInfoPrivate;
    return d;
}

void UrlInfo::setName(const QString& name)
{
    record()->name = name;
}
// The kind flags are independent: setting this one leaves isFile and isSymLink as they were.
void UrlInfo::setDir(bool on)
{
    record()->isDir = on;
}
void UrlInfo::setFile(bool on)
{
    record()->isFile = on;
}
void UrlInfo::setSymLink(bool on)
{
    record()->isSymLink = on;
}
void UrlInfo::setOwner(const QString& owner)
{
    record()->owner = owner;
}
void UrlInfo::setGroup(const QString& group)
{
    record()->group = group;
}
void UrlInfo::setSize(qint64 size)
{
    record()->size = size;
}
void UrlInfo::setWritable(bool on)
{
    record()->isWritable = on;
}
void UrlInfo::setReadable(bool on)
{
    record()->isReadable = on;
}
void UrlInfo::setPermissions(int permissions)
{
    record()->permissions = permissions;
}
void UrlInfo::setLastModified(const QDateTime& time)
{
    record()->lastModified = time;
}
void UrlInfo::setLastRead(const QDateTime& time)
{
    record()->lastRead = time;
}

// Without a record every getter answers empty, 0 or false.
QString UrlInfo::name() const
{
    return d ? d->name : QString();
}
int UrlInfo::permissions() const
{
    return d ? d->permissions : 0;
}
QString UrlInfo::owner() const
{
    return d ? d->owner : QString();
}
QString UrlInfo::group() const
{
    return d ? d->group : QString();
}
qint64 UrlInfo::size() const
{
    return d ? d->size : 0;
}
QDateTime UrlInfo::lastModified() const
{
    return d ? d->lastModified : QDateTime();
}
QDateTime UrlInfo::lastRead() const
{
    return d ? d->lastRead : QDateTime();
}
bool UrlInfo::isDir() const
{
    return d && d->isDir;
}
bool UrlInfo::isFile() const
{
    return d && d->isFile;
}
bool UrlInfo::isSymLink() const
{
    return d && d->isSymLink;
}
bool UrlInfo::isWritable() const
{
    return d && d->isWritable;
}
bool UrlInfo::isReadable() const
{
    return d && d->isReadable;
}
bool UrlInfo::isExecutable() const
{
    return d && d->isExecutable;
}

// An invalid entry equals only another invalid one, even if the other's record holds nothing but
// initial values.
bool UrlInfo::operator==(const UrlInfo& other) const
{
    if (!d || !other.d)
        return !d && !other.d;
    return *d == *other.d;
}

// Not the opposite of lessThan: for two sizes of 10 both return false, and only equal returns
// true.
bool UrlInfo::greaterThan(const UrlInfo& first, const UrlInfo& second, int sortBy)
{
    switch (sortBy) {
    case ByName: return first.name() > second.name();
    case ByLastModified: return first.lastModified() > second.lastModified();
    case BySize: return first.size() > second.size();
    default: return false;
    }
}

// A strict order, so the comparison is safe to sort with: equal values are
// not less than each other.
bool UrlInfo::lessThan(const UrlInfo& first, const UrlInfo& second, int sortBy)
{
    switch (sortBy) {
    case ByName: return first.name() < second.name();
    case ByLastModified: return first.lastModified() < second.lastModified();
    case BySize: return first.size() < second.size();
    default: return false;
    }
}

// Looks at the chosen key alone, unlike operator==. By name, an invalid entry equals a valid one
// whose name is empty, since both names read as empty.
bool UrlInfo::equal(const UrlInfo& first, const UrlInfo& second, int sortBy)
{
    switch (sortBy) {
    case ByName: return first.name() == second.name();
    case ByLastModified: return first.lastModified() == second.lastModified();
    case BySize: return first.size() == second.size();
    default: return false;
    }
}

} // namespace QZRequest
