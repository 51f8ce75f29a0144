/*
 * Wraps a flat QPushButton in a margin-free layout and drives its look and its clicks from
 * outside, through an event filter on it. Each look is one style sheet built from m_styleTemplate
 * with a text colour, plus the icon redrawn from m_glyph in a glyph colour, and applyLook is the
 * one place both are set. Pointer crossings switch between the checked and resting looks. Presses
 * start a 300 ms timer, and slot_click turns its timeout into clicked().
 */
#include "CPushButtonIconEx.h"

#include "CommonFun.h"
#include "DpiScale.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace {

const int CPushButtonIconEx_glyphPixelSize = 14;
const int CPushButtonIconEx_debounceMs = 300;
const QString CPushButtonIconEx_plainTemplate = QStringLiteral("border-radius:2px;color:%1;text-align:left;");
const QString CPushButtonIconEx_framedTemplate =
    QStringLiteral("color:%1;border:1px solid #e1e2e1;background-color:#ffffff;text-align:left;");
// The glyph's colour right after setIconAndText, whatever the skin.
const QString CPushButtonIconEx_fixedGlyphColour = QStringLiteral("#7c7c7c");

} // namespace

CPushButtonIconEx::CPushButtonIconEx(QWidget *parent)
    : QWidget(parent)
{
    // buildForm must come first: every following step uses m_button, which it creates.
    buildForm();
    m_button->installEventFilter(this);
    m_button->setIconSize(iconSize());
    m_button->setEnabled(true);
    QFont font = m_button->font();
    font.setFamily(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(dpiScaleInt(12));
    m_button->setFont(font);
    m_styleTemplate = CPushButtonIconEx_plainTemplate;
    // At construction the template is the plain one and the button is unchecked, so this applies
    // the resting look of colour mode 0.
    updateCheckedStyle(m_button->isChecked());
}

void CPushButtonIconEx::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CPushButtonIconEx"));
    resize(267, 61);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("pushButton"));
    m_button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_button->setFlat(true);
    layout->addWidget(m_button);
}

QSize CPushButtonIconEx::iconSize()
{
    return dpiScaleSize(QSize(20, 20));
}

void CPushButtonIconEx::applyLook(const QString &textColour, const QString &glyphColour)
{
    // The template's single %1 takes the text colour.
    m_button->setStyleSheet(m_styleTemplate.arg(textColour));
    m_button->setIcon(CommonFun::getIconFontPixmap(m_glyph, QColor(glyphColour), iconSize(),
                                                   CPushButtonIconEx_glyphPixelSize));
}

void CPushButtonIconEx::applyRestingLook()
{
    const SysUIData skin = CommonFun::getSysUIData();
    // Colour modes outside 0, 1 and 2 apply nothing, keeping whatever look was last set.
    if (m_colourMode == 0 || m_colourMode == 2)
        applyLook(skin.getBtnTextColor(), skin.getIconColor());
    else if (m_colourMode == 1)
        applyLook(skin.getBtnBgColor(), skin.getBtnBgColor());
}

void CPushButtonIconEx::setIconAndText(const QString &glyph, const QString &text, int type)
{
    m_glyph = glyph;
    // Unlike applyLook this draws the glyph in the fixed grey, which stays until the next look is
    // applied, for example on the next pointer crossing.
    m_button->setIcon(CommonFun::getIconFontPixmap(glyph, QColor(CPushButtonIconEx_fixedGlyphColour), iconSize(),
                                                   CPushButtonIconEx_glyphPixelSize));
    m_button->setText(text);
    // Only type 1 switches the template and restyles; other types keep the current template and
    // sheet.
    if (type == 1) {
        m_styleTemplate = CPushButtonIconEx_framedTemplate;
        updateCheckedStyle(m_button->isChecked());
    }
}

