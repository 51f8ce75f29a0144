/*
 * Rewrites the payload of two synchronous bus events in place as they pass the watched object. For
 * 4260, the HTML payload is replaced by its plain text through QTextDocumentFragment; for 4261,
 * the text is written back unchanged. No event is consumed: each one still reaches the watched
 * object.
 */
#include "StandInChatQueries.h"

#include "BaseEvent.h"
#include "CEventPayload.h"

#include <QTextDocumentFragment>

namespace {

constexpr int kStandInChatRecordText = 4260;
constexpr int kStandInChatContent = 4261;

} // namespace

StandInChatQueries::StandInChatQueries(QObject *parent)
    : QObject(parent)
{
}

bool StandInChatQueries::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == BaseEvent::EventType) {
        auto *query = static_cast<BaseEvent *>(event);
        const int id = query->getMessageId();
        if (id == kStandInChatRecordText || id == kStandInChatContent) {
            // Both ids carry a single text field, and the answer is written back in the same
            // one-field layout.
            const QString text = std::get<0>(CEventPayload::read<QString>(query->getPayload()));
            query->setPayload(CEventPayload::write(
                id == kStandInChatRecordText ? QTextDocumentFragment::fromHtml(text).toPlainText() : text));
        }
    }
    return QObject::eventFilter(watched, event);
}
