#pragma once

#include "CQuellinRing.h"

#include <QString>

#include <memory>

class QSoundEffect;

// The ring from a wave file, looping without end. The sound device is only
// opened on the first play, so a client that never rings never touches it.
class CQuellinSoundRing : public CQuellinRing
{
public:
    explicit CQuellinSoundRing(const QString &wavPath);
    ~CQuellinSoundRing() override;

    void play() override;
    void stop() override;

private:
    QString m_wavPath;
    std::unique_ptr<QSoundEffect> m_sound;
};
