/*
 * Builds a field whose inner QLineEdit sits in a plain container, forwards the edit's text and
 * cursor signals, and hooks the cursor signal to the base class's budget check. Optional glyph
 * buttons go into a layout set on the edit itself, and the edit's right text margin is widened to
 * clear them. An event filter on the edit turns clicks, focus changes and hover into signals or a
 * restyle, and blocks a paste when the clipboard holds no text.
 */
#include "CLineEditEx.h"

#include "CIconButtonEx.h"
#include "CMenuEx.h"
#include "DpiScale.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

namespace {

// Icon-font code points, each made into a one-character string for setIconInfo.
const int CLineEditEx_deleteGlyph = 0xE62C;
const int CLineEditEx_hiddenGlyph = 0xF66F;
const int CLineEditEx_shownGlyph = 0xF671;

// The standard context menu has no icons: the plain menus' padding.
const int CLineEditEx_menuItemPadding = 15;

} // namespace

CLineEditEx::CLineEditEx(QWidget *parent)
    : CLineEditBase(parent)
{
    buildForm();
    // The right margin of 2 stands until placeInsideEdit widens it for the buttons.
    lineEdit()->setTextMargins(0, 1, 2, 1);
    lineEdit()->installEventFilter(this);
    lineEdit()->setMouseTracking(true);
    // Must run after buildForm, because applyInnerStyle styles the edit that createLineEdit made.
    updateStyle();
    connect(lineEdit(), &QLineEdit::textChanged, this, &CLineEditEx::textChanged);
    connect(lineEdit(), &QLineEdit::cursorPositionChanged, this, &CLineEditEx::cursorPositionChanged);
    // Connected after the forwarding, so outside listeners get each cursor move before the budget
    // check may cut the text.
    connect(lineEdit(), &QLineEdit::cursorPositionChanged, this, &CLineEditEx::slot_cursorchanged);
}

void CLineEditEx::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CLineEditEx"));
    resize(94, 30);
    QFont font = this->font();
    font.setFamily(QStringLiteral("微软雅黑"));
    setFont(font);
    setMouseTracking(true);

    m_outerLayout = new QHBoxLayout(this);
    m_outerLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_outerLayout->setSpacing(0);
    m_outerLayout->setContentsMargins(0, 0, 0, 0);

    m_lineEditWidget = new QWidget(this);
    m_lineEditWidget->setObjectName(QStringLiteral("lineEditWidget"));
    m_lineEditWidget->setMinimumSize(0, 0);
    m_lineEditWidget->setMouseTracking(true);
    m_outerLayout->addWidget(m_lineEditWidget);

    m_innerLayout = new QHBoxLayout(m_lineEditWidget);
    m_innerLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_innerLayout->setSpacing(0);
    m_innerLayout->setContentsMargins(0, 0, 0, 0);

    QLineEdit *edit = createLineEdit(m_lineEditWidget);
    edit->setMinimumSize(0, 0);
    // The edit's standard menu inherits this widget's sheet, which updateStyle fills with menu
    // rules.
    edit->setContextMenuPolicy(Qt::DefaultContextMenu);
    edit->setFrame(false);
    m_innerLayout->addWidget(edit);
}

void CLineEditEx::setFocus()
{
    lineEdit()->setFocus();
}

void CLineEditEx::updateStyle()
{
    applyInnerStyle();
    setStyleSheet(CMenuEx::frameRule() + CMenuEx::itemRule(CLineEditEx_menuItemPadding)
                  + CMenuEx::selectedItemRule() + CMenuEx::disabledItemRule());
}

CIconButtonEx *CLineEditEx::createGlyphButton(const QSize &size, int glyph, int pixelSize)
{
    auto *button = new CIconButtonEx(this);
    // Sized for the screen here, and perhaps after the window's scaling
    // pass: without a name, a later pass leaves it alone.
    button->setObjectName(QString());
    button->setMinimumSize(size);
    button->setMaximumSize(size);
    button->setCursor(Qt::ArrowCursor);
    // Type 0: the glyph takes the skin's hover colour under the pointer.
    button->setIconInfo(QString(QChar(glyph)), pixelSize, 0);
    return button;
}

