#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QSettings;

namespace QZWidgets {

// Qt writes the settings file a moment after a value is set and tells of a
// failure only in the store's status (a read-only folder, a folder in the
// file's place), so the program would run on and save nothing. This watches
// each of those writes: the first that fails tells the user, once, in a
// message box over the main window, that settings cannot be saved and where.
class SettingsSaveCheck : public QObject
{
    Q_OBJECT
public:
    // `fileName` is where the settings belong, named in the message.
    SettingsSaveCheck(QSettings* store, const QString& fileName, QObject* parent = nullptr);

    static QString unsavedText(const QString& fileName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void check();

    QPointer<QSettings> m_store;
    QString m_fileName;
    bool m_checkPending = false;
    bool m_told = false;
};

} // namespace QZWidgets
