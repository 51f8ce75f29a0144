#pragma once

#include "CSkinGridView.h"
#include "ChatBubbleData.h"

#include <QList>

// The chat-bubble picker of the skin window. A pick lays the pack's bubbles
// onto the current theme, saves the pack's id as the bubble setting (the
// theme setting stays) and broadcasts the skin. While chat bubbles are off
// in the user's settings the grid is inert: arrow cursor, no hover frame,
// clicks ignored.
class SkinBubbleTableView : public CSkinGridView
{
    Q_OBJECT

public:
    explicit SkinBubbleTableView(QWidget *parent = nullptr);

    // Fills the grid from the bubble pack list as it is now.
    void initTable();

protected:
    bool isActive() const override;
    void pickCell(const QString &packId) override;

private:
    QList<ChatBubbleData> m_listBubble;
};
