/*
 * Builds a hidden notice label and shows it when a sound is played without a sound device; the
 * player here forwards each call, then checks.
 */
#include "QZMusic/settings/SoundNotice.h"

#include "QZMultiMedia/player/SoundOutput.h"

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

void showSoundNoticeIfSilent(QLabel* notice)
{
    // isHidden, unlike !isVisible, is false for a notice already shown on a page that is itself
    // not visible, so the device is not asked about again.
    if (notice && notice->isHidden() && !QZMultiMedia::SoundOutput::isAvailable())
        notice->show();
}

NoticingNotePlayer::NoticingNotePlayer(QLabel* notice)
    : m_notice(notice)
{
}

void NoticingNotePlayer::play(const QString& path)
{
    if (m_player)
        m_player->play(path);
    // After the sound: one that found the sound server gone says so now.
    showSoundNoticeIfSilent(m_notice);
}

void NoticingNotePlayer::warmUp(const QString& testSound, const QStringList& samples)
{
    if (m_player)
        m_player->warmUp(testSound, samples);
}

} // namespace QZMusic
