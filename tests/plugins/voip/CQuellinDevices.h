#pragma once

#include "CQuellinMicrophone.h"
#include "CQuellinRing.h"

// The ring and the microphone probe of the engine client, with no audio
// device behind them: the ring counts what it was told, the probe answers
// what the test sets.
class FakeRing final : public CQuellinRing
{
public:
    void play() override { ++plays; }
    void stop() override { ++stops; }
    int plays = 0;
    int stops = 0;
};

class FakeMicrophone final : public CQuellinMicrophone::Backend
{
public:
    bool isAvailable() override { return available; }
    bool available = true;
};

// How long a test waits for the stand-in engine's answers at the most.
constexpr int engineWaitMsecs = 10000;
