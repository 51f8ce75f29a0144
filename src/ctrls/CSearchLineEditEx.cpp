/*
 * Builds a line edit through CLineEditBase, lays a glyph label over its right end and watches both
 * through one event filter. The edit's textChanged feeds slot_TextChanged, which passes the text
 * on unless clearSilently is running, and after initUi it also feeds slot_changeSearchBtnImg,
 * which swaps the glyph. Focus into a box that holds text reports the text again and selects it
 * through a queued signal, and a left release on the glyph empties a box that holds text.
 */
#include "CSearchLineEditEx.h"

#include "CommonFun.h"
#include "DpiScale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {

const int CSearchLineEditEx_searchGlyph = 0xE629;
const int CSearchLineEditEx_clearGlyph = 0xE62C;

} // namespace

CSearchLineEditEx::CSearchLineEditEx(QWidget *parent)
    : CLineEditBase(parent)
{
    buildForm();
    // Before the search label exists: its size is scaled where it is made.
    dpiScaleWidget(this);
    // The edit's textChanged goes through slot_TextChanged rather than straight out, so the empty
    // text can be dropped during clearSilently.
    connect(lineEdit(), &QLineEdit::textChanged, this, &CSearchLineEditEx::slot_TextChanged);
    connect(lineEdit(), &QLineEdit::cursorPositionChanged, this, &CSearchLineEditEx::cursorPositionChanged);
    connect(lineEdit(), &QLineEdit::cursorPositionChanged, this, &CSearchLineEditEx::slot_cursorchanged);
    // Queued: it must come after the edit's own focus and mouse handling,
    // which would undo the selection.
    connect(this, &CSearchLineEditEx::signal_setSelectAll, this, &CSearchLineEditEx::slot_setSelectAll,
            Qt::QueuedConnection);
    updateStyle();
    // The label is made after the style is applied and stays hidden until initUi shows it.
    createSearchLabel();
    lineEdit()->installEventFilter(this);
    lineEdit()->setMouseTracking(true);
    m_searchBtn->hide();
}

void CSearchLineEditEx::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CSearchLineEditEx"));
    resize(164, 38);
    m_layout = new QHBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("horizontalLayout"));
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(createLineEdit(this));
}

void CSearchLineEditEx::createSearchLabel()
{
    const QSize size = dpiScaleSize(QSize(16, 16));
    // A child of the line edit, so it sits inside the edit's frame.
    m_searchBtn = new QLabel(lineEdit());
    m_searchBtn->setFixedSize(size);
    m_searchBtn->setFocusPolicy(Qt::NoFocus);
    QFont font = CommonFun::getIconFont();
    font.setPixelSize(dpiScaleInt(12));
    m_searchBtn->setFont(font);
    m_searchBtn->setStyleSheet(QStringLiteral("color:%1;").arg(skin().getIconColor()));
    auto *layout = new QHBoxLayout(lineEdit());
    layout->setContentsMargins(0, 0, 5, 0);
    // The stretch pushes the label to the right end, 5 pixels from the edge.
    layout->addStretch();
    layout->addWidget(m_searchBtn);
    // The right text margin equals the label's width, so typed text does not run under the glyph.
    lineEdit()->setTextMargins(0, 1, size.width(), 1);
}

void CSearchLineEditEx::updateStyle()
{
    applyInnerStyle();
}

void CSearchLineEditEx::initUi()
{
    // UniqueConnection keeps a second initUi, for example one through setSearchMode(1), from
    // connecting the slot twice and updating the glyph twice per change.
    connect(lineEdit(), &QLineEdit::textChanged, this, &CSearchLineEditEx::slot_changeSearchBtnImg,
            Qt::UniqueConnection);
    // The filter catches left releases on the label, which clear the box.
    m_searchBtn->installEventFilter(this);
    m_searchBtn->setCursor(Qt::ArrowCursor);
    if (m_showSearchIcon)
        showGlyph(CSearchLineEditEx_searchGlyph, 12);
    else
        m_searchBtn->clear();
    m_searchBtn->show();
}

void CSearchLineEditEx::setSearchMode(int mode)
{
    if (mode == 1)
        initUi();
}

void CSearchLineEditEx::clearSilently()
{
    // The flag is false only while clear() runs, so slot_TextChanged drops the empty text; the
    // glyph still switches, because slot_changeSearchBtnImg is connected to the edit directly.
    m_emitEmptyText = false;
    lineEdit()->clear();
    lineEdit()->clearFocus();
    m_emitEmptyText = true;
}

void CSearchLineEditEx::setShowSearchIcon(bool show)
{
    m_showSearchIcon = show;
}

void CSearchLineEditEx::showGlyph(int glyph, int pixelSize)
{
    QFont font = CommonFun::getIconFont();
    // Each glyph has its own pixel size, 10 for the clear glyph and 12 for the search glyph, so
    // the font is set anew on every switch.
    font.setPixelSize(dpiScaleInt(pixelSize));
    m_searchBtn->setFont(font);
    m_searchBtn->setText(QString(QChar(glyph)));
}

void CSearchLineEditEx::slot_changeSearchBtnImg(const QString &strCurSearchStr)
{
    if (!strCurSearchStr.isEmpty())
        showGlyph(CSearchLineEditEx_clearGlyph, 10);
    else if (m_showSearchIcon)
        showGlyph(CSearchLineEditEx_searchGlyph, 12);
    else
        m_searchBtn->clear();
}

void CSearchLineEditEx::slot_setSelectAll()
{
    if (lineEdit()->hasSelectedText())
        lineEdit()->deselect();
    else
        lineEdit()->selectAll();
}

void CSearchLineEditEx::slot_TextChanged(const QString &text)
{
    if (text.isEmpty() && !m_emitEmptyText)
        return;
    emit textChanged(text);
}

bool CSearchLineEditEx::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_searchBtn && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && !lineEdit()->text().isEmpty()) {
        // Clearing fires textChanged, which puts back the search glyph or an empty label and
        // reports the empty text.
        lineEdit()->clear();
    } else if (watched == lineEdit()) {
        if (event->type() == QEvent::FocusIn && !lineEdit()->text().isEmpty()) {
            // The text is reported again on focus, so listeners can redo their search for what is
            // already typed.
            emit textChanged(lineEdit()->text());
            emit signal_setSelectAll();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            emit signal_click();
        }
        if (event->type() == QEvent::HoverEnter)
            updateStyle();
    }
    // The filter only observes; every event goes on to the base class.
    return CLineEditBase::eventFilter(watched, event);
}
