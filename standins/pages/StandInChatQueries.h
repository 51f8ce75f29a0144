#pragma once

#include <QObject>

// The chat window's text services that the main program asks of it
// synchronously, answered as plainly as a stand-in can: the list text of a
// saved chat record's HTML (event 4260) is its plain text, and a chat
// text's conversion for display (event 4261) is the text itself. Watches
// the chat window stand-in's receiver and writes the answer into the event.
class StandInChatQueries : public QObject
{
    Q_OBJECT

public:
    explicit StandInChatQueries(QObject *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;
};
