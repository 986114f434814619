#pragma once

#include <QStringList>

class QWidget;

namespace QZMusic {

// The "No Sound?" slides of the settings dialogs: two pictures in the
// resources folder, "SoundSettings1_<language>.jpg" and
// "SoundSettings2_<language>.jpg", in the application's language when it is
// one of `languages` (or one of the application's extra languages, when
// `extraLanguages` is set), in English otherwise. Runs modally.
void showSoundHelp(QWidget* parent, const QStringList& languages, bool extraLanguages);

// The language the slides are shown in.
QString soundHelpLanguage(const QStringList& languages, bool extraLanguages);

} // namespace QZMusic
