#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

class QWidget;

// Picture shaping (nine-part stretch, masks, centre crop), icon-font state
// characters, widget helpers and the machine's IPv4 address. The picture and
// widget helpers run on the GUI thread.
// Reached as CommonFun::name; see CommonFun.h.
class CommonPictureShaping
{
public:
    CommonPictureShaping() = delete;

    // The source stretched to the target size as a nine-part frame cut at 10
    // and 19 pixels in both directions: corners keep their size, edges
    // stretch along their length, the centre both ways.
    static QPixmap makeNinePatchPixmap(const QSize &targetSize, const QPixmap &source);

    // The picture cut by "Resources/images/Dynamic/topic_mask.png", size by
    // size pixels; a null pixmap when either picture is missing.
    static QPixmap getTopicMaskPixmap(const QString &path, int size);

    // The middle of the picture cut to the size's shape and scaled down to
    // it; a picture smaller than the size in a direction keeps that direction
    // and is never enlarged. A size with a negative or zero side gives a null
    // pixmap, a picture that does not load the null pixmap it loaded as.
    static QPixmap getCenterCroppedPixmap(const QString &path, const QSize &size);

    // The picture stretched to the size with its corners rounded by radius.
    static QPixmap getRoundedRectPixmap(const QString &path, const QSize &size, int radius);

    // The icon-font character that shows a state of one kind of item.
    static QString getStateGlyph(unsigned int state, int kind);

    // Scales the widget's point size for the screen's DPI; each call scales
    // again. A font sized in pixels is left as it is.
    static void scaleWidgetFont(QWidget *widget);

    // The outermost parent; the widget itself without one; null for null.
    static QWidget *getTopLevelWidget(QWidget *widget);

    // The first IPv4 address of the first interface that is up, running,
    // broadcast- and multicast-capable and not the loop-back; empty if none.
    static QString getLocalIpAddress();
};
