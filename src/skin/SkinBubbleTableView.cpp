/*
 * Fills the bubble picker's grid from the pack list and, on a pick, lays the chosen pack's two
 * bubbles onto a copy of the current skin, saves it and broadcasts it. Picks are matched by id
 * against the list cached when the grid was filled, so initTable must run again to see new packs.
 */
#include "SkinBubbleTableView.h"

#include "CBubbleStyle.h"
#include "CLogManger.h"
#include "CUserSetting.h"
#include "CommonFun.h"
#include "MainEventProcess.h"

#include <QObject>

SkinBubbleTableView::SkinBubbleTableView(QWidget *parent)
    : CSkinGridView(parent, QStringLiteral("background-color:transparent;"))
{
    initTable();
}

void SkinBubbleTableView::initTable()
{
    m_listBubble = CommonFun::getBubbleList();
    QList<Cell> cells;
    for (const ChatBubbleData &pack : qAsConst(m_listBubble))
        cells.append({pack.getPackName(), pack.getPreviewImage(), pack.getPackID()});
    // Cell rows are rounded up, plus one row for the title at row 0: with 7 packs and 3 columns,
    // (7 + 2) / 3 = 3 rows, so 4 in all.
    const int rows = (cells.size() + Columns - 1) / Columns + 1;
    fillGrid(rows, {{0, QObject::tr("bubbleSet")}}, cells);
}

bool SkinBubbleTableView::isActive() const
{
    const CUserSetting *setting = CommonFun::getUserSetting();
    // A missing settings object counts as bubbles off, which keeps the grid inert.
    return setting && setting->isBubbleEnabled();
}

void SkinBubbleTableView::pickCell(const QString &packId)
{
    LOG_DEBUG << "SkinBubbleTableView::mouseReleaseEvent----------strPackId=" << packId;
    if (packId.isEmpty())
        return;
    LOG_DEBUG << "SkinBubbleTableView::mouseReleaseEvent----------m_listBubble.size=" << m_listBubble.size();
    SysUIData skin = CommonFun::getSysUIData();
    for (const ChatBubbleData &pack : qAsConst(m_listBubble)) {
        if (pack.getPackID() == packId) {
            // Each image before its margin: the padding is what the image's
            // borders leave of the margin. A bubble the pack cannot describe
            // leaves the theme's own.
            CBubbleStyle::lay(skin, CBubbleStyle::Right, pack.getRightImage(), pack.getRightMargin());
            CBubbleStyle::lay(skin, CBubbleStyle::Left, pack.getLeftImage(), pack.getLeftMargin());
            skin.setThemeName(packId);
            CommonFun::setSysUIData(skin);
            CommonFun::setChatBubble(packId);
            break;
        }
    }
    LOG_DEBUG << "SkinBubbleTableView::mouseReleaseEvent----------skindata.packid=" << skin.getPackID();
    // Sent even when no pack matched the id; the current skin then goes out unchanged.
    MainEventProcess::broadcastSkinChange(skin);
}
