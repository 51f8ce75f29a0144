#include "RequestListDelegate.h"

#include "CommonFun.h"
#include "DpiScale.h"
#include "SmallMsgBox.h"

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

RequestListDelegate::RequestListDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

RequestListDelegate::~RequestListDelegate() = default;

QString RequestListDelegate::defaultHeadFile()
{
    return QStringLiteral("Resources/images/FriendDetail/defaultHead.png");
}

void RequestListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    painter->save();
    paintBackground(painter, option);
    paintHead(painter, option.rect, index);
    paintTexts(painter, option.rect, index);
    painter->restore();
}

void RequestListDelegate::paintBackground(QPainter *painter, const QStyleOptionViewItem &option) const
{
    if (option.state & QStyle::State_MouseOver)
        painter->fillRect(option.rect, QColor(QStringLiteral("#c8c8c8")));
    else if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect, QColor(QStringLiteral("#bee0a0")));
    else
        painter->fillRect(option.rect, painter->background());
}

void RequestListDelegate::paintHead(QPainter *painter, const QRect &rowRect, const QModelIndex &index) const
{
    const int side = dpiScaleInt(m_headRect.width());
    const QRect target(rowRect.left() + m_headRect.left(), rowRect.top() + m_headRect.top(), side, side);
    QString path = index.data(SmallMsgBox::HeadRole).toString();
    if (path.isEmpty() || !QFile::exists(path))
        path = defaultHeadFile();
    QPixmap head(path);
    if (head.isNull())
        return;
    if (!index.data(SmallMsgBox::GroupRole).toBool())
        head = CommonFun::toRoundPixmap(head, side);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(target, head.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void RequestListDelegate::paintTexts(QPainter *painter, const QRect &rowRect, const QModelIndex &index) const
{
    QFont font;
    font.setFamily(QObject::tr("microsoftyahei"));
    font.setPixelSize(dpiScaleInt(12));
    painter->setFont(font);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter;

    const QRect nameRect(rowRect.left() + m_nameRect.left(), rowRect.top(), dpiScaleInt(m_nameRect.width()),
                         rowRect.height());
    const QString name = QFontMetrics(font).elidedText(index.data(SmallMsgBox::NameRole).toString(),
                                                       Qt::ElideRight, nameRect.width());
    painter->drawText(nameRect, flags, name);

    const QRect countRect(rowRect.left() + dpiScaleInt(m_countRect.left()), rowRect.top(),
                          dpiScaleInt(m_countRect.width()), rowRect.height());
    painter->drawText(countRect, flags, index.data(SmallMsgBox::CountRole).toString());
}
