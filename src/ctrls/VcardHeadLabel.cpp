/*
 * Replaces the path by the default head picture where needed, sets a round pixmap as wide as the
 * label, and repaints at once.
 */
#include "VcardHeadLabel.h"

#include "CommonFun.h"

VcardHeadLabel::VcardHeadLabel(QWidget *parent)
    : QLabel(parent)
{
}

void VcardHeadLabel::setHeadImage(const QString &path)
{
    const QString file =
        CommonFun::fixImageSuffix(path, QStringLiteral("Resources/images/FriendDetail/defaultHead.png"));
    setPixmap(CommonFun::getRoundPixmap(file, width()));
    repaint();
}
