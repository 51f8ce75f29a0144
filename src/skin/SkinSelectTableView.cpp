/*
 * Fills the theme picker's grid in two titled sections, colour themes and then personality themes.
 * A pick makes the chosen theme the whole current skin. Picks are matched by id against the list
 * cached at fill time.
 */
#include "SkinSelectTableView.h"

#include "CLogManger.h"
#include "CommonFun.h"
#include "MainEventProcess.h"

#include <QObject>

namespace {

int SkinSelectTableView_rowsFor(int themes)
{
    // Ceiling division: with 3 columns, 4 themes need 2 rows and 0 themes need none.
    return (themes + CSkinGridView::Columns - 1) / CSkinGridView::Columns;
}

} // namespace

SkinSelectTableView::SkinSelectTableView(QWidget *parent)
    : CSkinGridView(parent, QStringLiteral("QTableView{background-color:transparent;}"))
{
    initTable();
}

void SkinSelectTableView::initTable()
{
    m_listSkinData = CommonFun::getThemeList();
    int colour = 0;
    QList<Cell> cells;
    for (const SysUIData &theme : qAsConst(m_listSkinData)) {
        // Only non-personality themes are counted here; the rest make up the second section.
        if (!theme.isPersonality())
            ++colour;
        cells.append({theme.getPackName(), theme.getPreviewBG(), theme.getPackID()});
    }
    const int personality = m_listSkinData.size() - colour;
    const QMap<int, QString> titles{{0, QObject::tr("themecolor")},
                                    {SkinSelectTableView_rowsFor(colour) + 1, QObject::tr("themepersonality")}};
    // Two extra rows for the two titles: 4 colour and 2 personality themes give 2 + 1 + 2 = 5
    // rows.
    fillGrid(SkinSelectTableView_rowsFor(colour) + SkinSelectTableView_rowsFor(personality) + 2, titles, cells);
}

void SkinSelectTableView::pickCell(const QString &packId)
{
    if (packId.isEmpty())
        return;
    LOG_DEBUG << "SkinSelectTableView::mouseReleaseEvent----------strPackId=" << packId;
    LOG_DEBUG << "SkinSelectTableView::mouseReleaseEvent----------m_listSkinData.size=" << m_listSkinData.size();
    SysUIData skin = CommonFun::getSysUIData();
    for (const SysUIData &theme : qAsConst(m_listSkinData)) {
        if (theme.getPackID() == packId) {
            // The whole theme replaces the skin, bubbles included, where the bubble picker only
            // lays bubbles onto it.
            skin = theme;
            CommonFun::setSysUIData(skin);
            CommonFun::setSkinName(packId);
            CommonFun::setChatBubble(packId);
            break;
        }
    }
    LOG_DEBUG << "SkinSelectTableView::mouseReleaseEvent----------skindata.packid=" << skin.getPackID();
    // Also when the id is gone from the list: the unchanged skin goes out.
    MainEventProcess::broadcastSkinChange(skin);
}
