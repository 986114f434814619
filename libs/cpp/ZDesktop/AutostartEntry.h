#pragma once

#include <QString>

// "Start with the system" as an XDG autostart entry: a .desktop file in the
// user's autostart folder that starts the program at log-in.
class AutostartEntry
{
public:
    // name: the entry's file name without ".desktop"; unsafe characters are replaced.
    explicit AutostartEntry(const QString& name);

    QString filePath() const { return m_filePath; }

    // True when the entry exists with a program to start and is not hidden.
    bool isEnabled() const;
    // Writes the entry for `program` (an absolute path); false when it cannot,
    // with the file and the system's reason in `error` (when given) where
    // there is one.
    bool enable(const QString& program, QString* error = nullptr) const;
    // Removes the entry; true when none is left.
    bool disable() const;

    // The Exec value that starts exactly `program`, quoted and escaped so no
    // character of the path is read as an argument break, field code or escape.
    static QString execValue(const QString& program);

private:
    QString m_filePath;
};