void CLineEditEx::placeInsideEdit(const QList<QWidget *> &widgets)
{
    // The layout belongs to the edit, and the leading stretch pushes the widgets to its right end.
    auto *layout = new QHBoxLayout(lineEdit());
    layout->setContentsMargins(0, 0, 5, 0);
    layout->addStretch();
    int width = 0;
    for (QWidget *widget : widgets) {
        layout->addWidget(widget);
        width += widget->maximumWidth();
    }
    // The text margin is the sum of the maximum widths. Where scaling leaves sizes unchanged, a
    // 1-pixel separator and a 22-pixel delete button give 23; the layout's 5-pixel right margin is
    // not added.
    lineEdit()->setTextMargins(0, 1, width, 1);
}

void CLineEditEx::addDeleteBtn()
{
    // The edit takes one layout of buttons.
    if (m_deleteBtn || m_displayBtn)
        return;
    m_deleteBtn = createGlyphButton(dpiScaleSize(QSize(22, 22)), CLineEditEx_deleteGlyph, 8);
    const QSize separatorSize = dpiScaleSize(QSize(1, 18));
    m_separator = new QLabel(this);
    m_separator->setMinimumSize(separatorSize);
    m_separator->setMaximumSize(separatorSize);
    // The colour comes from the skin of the last applyInnerStyle and stays fixed once the
    // separator is created.
    m_separator->setStyleSheet(QStringLiteral("QLabel{background-color:%1;}").arg(skin().getEditBtnColor()));
    connect(m_deleteBtn, &CIconButtonEx::clicked, this, &CLineEditEx::signal_delete);
    placeInsideEdit({ m_separator, m_deleteBtn });
}

void CLineEditEx::addDisplayBtn()
{
    if (m_deleteBtn || m_displayBtn)
        return;
    // Starts with the hidden glyph but leaves the echo mode alone; setPasswordVisible changes
    // both.
    m_displayBtn = createGlyphButton(dpiScaleSize(QSize(30, 30)), CLineEditEx_hiddenGlyph, 16);
    connect(m_displayBtn, &CIconButtonEx::clicked, this, &CLineEditEx::signal_display);
    placeInsideEdit({ m_displayBtn });
}

void CLineEditEx::setDeleteBtnVisible(bool visible)
{
    if (m_deleteBtn)
        m_deleteBtn->setVisible(visible);
    if (m_separator)
        m_separator->setVisible(visible);
}

void CLineEditEx::setDisplayBtnVisible(bool visible)
{
    if (m_displayBtn)
        m_displayBtn->setVisible(visible);
}

void CLineEditEx::setPasswordVisible(bool shown)
{
    if (m_displayBtn)
        m_displayBtn->setIconInfo(QString(QChar(shown ? CLineEditEx_shownGlyph : CLineEditEx_hiddenGlyph)), 16, 0);
    lineEdit()->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
}

void CLineEditEx::slot_changeSearchBtnImg(const QString &strCurSearchStr)
{
    Q_UNUSED(strCurSearchStr);
}

bool CLineEditEx::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != lineEdit())
        return CLineEditBase::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        // Not consumed, so the edit still handles the release.
        emit signal_click();
        break;
    case QEvent::HoverEnter:
        updateStyle();
        break;
    case QEvent::FocusIn:
        // Focus brings listeners the current text again; an empty edit sends nothing.
        if (!lineEdit()->text().isEmpty())
            emit textChanged(lineEdit()->text());
        break;
    case QEvent::FocusOut:
        emit signal_foucsout();
        break;
    case QEvent::KeyPress:
        // Nothing to paste: an image alone must not reach the edit.
        if (static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste)
            && QApplication::clipboard()->text().isEmpty())
            return true;
        break;
    default:
        break;
    }
    // Every event except the blocked paste goes on to the edit.
    return false;
}
