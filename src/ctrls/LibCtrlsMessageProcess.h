#pragma once

#include <QObject>

class BaseEvent;

// The UI-controls library's own place on the event bus. It takes every event
// addressed to the library and acts on none: a query addressed to the library
// comes back unanswered. Its send path hands events to the bus it was given;
// nothing sends through it today.
//
// Each deliverable that links the library keeps a receiver of its own (this
// class is linked statically and not exported), while the log and the global
// data stay shared through the shared libraries.
class LibCtrlsMessageProcess : public QObject
{
public:
    // Made without parent on first use and never deleted.
    static LibCtrlsMessageProcess *instance();

    void setEventManager(QObject *eventManager);
    // Posted events pass to Qt's queue; synchronous ones stay the caller's.
    // Without a bus the event is dropped (and a posted one deleted).
    void sendEvent(BaseEvent *event);

protected:
    void customEvent(QEvent *event) override;

private:
    LibCtrlsMessageProcess() = default;
    ~LibCtrlsMessageProcess() override = default;

    QObject *m_pEventManager = nullptr;
};
