/*
 * Builds the tip box in two steps: the form creates and lays out the widgets with empty texts,
 * then the constructor sets the title, icon and close glyph and makes the window frameless,
 * application-modal, translucent and deleted on close. setTipType then fills the tip label with
 * one of three translated messages, chosen by index.
 */
#include "UserTipWidget.h"

#include "CBaseFormEx.h"
#include "CDialogParts.h"
#include "CIconButtonEx.h"
#include "CWindowDragger.h"
#include "DpiScale.h"
#include "ProgramConstants.h"
#include "PushButtonEx.h"

#include <QIcon>
#include <QLabel>

namespace {

// The order must match TipType, because setTipType indexes this array with the type: 0 is the
// network message, 1 the taken name, 2 the taken short name. QT_TRANSLATE_NOOP only marks the
// keys; they are translated when used.
const char *const UserTipWidget_tips[] = {
    QT_TRANSLATE_NOOP("QObject", "currentNetCannotUsed"),
    QT_TRANSLATE_NOOP("QObject", "enterpriseNameHasRegistered"),
    QT_TRANSLATE_NOOP("QObject", "enterpriseForShortHasRegistered"),
};

} // namespace

UserTipWidget::UserTipWidget(QWidget *parent)
    : QWidget(parent)
{
    m_ui.setupUi(this);
    setWindowTitle(QObject::tr("plimsaTip"));
    // setupUi has already run retranslateUi, which cleared the title label, so the title text has
    // to be set after it.
    m_ui.lblTitle->setText(QObject::tr("plimsaTip"));
    setWindowIcon(QIcon(CDialogParts::windowIconFile()));
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    // The frame paints its own rounded body and shadow.
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    m_ui.backWidget->setTitleHeight(105);
    m_ui.btnClose->setIconInfo(QString(QChar(0xE62C)), 12, 3);
    m_ui.lblTitle->setStyleSheet(
        QStringLiteral("QLabel#lblTitle{font-size: 14px;font-family:'微软雅黑';color:%1;}").arg(COLOR_333333));
    connect(m_ui.btnAffirm, &PushButtonEx::clicked, this, &UserTipWidget::slot_btnAffirmClicked);
    connect(m_ui.btnClose, &CIconButtonEx::clicked, this, &UserTipWidget::slot_btnCloseClicked);
    // The lambda reads the box's width and the frame's height at each call, so the drag region
    // follows later resizes.
    new CWindowDragger(this, [this] { return QRect(0, 0, width(), m_ui.backWidget->height()); });
    dpiScaleWidget(this);
}

void UserTipWidget::setTipType(int type)
{
    // Guards the array index: -1 or 3 return at once and leave both texts as they were.
    if (type < NetworkUnusable || type > ShortNameRegistered)
        return;
    // Translated in the "QObject" context, the same context the keys were marked in.
    m_ui.lblTip->setText(QObject::tr(UserTipWidget_tips[type]));
    m_ui.btnAffirm->setText(QObject::tr("sure"));
}

void UserTipWidget::slot_btnAffirmClicked()
{
    close();
}

void UserTipWidget::slot_btnCloseClicked()
{
}
