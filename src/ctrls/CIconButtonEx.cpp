/*
 * Wraps a flat push button that shows a glyph inside a rounded frame widget, and styles both by
 * style sheet: updateStyle builds rules for the stored type from the current skin and the stored
 * resting colour, while setChecked and the enable calls write their own sheets over it. Both
 * children filter their events through this object, so the push button never sees a press and
 * clicks arrive only as clicked(). Pointer crossings rerun updateStyle while m_enabled holds.
 */
#include "CIconButtonEx.h"

#include "CommonFun.h"
#include "DpiScale.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The glyph colour of setWhiteIcon buttons, and of a close button under the pointer.
const QString CIconButtonEx_white = QStringLiteral("#ffffff");
// Fixed colours that do not follow the skin: the frame of a white glyph
// under the pointer, and the filled frame of a checked button.
const QString CIconButtonEx_whiteIconFrame = QStringLiteral("#33af56");
const QString CIconButtonEx_checkedFrame = QStringLiteral("#fca498");

QString glyphRule(const QString &colour)
{
    return QStringLiteral("QPushButton{color: %1;background:transparent;}").arg(colour);
}

QString glyphHoverRule(const QString &colour)
{
    return QStringLiteral("QPushButton::hover{color: %1;background:transparent;}").arg(colour);
}

// Alpha 0 keeps the frame invisible at rest, so only the hover rule colours it; setChecked passes
// 255 for a solid fill.
QString frameRule(const QString &hexColour, int alpha)
{
    return QStringLiteral("QWidget{border-radius:2px;background-color:rgba(%1,%2);}")
        .arg(SysUIData::hexColorToRgbString(hexColour))
        .arg(alpha);
}

QString frameHoverRule(const QString &colour)
{
    return QStringLiteral("QWidget::hover{background-color: %1;}").arg(colour);
}

} // namespace

CIconButtonEx::CIconButtonEx(QWidget *parent)
    : QWidget(parent)
{
    buildForm();
    // The filters go in only after buildForm, which creates both children.
    m_button->installEventFilter(this);
    m_frame->installEventFilter(this);
    m_button->setEnabled(true);
    // The resting glyph colour is read from the skin only here and in updateIcon; the hover colour
    // is read again on each restyle.
    m_normalColour = CommonFun::getSysUIData().getIconColor();
}

void CIconButtonEx::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CIconButtonEx"));
    resize(92, 33);
    setMinimumSize(22, 22);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);

    m_frame = new QWidget(this);
    m_frame->setObjectName(QStringLiteral("widgetBG"));
    m_frame->setMinimumSize(22, 22);
    m_frame->setMouseTracking(true);
    outer->addWidget(m_frame);

    auto *inner = new QVBoxLayout(m_frame);
    inner->setObjectName(QStringLiteral("verticalLayout"));
    inner->setSpacing(0);
    inner->setContentsMargins(0, 0, 0, 0);

    m_button = new QPushButton(m_frame);
    m_button->setObjectName(QStringLiteral("pushButton"));
    // Expanding, with the inner layout's zero margins, makes the button cover the whole frame, so
    // its coordinates line up with the frame's rectangle in the event filter.
    m_button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_button->setMinimumSize(12, 12);
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setMouseTracking(true);
    m_button->setFlat(true);
    inner->addWidget(m_button);
}

void CIconButtonEx::setIconInfo(const QString &glyph, int pixelSize, int iconType)
{
    QFont font = CommonFun::getIconFont();
    font.setPixelSize(dpiScaleInt(pixelSize));
    m_button->setFont(font);
    m_button->setText(glyph);
    m_iconType = iconType;
    updateStyle(iconType);
}

void CIconButtonEx::updateIcon(const QString &colour)
{
    if (!colour.isEmpty())
        m_normalColour = colour;
    updateStyle(m_iconType);
}

void CIconButtonEx::updateStyle(int type)
{
    const SysUIData skin = CommonFun::getSysUIData();
    switch (type) {
    case 0:
    case 1:
        m_hoverColour = skin.getIconHoverColor();
        // A checked button gets only the hover colour and no hover rule, so the pointer changes
        // nothing.
        setButtonStyle(m_checked ? glyphRule(m_hoverColour)
                                 : glyphRule(m_normalColour) + glyphHoverRule(m_hoverColour));
        break;
    case 2:
    case 3:
        applyTitleButtonStyle(type, skin);
        break;
    case 4:
        setButtonStyle(glyphRule(m_normalColour));
        break;
    default:
        m_hoverColour = skin.getIconHoverColor();
        setButtonStyle(glyphRule(m_normalColour) + glyphHoverRule(m_hoverColour));
        break;
    }
}

