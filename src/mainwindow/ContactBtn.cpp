/*
 * Shows one left-bar button as a QLabel whose content comes from a table indexed by the button's
 * type. updateIcon looks up the type's entry and either loads the current skin's picture through
 * member-function pointers or shows a glyph of the icon font. showEvent and the skin-change signal
 * both call updateIcon, so the setters take effect on the next show, on a skin change or on an
 * explicit call. A left release on the label, seen through the event filter, emits the type.
 */
#include "ContactBtn.h"

#include "CommonFun.h"
#include "DpiScale.h"
#include "MainSignalSender.h"
#include "SysUIData.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

#include <iterator>

namespace {

using SkinImage = QString (SysUIData::*)() const;

// What a type shows: the skin's pictures, or a glyph of the icon font when
// it has no pictures.
struct ContactBtnLook
{
    SkinImage image;
    SkinImage selectedImage;
    char16_t glyph;
    char16_t selectedGlyph;
};

// Indexed by type, 0 to 9. An entry with image pointers uses pictures and one without uses its two
// glyph code points; the second of each pair is for the selected state.
const ContactBtnLook contactBtnLooks[] = {
    {&SysUIData::getMessageIcon, &SysUIData::getMessageHoverIcon, 0, 0},
    {&SysUIData::getContactIcon, &SysUIData::getContactHoverIcon, 0, 0},
    {&SysUIData::getAppManageIcon, &SysUIData::getAppManageHoverIcon, 0, 0},
    {&SysUIData::getDynamicIcon, &SysUIData::getDynamicHoverIcon, 0, 0},
    {nullptr, nullptr, 0xE685, 0xF685},
    {&SysUIData::getAppManageIcon, &SysUIData::getAppManageHoverIcon, 0, 0},
    {nullptr, nullptr, 0xE605, 0xF605},
    {nullptr, nullptr, 0xE615, 0xF615},
    {nullptr, nullptr, 0xE733, 0xF733},
    {nullptr, nullptr, 0xE677, 0xF677},
};

const int contactBtnGlyphPixels = 16;
const int contactBtnImagePixels = 32;

} // namespace

ContactBtn::ContactBtn(QWidget *parent)
    : QWidget(parent)
{
    setupForm();
    m_styleTemplate = QStringLiteral("QLabel#iconLabel{background:transparent;color:%1;font-size:%2px;}");
    setMouseTracking(true);
    m_iconLabel->installEventFilter(this);
    connect(MainSignalSender::instance(), &MainSignalSender::signal_skinChange, this, &ContactBtn::slot_skinChange);
}

void ContactBtn::setupForm()
{
    setObjectName(QStringLiteral("ContactBtn"));
    resize(94, 32);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMouseTracking(true);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_iconLabel = new QLabel(this);
    m_iconLabel->setObjectName(QStringLiteral("iconLabel"));
    m_iconLabel->setCursor(Qt::PointingHandCursor);
    m_iconLabel->setMouseTracking(true);
    m_iconLabel->setFocusPolicy(Qt::NoFocus);
    m_iconLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_iconLabel);
}

void ContactBtn::setIconType(int iconType)
{
    m_iconType = iconType;
}

void ContactBtn::setSelected(bool selected)
{
    m_selected = selected;
}

void ContactBtn::updateIcon()
{
    // The icon font is set before the range check, so even a type outside the table leaves the
    // label in that font.
    const QFont iconFont = CommonFun::getIconFont();
    setFont(iconFont);
    m_iconLabel->setFont(iconFont);
    const SysUIData skin = CommonFun::getSysUIData();
    if (m_iconType < 0 || m_iconType >= int(std::size(contactBtnLooks)))
        return;
    const ContactBtnLook &look = contactBtnLooks[m_iconType];
    if (look.image) {
        // Calls the chosen SysUIData getter on the skin copy; a selected button takes the second
        // picture.
        const QString path = (skin.*(m_selected ? look.selectedImage : look.image))();
        // Pictures are scaled into a 32-pixel square passed through dpiScaleSize, keeping their
        // aspect ratio.
        const QSize size = dpiScaleSize(QSize(contactBtnImagePixels, contactBtnImagePixels));
        m_iconLabel->setPixmap(QPixmap(path).scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        return;
    }
    m_iconLabel->setText(QString(QChar(m_selected ? look.selectedGlyph : look.glyph)));
    // Fills the template with white and 16 pixels, then passes the sheet through
    // dpiScaleStyleSheet.
    m_iconLabel->setStyleSheet(dpiScaleStyleSheet(
        m_styleTemplate.arg(QStringLiteral("#ffffff")).arg(contactBtnGlyphPixels)));
}

void ContactBtn::slot_skinChange(const SysUIData &)
{
    // The skin passed in is not used; updateIcon reads the current one through CommonFun.
    updateIcon();
}

bool ContactBtn::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_iconLabel && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        emit sign_btnClicked(m_iconType);
    // The event is not consumed, so the release still reaches the label's normal handling after
    // the signal.
    return QWidget::eventFilter(watched, event);
}

void ContactBtn::showEvent(QShowEvent *event)
{
    updateIcon();
    QWidget::showEvent(event);
}
