/*
 * Answers whether a microphone exists through a replaceable backend whose default asks Qt for
 * audio input devices; both static methods reach the same slot through
 * MicrophoneSlot::of<SystemMicrophone>().
 */
#include "CQuellinMicrophone.h"

#include "CBackendSlot.h"

#include <QAudioDeviceInfo>

namespace {

class SystemMicrophone final : public CQuellinMicrophone::Backend
{
public:
    bool isAvailable() override { return !QAudioDeviceInfo::availableDevices(QAudio::AudioInput).isEmpty(); }
};

using MicrophoneSlot = CBackendSlot<CQuellinMicrophone::Backend>;

} // namespace

bool CQuellinMicrophone::isAvailable()
{
    return MicrophoneSlot::of<SystemMicrophone>().get().isAvailable();
}

void CQuellinMicrophone::setBackend(Backend *backend)
{
    MicrophoneSlot::of<SystemMicrophone>().set(backend);
}
