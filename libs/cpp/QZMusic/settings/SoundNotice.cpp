#include "QZMusic/settings/SoundNotice.h"

#include <QLabel>

namespace QZMusic {

QLabel* makeSoundNotice(const QString& text)
{
    auto* notice = new QLabel(text);
    notice->setObjectName(QStringLiteral("SoundNotice"));
    notice->setAlignment(Qt::AlignCenter);
    notice->setWordWrap(true);
    notice->hide();
    return notice;
}

} // namespace QZMusic
