/*
 * Plays a looping wave file through a QSoundEffect created on the first play.
 */
#include "CQuellinSoundRing.h"

#include "CLogManger.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

CQuellinSoundRing::CQuellinSoundRing(const QString &wavPath)
    : m_wavPath(wavPath)
{
}

CQuellinSoundRing::~CQuellinSoundRing() = default;

void CQuellinSoundRing::play()
{
    if (!m_sound) {
        // A missing file is only logged; the effect is still created, so later plays do not check
        // again.
        if (!QFileInfo(m_wavPath).isFile())
            LOG_WARN << "ring sound file missing: " << m_wavPath;
        m_sound = std::make_unique<QSoundEffect>();
        m_sound->setSource(QUrl::fromLocalFile(m_wavPath));
        m_sound->setLoopCount(QSoundEffect::Infinite);
    }
    if (!m_sound->isPlaying())
        m_sound->play();
}

void CQuellinSoundRing::stop()
{
    // Before any play there is no effect, so stop does nothing.
    if (m_sound)
        m_sound->stop();
}
