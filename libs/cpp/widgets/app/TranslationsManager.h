#pragma once

#include <QObject>
#include <QString>

class QTranslator;

namespace QZWidgets {

// Chooses the interface language once per run and installs the Qt, library
// and application translators for it.
class TranslationsManager : public QObject
{
    Q_OBJECT
public:
    static TranslationsManager* instance();

    void setLanguage(QString code);
    QString language() const { return currentLanguage; }

    void setQtTranslationsPrefix(QString prefix) { qtPrefix = prefix; }
    void setLibsTranslationsPrefix(QString prefix) { libsPrefix = prefix; }
    void setAppTranslationsPrefix(QString prefix) { appPrefix = prefix; }

    void reload();

private:
    TranslationsManager();

    static QString chooseLanguage(const QString& localeName);

    QTranslator* qtTranslator = nullptr;
    QTranslator* libsTranslator = nullptr;
    QTranslator* appTranslator = nullptr;
    QString currentLanguage;
    QString appPrefix;
    QString libsPrefix;
    QString qtPrefix;
};

} // namespace QZWidgets
