#pragma once

#include "CSkinGridView.h"
#include "SysUIData.h"

#include <QList>

// The theme picker of the skin window: the colour themes under one title,
// the pack themes under another. A pick makes the theme, its own bubbles
// included, the current skin, saves its id as both the skin and the bubble
// setting, and broadcasts it so every window restyles.
class SkinSelectTableView : public CSkinGridView
{
    Q_OBJECT

public:
    explicit SkinSelectTableView(QWidget *parent = nullptr);

    // Fills the grid from the theme list as it is now.
    void initTable();

protected:
    void pickCell(const QString &packId) override;

private:
    QList<SysUIData> m_listSkinData;
};