void CIconButtonEx::applyTitleButtonStyle(int type, const SysUIData &skin)
{
    const QString closeColour = skin.getIconBtnUncheckedColor();
    // Frames rest transparent. Under the pointer, type 2 fills with the fixed frame colour when
    // the glyph is white and with the skin's label colour otherwise; type 3 fills with the
    // unchecked colour.
    if (type == 2 && m_whiteIcon) {
        setFrameStyle(frameRule(CIconButtonEx_whiteIconFrame, 0) + frameHoverRule(CIconButtonEx_whiteIconFrame));
    } else if (type == 2) {
        setFrameStyle(frameRule(closeColour, 0) + frameHoverRule(skin.getIconBtnLabelColor()));
    } else {
        setFrameStyle(frameRule(closeColour, 0) + frameHoverRule(closeColour));
    }
    // Returns before m_hoverColour is set, so that field keeps its previous value.
    if (m_whiteIcon) {
        setButtonStyle(glyphRule(CIconButtonEx_white) + glyphHoverRule(CIconButtonEx_white));
        return;
    }
    m_hoverColour = skin.getIconBtnColor();
    // A close button's glyph turns white on the red frame.
    const QString glyphUnderPointer = type == 3 ? CIconButtonEx_white : m_hoverColour;
    setButtonStyle(glyphRule(m_normalColour) + glyphHoverRule(glyphUnderPointer));
}

void CIconButtonEx::setEnabled(bool on)
{
    m_enabled = on;
    m_button->setEnabled(on);
    applyEnabledStyle(on);
}

void CIconButtonEx::setDisabled(bool off)
{
    m_button->setEnabled(!off);
    applyEnabledStyle(!off);
}

void CIconButtonEx::applyEnabledStyle(bool on)
{
    // The enabled branch reuses whatever hover colour the last updateStyle stored.
    if (on)
        setButtonStyle(glyphRule(m_normalColour) + glyphHoverRule(m_hoverColour));
    else
        setButtonStyle(glyphRule(CommonFun::getSysUIData().getIconBtnDisabledColor()));
}

void CIconButtonEx::setChecked(bool on)
{
    // A button that is not checkable keeps its sheets and m_checked untouched.
    if (!m_checkable)
        return;
    m_button->setChecked(on);
    m_checked = on;
    const SysUIData skin = CommonFun::getSysUIData();
    const QString hover = skin.getIconHoverColor();
    if (m_checkedBackground) {
        // Unchecking puts back a transparent frame with no hover rule, so a type 2 or 3 frame
        // stays unlit under the pointer until the next updateStyle.
        setFrameStyle(on ? frameRule(CIconButtonEx_checkedFrame, 255)
                         : frameRule(skin.getIconBtnUncheckedColor(), 0));
    }
    // Reads the hover colour straight from the skin rather than from m_hoverColour.
    setButtonStyle(on ? glyphRule(hover) : glyphRule(m_normalColour) + glyphHoverRule(hover));
}

void CIconButtonEx::updateCheckState()
{
    m_button->update();
    setChecked(m_checked);
}

void CIconButtonEx::setFlat(bool flat)
{
    m_button->setFlat(flat);
}

void CIconButtonEx::setIconSize(const QSize &size)
{
    m_button->setIconSize(size);
}

void CIconButtonEx::setAutoDefault(bool on)
{
    m_button->setAutoDefault(on);
}

void CIconButtonEx::setDefault(bool on)
{
    m_button->setDefault(on);
}

void CIconButtonEx::setTextFlat(const QString &text)
{
    m_button->setText(text);
    m_button->setFlat(true);
}

void CIconButtonEx::setButtonStyle(const QString &styleSheet)
{
    m_button->setStyleSheet(styleSheet);
}

void CIconButtonEx::setFrameStyle(const QString &styleSheet)
{
    m_frame->setStyleSheet(styleSheet);
}

bool CIconButtonEx::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_button && watched != m_frame)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    // Swallowing presses keeps the push button from ever arming, so its own clicked signal never
    // fires and it never draws a pressed state.
    case QEvent::MouseButtonPress:
    // The second press of a double click arrives as a double click; kept
    // from the inner button too, or it would stay pressed.
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Releases on a disabled button or from the right button are eaten with no signal; the
        // test uses the inner button's enabled state, which setDisabled also changes.
        if (!m_button->isEnabled() || mouse->button() == Qt::RightButton)
            return true;
        // pos() is in the watched child's coordinates; because the button fills the frame, one
        // rectangle test serves both. A release dragged outside falls through unreported.
        if (m_frame->rect().contains(mouse->pos())) {
            emit clicked();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void CIconButtonEx::enterEvent(QEvent *event)
{
    // Restyling on each crossing picks up skin changes, while a disabled button keeps its disabled
    // look.
    if (m_enabled)
        updateStyle(m_iconType);
    QWidget::enterEvent(event);
}

void CIconButtonEx::leaveEvent(QEvent *event)
{
    if (m_enabled)
        updateStyle(m_iconType);
    QWidget::leaveEvent(event);
}
