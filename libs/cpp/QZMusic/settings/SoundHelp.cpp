/*
 * Shows two help pictures in a modal dialog, their file names built from the resources folder and
 * a language code that falls back to "en".
 */
#include "QZMusic/settings/SoundHelp.h"

#include "QZContext/AppContext.h"
#include "QZContext/ShellServices.h"
#include "widgets/intro/HelpDialog.h"

#include <QCoreApplication>
#include <QPointer>

namespace QZMusic {

QString soundHelpLanguage(const QStringList& languages, bool extraLanguages)
{
    const QZContext::ShellServices& shell = QZContext::ShellServices::current();
    const QString language = shell.language();
    // An extra language counts only when the caller allows it: with "de" and "en" listed and the
    // flag unset, "fr" gives "en".
    if (languages.contains(language) || (extraLanguages && shell.hasExtraLanguage(language)))
        return language;
    return QStringLiteral("en");
}

void showSoundHelp(QWidget* parent, const QStringList& languages, bool extraLanguages)
{
    // exec() runs an event loop in which the parent may be destroyed along with the dialog; the
    // QPointer is then null and the final delete does nothing.
    QPointer<QZWidgets::HelpDialog> help = new QZWidgets::HelpDialog(parent);
    help->setWindowTitle(QCoreApplication::translate("QZMusic::SoundHelp", "No Sound?"));
    help->hideSkipIntroButton();
    const QString language = soundHelpLanguage(languages, extraLanguages);
    const QString resources = QZContext::AppContext::resourcesDirectory();
    help->addSlide(resources + QStringLiteral("SoundSettings1_%1.jpg").arg(language));
    help->addSlide(resources + QStringLiteral("SoundSettings2_%1.jpg").arg(language));
    help->exec();
    delete help.data();
}

} // namespace QZMusic