void CPushButtonIconEx::updateCheckedStyle(bool on)
{
    const SysUIData skin = CommonFun::getSysUIData();
    if (on)
        applyLook(skin.getIconHoverColor(), skin.getIconHoverColor());
    else
        applyLook(skin.getBtnTextColor(), skin.getIconColor());
}

void CPushButtonIconEx::setChecked(bool on)
{
    m_button->setChecked(on);
    // QAbstractButton ignores setChecked on a button that is not checkable, so only a checkable
    // one gets the new look.
    if (m_button->isCheckable())
        updateCheckedStyle(on);
}

void CPushButtonIconEx::setSelected(bool on)
{
    // The event filter and handlePress check m_enabled, not the inner button's enabled state.
    m_enabled = on;
    m_button->setEnabled(on);
    if (on) {
        applyRestingLook();
    } else if (m_colourMode == 0 || m_colourMode == 2) {
        const SysUIData skin = CommonFun::getSysUIData();
        applyLook(skin.getBtnDisabledTextColor(), skin.getIconBtnDisabledColor());
    }
}

void CPushButtonIconEx::setColorMode(int mode)
{
    m_colourMode = mode;
    applyRestingLook();
}

void CPushButtonIconEx::setText(const QString &text)
{
    m_button->setText(text);
}

QString CPushButtonIconEx::text() const
{
    return m_button->text();
}

void CPushButtonIconEx::setFlat(bool flat)
{
    m_button->setFlat(flat);
}

void CPushButtonIconEx::setCheckable(bool on)
{
    m_button->setCheckable(on);
}

bool CPushButtonIconEx::isCheckable() const
{
    return m_button->isCheckable();
}

bool CPushButtonIconEx::isChecked() const
{
    return m_button->isChecked();
}

void CPushButtonIconEx::setAutoDefault(bool on)
{
    m_button->setAutoDefault(on);
}

void CPushButtonIconEx::setDefault(bool on)
{
    m_button->setDefault(on);
}

void CPushButtonIconEx::emitClicked()
{
    emit clicked();
}

void CPushButtonIconEx::slot_click()
{
    // The timer repeats unless it is stopped; stopping it here makes each started debounce give
    // exactly one clicked().
    m_debounceTimer->stop();
    emit clicked();
}

bool CPushButtonIconEx::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_button)
        return QWidget::eventFilter(watched, event);
    // Worked out before the switch: a checked or unselected button lets crossings pass through
    // unchanged, so its look stays as it is.
    const bool restyles = m_enabled && !m_button->isChecked();
    switch (event->type()) {
    case QEvent::Enter:
        if (!restyles)
            break;
        // The look under the pointer is the checked one.
        updateCheckedStyle(true);
        // Consumed, so the inner button never sees the crossing.
        return true;
    case QEvent::Leave:
        if (!restyles)
            break;
        applyRestingLook();
        return true;
    case QEvent::MouseButtonPress:
    // The second press of a double click arrives as a double click: it is
    // debounced like any press, or it would reach the inner button.
    case QEvent::MouseButtonDblClick:
        // When handlePress returns true the press is swallowed, so the inner button never enters
        // its pressed state.
        return handlePress(event);
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool CPushButtonIconEx::handlePress(QEvent *event)
{
    const auto *mouse = static_cast<QMouseEvent *>(event);
    // Presses on an unselected button, right presses and presses outside the inner button's
    // rectangle pass on untouched.
    if (!m_enabled || mouse->button() == Qt::RightButton || !m_button->rect().contains(mouse->pos()))
        return false;
    // The timer is made on the first accepted press and is owned by this widget.
    if (!m_debounceTimer) {
        m_debounceTimer = new QTimer(this);
        connect(m_debounceTimer, &QTimer::timeout, this, &CPushButtonIconEx::slot_click);
    }
    // A press while the timer runs is swallowed without restarting it, so clicked() still comes
    // 300 ms after the first press.
    if (!m_debounceTimer->isActive())
        m_debounceTimer->start(CPushButtonIconEx_debounceMs);
    return true;
}
