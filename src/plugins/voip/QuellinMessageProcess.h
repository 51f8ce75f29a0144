#pragma once

#include <QObject>
#include <QPointer>

class BaseEvent;
class QWidget;

// The call plug-in's place on the event bus: the bus delivers the events
// addressed to the plug-in here, and the plug-in's own events leave through
// postEvent. One per process, made on first use and never deleted, so it
// outlives the plug-in object the host deletes at exit.
class QuellinMessageProcess : public QObject
{
    Q_OBJECT

public:
    static QuellinMessageProcess *instance();

    // The plug-in embeds no page in the main window.
    QWidget *getWidget(int type) const;
    void setEventManager(QObject *manager);

    // A posted event passes to Qt's queue, which deletes it; a synchronous
    // one has been handled by every receiver when this returns, holds any
    // answer in its payload and is still the caller's.
    void postEvent(BaseEvent *event);

protected:
    void customEvent(QEvent *event) override;

private:
    QuellinMessageProcess() = default;
    ~QuellinMessageProcess() override = default;

    // Guarded: the bus belongs to the host and may go first at exit.
    QPointer<QObject> m_pEventManager;
};
