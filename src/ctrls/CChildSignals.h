#pragma once

class QObject;

// A widget's children outlive the body of its destructor: QWidget deletes
// them only after the derived parts are gone. What they emit while they go
// (a line edit losing the focus, a web view reporting its stopped load, a
// stack losing its current page) must not reach the window's own slots then,
// on an object that is no longer what the slot expects. A window whose
// children can report during their deletion cuts them off first thing in
// its destructor.
class CChildSignals
{
public:
    CChildSignals() = delete;

    // Disconnects every signal of the receiver's descendants from it: its
    // member slots and the functors run in its context alike. Connections
    // among the descendants themselves stay.
    static void disconnectFrom(QObject *receiver);
};
