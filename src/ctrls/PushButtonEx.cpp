/*
 * Builds a push button inside a frame with one-pixel margins and styles both from SysUIData
 * colours. Each look is a table of SysUIData getter pointers: a text and face pair for each state,
 * plus a frame colour. initStyleSheets turns both tables into style-sheet strings from one skin
 * snapshot, and setBtnType applies the pair chosen by m_btnType. setEnabled and the pointer
 * crossings then swap sheets on the button. The state shared between calls is m_btnType and the
 * two cached looks.
 */
#include "PushButtonEx.h"

#include "CommonFun.h"
#include "DpiScale.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using PushButtonEx_Getter = QString (SysUIData::*)() const;

// Text and face colour of one state.
struct PushButtonEx_StateColours
{
    PushButtonEx_Getter text;
    PushButtonEx_Getter face;
};

struct PushButtonEx_Colours
{
    PushButtonEx_StateColours normal;
    PushButtonEx_StateColours hover;
    PushButtonEx_StateColours checked;
    PushButtonEx_StateColours disabled;
    PushButtonEx_Getter frame;
};

// In the secondary look, hover and checked share the theme face colour and the hover text colour.
const PushButtonEx_Colours PushButtonEx_secondary = {
    { &SysUIData::getBtnTextColor, &SysUIData::getBtnBgColor },
    { &SysUIData::getBtnHoverTextColor, &SysUIData::getSkinThemeColor },
    { &SysUIData::getBtnHoverTextColor, &SysUIData::getSkinThemeColor },
    { &SysUIData::getBtnDisabledTextColor, &SysUIData::getBtnDisabledBgColor },
    &SysUIData::getBtnBorderColor,
};

// The primary look keeps the same text colour in every state; only the face colour changes.
const PushButtonEx_Colours PushButtonEx_primary = {
    { &SysUIData::getSecondBtnTextColor, &SysUIData::getSecondBtnBgColor },
    { &SysUIData::getSecondBtnTextColor, &SysUIData::getSecondBtnHoverBgColor },
    { &SysUIData::getSecondBtnTextColor, &SysUIData::getSecondBtnHoverBgColor },
    { &SysUIData::getSecondBtnTextColor, &SysUIData::getSecondBtnDisabledBgColor },
    &SysUIData::getBtnBorderColor,
};

QString PushButtonEx_sheet(const char *selector, const SysUIData &skin, const PushButtonEx_StateColours &colours)
{
    // The selector is appended right after the object name. For example, "::hover" gives
    // "QPushButton#btnEx::hover{color:...;background-color:...;border-style:none;}", and an empty
    // selector styles the normal state.
    return QStringLiteral("QPushButton#btnEx%1{color:%2;background-color:%3;border-style:none;}")
        .arg(QLatin1String(selector), (skin.*colours.text)(), (skin.*colours.face)());
}

} // namespace

PushButtonEx::PushButtonEx(QWidget *parent)
    : QWidget(parent)
{
    buildForm();
    connect(m_button, &QPushButton::clicked, this, &PushButtonEx::slot_btnClicked);
    m_button->setEnabled(true);
    QFont font = m_button->font();
    font.setFamily(QStringLiteral("微软雅黑"));
    font.setPixelSize(dpiScaleInt(12));
    m_button->setFont(font);
    initStyleSheets();
    // Type 1 is applied only after initStyleSheets, because setBtnType reads the cached looks.
    setBtnType(1);
}

void PushButtonEx::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PushButtonEx"));
    resize(159, 130);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_3"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);

    m_frame = new QWidget(this);
    m_frame->setObjectName(QStringLiteral("widgetBG"));
    outer->addWidget(m_frame);

    auto *inner = new QHBoxLayout(m_frame);
    inner->setObjectName(QStringLiteral("horizontalLayout"));
    inner->setSpacing(0);
    // The one-pixel margins leave room for the frame's one-pixel border around the button.
    inner->setContentsMargins(1, 1, 1, 1);

    m_button = new QPushButton(m_frame);
    m_button->setObjectName(QStringLiteral("btnEx"));
    m_button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_button->setFlat(false);
    inner->addWidget(m_button);
}

void PushButtonEx::initStyleSheets()
{
    // Both looks are built from this one copy, so they always come from the same skin.
    const SysUIData skin = CommonFun::getSysUIData();
    const auto build = [&skin](const PushButtonEx_Colours &colours) {
        Look look;
        look.normal = PushButtonEx_sheet("", skin, colours.normal);
        look.hover = PushButtonEx_sheet("::hover", skin, colours.hover);
        look.checked = PushButtonEx_sheet(":checked", skin, colours.checked);
        look.disabled = PushButtonEx_sheet("::disabled", skin, colours.disabled);
        look.frame = QStringLiteral("QWidget#widgetBG{border:1px solid %1;border-radius:2px;"
                                    "background-color:transparent;}")
                         .arg((skin.*colours.frame)());
        return look;
    };
    m_secondaryLook = build(PushButtonEx_secondary);
    m_primaryLook = build(PushButtonEx_primary);
}

const PushButtonEx::Look &PushButtonEx::currentLook() const
{
    // Only type 0 selects the primary look; every other value gets the secondary one.
    return m_btnType == 0 ? m_primaryLook : m_secondaryLook;
}

void PushButtonEx::setBtnType(int type)
{
    m_btnType = type;
    const Look &look = currentLook();
    m_frame->setStyleSheet(look.frame);
    // The four state sheets are joined into one sheet, and Qt applies the part that matches the
    // button's state.
    m_button->setStyleSheet(look.normal + look.hover + look.checked + look.disabled);
}

void PushButtonEx::refreshStyle()
{
    initStyleSheets();
    setBtnType(m_btnType);
    // Painted at once rather than at the next pass of the event loop.
    m_button->repaint();
}

void PushButtonEx::setEnabled(bool on)
{
    m_button->setEnabled(on);
    const Look &look = currentLook();
    // Enabled gets the normal and hover sheets, disabled gets only the disabled sheet; the checked
    // sheet is left out until the next refreshStyle.
    m_button->setStyleSheet(on ? look.normal + look.hover : look.disabled);
}

bool PushButtonEx::isEnabled() const
{
    return m_button->isEnabled();
}

void PushButtonEx::setText(const QString &text)
{
    m_button->setText(text);
}

QString PushButtonEx::text() const
{
    return m_button->text();
}

void PushButtonEx::setFontPixelSize(int pixelSize)
{
    QFont font = m_button->font();
    font.setPixelSize(dpiScaleInt(pixelSize));
    m_button->setFont(font);
}

void PushButtonEx::setFlat(bool flat)
{
    m_button->setFlat(flat);
}

void PushButtonEx::setAutoDefault(bool on)
{
    m_button->setAutoDefault(on);
}

void PushButtonEx::setDefault(bool on)
{
    m_button->setDefault(on);
}

void PushButtonEx::setCheckable(bool on)
{
    m_button->setCheckable(on);
}

void PushButtonEx::setChecked(bool on)
{
    m_button->setChecked(on);
}

bool PushButtonEx::isChecked() const
{
    return m_button->isChecked();
}

void PushButtonEx::slot_btnClicked()
{
    emit clicked();
}

// A crossing brings a skin change in, and puts back the sheets that
// setEnabled narrowed.
void PushButtonEx::enterEvent(QEvent *event)
{
    refreshStyle();
    QWidget::enterEvent(event);
}

void PushButtonEx::leaveEvent(QEvent *event)
{
    refreshStyle();
    QWidget::leaveEvent(event);
}
