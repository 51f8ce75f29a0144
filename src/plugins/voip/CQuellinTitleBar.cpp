/*
 * Assembles the title band: an outer zero-margin row holds a nested row with 20 pixels of left and
 * 10 of right margin, carrying the caption label, a stretch and a flat 24-pixel close button.
 */
#include "CQuellinTitleBar.h"

#include "CDialogParts.h"
#include "CIconButtonEx.h"

#include <QBoxLayout>
#include <QLabel>

CQuellinTitleBar CQuellinTitleBar::build(QWidget *parent, int stretchWidth)
{
    CQuellinTitleBar bar;
    bar.titleWidget = CDialogParts::band(parent, "titleWidget", 36);
    bar.titleWidget->setCursor(Qt::ArrowCursor);
    QHBoxLayout *outer = CDialogParts::hbox(bar.titleWidget, "horizontalLayout_12", 0, QMargins());
    QHBoxLayout *inner = CDialogParts::nestedHBox(outer, "horizontalLayout_13", 0, QMargins(20, 0, 10, 0));
    bar.lblVoipTipMsg = new QLabel(bar.titleWidget);
    bar.lblVoipTipMsg->setObjectName(QStringLiteral("lblVoipTipMsg"));
    inner->addWidget(bar.lblVoipTipMsg);
    inner->addItem(CDialogParts::hSpacer(stretchWidth, 20));
    bar.btnClose = new CIconButtonEx(bar.titleWidget);
    bar.btnClose->setObjectName(QStringLiteral("btnClose"));
    bar.btnClose->setFixedSize(24, 24);
    // NoFocus keeps a click on the close button from taking keyboard focus from the window's
    // contents.
    bar.btnClose->setFocusPolicy(Qt::NoFocus);
    bar.btnClose->setFlat(true);
    inner->addWidget(bar.btnClose);
    return bar;
}
