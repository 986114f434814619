#pragma once

#include "QZContext/AppContext.h"
#include "QZContext/SettingsFile.h"

#include "FuzzTarget.h"

#include <QFile>
#include <QSettings>

#include <memory>

namespace BcFuzz {

// A settings store read from `text`, handed to the context the libraries
// read while this object lives; the file goes with it. Each store has a
// file of a new name: Qt keeps the files it has read in a cache. A text
// larger than the programs ever read (SettingsFile keeps it aside) gives
// no store.
class ScratchSettings
{
public:
    explicit ScratchSettings(const QByteArray& text)
        : m_path(text.size() > QZContext::SettingsFile::MaximumSize
                     ? QString()
                     : writeScratchFile(QString::number(++rounds()) + QStringLiteral(".conf"), text))
    {
        if (m_path.isEmpty())
            return;
        m_store = std::make_unique<QSettings>(m_path, QSettings::IniFormat);
        QZContext::AppContext::setSettings(m_store.get());
    }

    ~ScratchSettings()
    {
        if (!m_store)
            return;
        QZContext::AppContext::setSettings(nullptr);
        m_store.reset();
        QFile::remove(m_path);
    }

    // What the stores need, for LLVMFuzzerInitialize: the application
    // object with the name the context files keys under, and the scratch
    // folder. False when the folder could not be made.
    static bool prepare()
    {
        ensureApplication();
        QCoreApplication::setApplicationName(QStringLiteral("BassClefora"));
        return scratchFolder().isValid();
    }

    ScratchSettings(const ScratchSettings&) = delete;
    ScratchSettings& operator=(const ScratchSettings&) = delete;

    // The store, or null when its file could not be written.
    QSettings* store() const { return m_store.get(); }

private:
    static int& rounds()
    {
        static int count = 0;
        return count;
    }

    QString m_path;
    std::unique_ptr<QSettings> m_store;
};

} // namespace BcFuzz
