#pragma once

// The ring of a call, played until the call is answered or ends. The engine
// client plays it through this interface, so tests hear a double and
// machines without a sound device still run.
class CQuellinRing
{
public:
    virtual ~CQuellinRing() = default;
    // Starts the ring looping; playing it again keeps one ring going.
    virtual void play() = 0;
    virtual void stop() = 0;
};
