#pragma once

#include "ZTools/FileWriting.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <sys/mount.h>
#include <unistd.h>

namespace BcTest {

// A full disk under every file replacement of this process while it lives:
// no byte at or past `offset` of a file being written gets there (or, with
// syncFails, everything is written and the sync fails).
class FullDisk
{
public:
    explicit FullDisk(qint64 offset, int error = ENOSPC) { ZTools::DiskFaults::setFullAt(offset, error); }
    static FullDisk syncFails(int error = EIO)
    {
        FullDisk disk(-1);
        ZTools::DiskFaults::setSyncError(error);
        return disk;
    }
    FullDisk(FullDisk&& other) noexcept { other.m_active = false; }
    ~FullDisk()
    {
        if (m_active)
            ZTools::DiskFaults::clear();
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    bool m_active = true;
};

// The temporaries of saves in `folder`: what a failed or killed save may
// leave behind.
inline QStringList savingTemporaries(const QString& folder)
{
    QStringList found;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (name.startsWith('.') && name.contains(".saving-"))
            found << name;
    }
    return found;
}

// A real small file system of its own (tmpfs of `bytes`), mounted on
// `folder` for as long as this lives. Needs root; isMounted() says whether
// the system allowed it.
class SmallDisk
{
public:
    SmallDisk(const QString& folder, qint64 bytes)
        : m_folder(folder)
    {
        if (::geteuid() != 0)
            return;
        const QByteArray options = "size=" + QByteArray::number(bytes);
        m_mounted = ::mount("bcsmalldisk", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                            options.constData())
                    == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool isMounted() const { return m_mounted; }

    // Fills what is left with a file of its own; false when something
    // other than a full disk stopped it.
    bool fill() const
    {
        QFile filler(m_folder + "/filler");
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
        // What is left of the last block.
        while (filler.write(block.constData(), 1) == 1) {
        }
        return filler.size() > 0;
    }

private:
    QString m_folder;
    bool m_mounted = false;
};

} // namespace BcTest
