/*
 * Builds and drives the corner notice about the account's mobile sign-in or sign-out. A single
 * frameless tool window is kept in a file-scope pointer: instance() creates it on first use, and
 * WA_DeleteOnClose makes every close delete it, after which the destructor clears the pointer so
 * the next instance() builds a fresh one. setLoginInfo writes the status word; showBox places the
 * window, shows it, reloads the user's picture, name and code, and arms a timer whose timeout
 * closes it. A language change reruns both text passes: the built-in texts first, then the
 * translated keys, with each label fitted to its text.
 */
#include "AndroidMsg.h"

#include "CBaseFormEx.h"
#include "CDialogParts.h"
#include "CIconButtonEx.h"
#include "CLogManger.h"
#include "CToastCorner.h"
#include "CWindowDragger.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "FriendData.h"
#include "MainEventProcess.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTextDocument>
#include <QTimer>

namespace {

const QSize AndroidMsg_size(280, 178);
const int AndroidMsg_headDiameter = 50;
const int AndroidMsg_tipWrapLength = 40;
// Six Chinese characters or twelve narrow ones.
const int AndroidMsg_nameWidth = 12;
const int AndroidMsg_closeGlyph = 0xE62C;
const QString AndroidMsg_boldStyle = QStringLiteral("font: 75 12px \"微软雅黑\";");
const QString AndroidMsg_titleStyle = QStringLiteral("font: 75 14px \"微软雅黑\";");
const QString AndroidMsg_defaultHead = QStringLiteral("Resources/images/FriendDetail/defaultHead.png");

// The one notice alive, or null; only instance() sets it and only that notice's destructor clears
// it.
AndroidMsg *AndroidMsg_current = nullptr;

QLabel *AndroidMsg_label(QWidget *parent, const char *name, const QString &style, QBoxLayout *layout)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setStyleSheet(style);
    layout->addWidget(label);
    return label;
}

// True for the CJK unified ideographs U+4E00 to U+9FA5; getElidedText counts these as two units
// and every other character as one.
bool AndroidMsg_isWide(QChar c)
{
    return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5;
}

void AndroidMsg_fitWidth(QLabel *label)
{
    // Fixes the label to its text's advance in the current font plus dpiScaleInt(10), so it must
    // run after the text is set; a new text needs a new fit.
    label->setFixedWidth(label->fontMetrics().horizontalAdvance(label->text()) + dpiScaleInt(10));
}

} // namespace

AndroidMsg *AndroidMsg::instance()
{
    if (!AndroidMsg_current)
        AndroidMsg_current = new AndroidMsg;
    return AndroidMsg_current;
}

AndroidMsg *AndroidMsg::existing()
{
    return AndroidMsg_current;
}

AndroidMsg::AndroidMsg(QWidget *parent)
    : QWidget(parent)
{
    setupForm();
    retranslateForm();
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    m_timer = new QTimer(this);
    // The timer runs only once showBox starts it; its timeout and the close button both end in
    // slot_close.
    connect(m_timer, &QTimer::timeout, this, &AndroidMsg::slot_close);
    connect(m_closeBtn, &CIconButtonEx::clicked, this, &AndroidMsg::slot_close);
    new CWindowDragger(this);
    m_frame->setOpaqueMode(true);
    // 178 minus 50 gives the frame a title height of 128.
    m_frame->setTitleHeight(AndroidMsg_size.height() - 50);
    dpiScaleWidget(this);
}

AndroidMsg::~AndroidMsg()
{
    // Only the notice recorded as current clears the record; after that instance() builds a new
    // one.
    if (AndroidMsg_current == this)
        AndroidMsg_current = nullptr;
}

void AndroidMsg::setupForm()
{
    setObjectName(QStringLiteral("AndroidMsg"));
    resize(AndroidMsg_size);
    setMinimumSize(AndroidMsg_size);
    setMaximumSize(AndroidMsg_size);
    auto *outer = CDialogParts::vbox(this, "verticalLayout_2", 0, QMargins());
    m_frame = new CBaseFormEx(this);
    m_frame->setObjectName(QStringLiteral("widget"));
    outer->addWidget(m_frame);
    auto *bands = CDialogParts::vbox(m_frame, "verticalLayout", 0, QMargins(4, 4, 4, 4));
    bands->addWidget(setupTitle(m_frame));
    bands->addWidget(setupMiddle(m_frame));
    bands->addWidget(setupBottom(m_frame));
}

QWidget *AndroidMsg::setupTitle(QWidget *parent)
{
    auto *title = new QWidget(parent);
    title->setObjectName(QStringLiteral("titlewidget"));
    title->setFixedHeight(40);
    auto *outer = CDialogParts::hbox(title, "horizontalLayout_2", 0, QMargins(5, 5, 5, 0));
    auto *row = CDialogParts::nestedHBox(outer, "horizontalLayout", 0, QMargins());
    m_titleLabel = AndroidMsg_label(title, "label3", AndroidMsg_titleStyle, row);
    m_titleInfoLabel = AndroidMsg_label(title, "titleInfoLabel", AndroidMsg_titleStyle, row);
    m_titleInfoLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addItem(CDialogParts::hSpacer(40, 20));
    auto *closeColumn = CDialogParts::nestedVBox(row, "verticalLayout_3", 0, QMargins());
    auto *closeRow = CDialogParts::nestedHBox(closeColumn, "horizontalLayout_3", 0, QMargins());
    m_closeBtn = CDialogParts::titleButton(title, "btnClose", AndroidMsg_closeGlyph, 3);
    closeRow->addWidget(m_closeBtn);
    closeColumn->addItem(CDialogParts::vSpacer(20, 40));
    return title;
}

QWidget *AndroidMsg::setupMiddle(QWidget *parent)
{
    auto *middle = new QWidget(parent);
    middle->setObjectName(QStringLiteral("midwidget"));
    middle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *outer = CDialogParts::hbox(middle, "horizontalLayout_7", 0, QMargins(5, 0, 5, 0));
    auto *row = CDialogParts::nestedHBox(outer, "horizontalLayout_6", 6, QMargins());
    m_headLabel = AndroidMsg_label(middle, "headLabel", QString(), row);
    m_headLabel->setFixedSize(AndroidMsg_headDiameter, AndroidMsg_headDiameter);
    auto *lines = CDialogParts::nestedVBox(row, "verticalLayout_4", 6, QMargins());
    lines->addItem(CDialogParts::vSpacer(20, 40));
    m_nameLabel = AndroidMsg_label(middle, "nameLabel", AndroidMsg_boldStyle, lines);
    // The name and code are the user's own, shown as they are.
    m_nameLabel->setTextFormat(Qt::PlainText);
    auto *statusRow = CDialogParts::nestedHBox(lines, "horizontalLayout_8", 0, QMargins());
    m_mobileLabel = AndroidMsg_label(middle, "label_4", QStringLiteral("font: 12px \"微软雅黑\";"), statusRow);
    m_loginInfoLabel = AndroidMsg_label(middle, "logininfoLabel", AndroidMsg_boldStyle, statusRow);
    statusRow->addItem(CDialogParts::hSpacer(40, 20));
    lines->addItem(CDialogParts::vSpacer(20, 40));
    return middle;
}

QWidget *AndroidMsg::setupBottom(QWidget *parent)
{
    auto *bottom = new QWidget(parent);
    bottom->setObjectName(QStringLiteral("bottomwidget"));
    bottom->setFixedHeight(40);
    auto *outer = CDialogParts::hbox(bottom, "horizontalLayout_5", 0, QMargins(5, 0, 5, 5));
    auto *row = CDialogParts::nestedHBox(outer, "horizontalLayout_4", 0, QMargins());
    m_adviceLabel = AndroidMsg_label(bottom, "label", AndroidMsg_boldStyle, row);
    // A fixed width gives retranslateTexts something to elide the advice text to.
    m_adviceLabel->setFixedWidth(96);
    m_changePwdLabel = AndroidMsg_label(bottom, "changePwdlabel", AndroidMsg_boldStyle, row);
    m_changePwdLabel->setCursor(Qt::ArrowCursor);
    row->addItem(CDialogParts::hSpacer(40, 20));
    return bottom;
}

void AndroidMsg::retranslateForm()
{
    // Built-in texts shown until retranslateTexts replaces them with the translated keys; both run
    // on every language change, in that order.
    m_titleLabel->setText(QCoreApplication::translate("AndroidMsg", "其它终端"));
    m_mobileLabel->setText(QCoreApplication::translate("AndroidMsg", "通过手机客户端"));
    m_adviceLabel->setText(QCoreApplication::translate("AndroidMsg", "若非本人操作，请"));
    m_changePwdLabel->setText(QCoreApplication::translate("AndroidMsg", "修改密码"));
}

void AndroidMsg::retranslateTexts()
{
    m_titleLabel->setText(QObject::tr("otherterminal"));
    m_mobileLabel->setText(QObject::tr("mobileclient"));
    const QString advice = QObject::tr("nomyoperation");
    // Elided to whatever width the label has at this moment, 96 from setupBottom the first time;
    // the full text stays in the tool tip, and the fit below then sets the label to the elided
    // text's width.
    m_adviceLabel->setText(m_adviceLabel->fontMetrics().elidedText(advice, Qt::ElideRight, m_adviceLabel->width()));
    m_adviceLabel->setToolTip(advice);
    m_changePwdLabel->setText(QObject::tr("changpassword"));
    for (QLabel *label : {m_titleLabel, m_mobileLabel, m_adviceLabel, m_changePwdLabel})
        AndroidMsg_fitWidth(label);
}

void AndroidMsg::showBox()
{
    // Placing comes before showing, so a notice that is already up is moved back into the corner
    // too.
    CToastCorner::place(this);
    showNormal();
    // The profile is read on every show, so a changed picture or name appears at the next sign-in
    // event.
    setMyprofile();
    // QTimer::start restarts an active timer, so each call gives a full 15 seconds from now.
    m_timer->start(autoCloseMs);
}

void AndroidMsg::setLoginInfo(int clientType, bool islogin)
{
    LOG_INFO << "entry fun AndroidMsg::setLoginInfo()";
    // Only the sign-in flag matters: the same word goes into both the title and the status line.
    Q_UNUSED(clientType)
    const QString status = islogin ? QObject::tr("login") : QObject::tr("offline");
    m_titleInfoLabel->setText(status);
    m_loginInfoLabel->setText(status);
    LOG_INFO << "exit fun AndroidMsg::setLoginInfo()";
}

void AndroidMsg::setMyprofile()
{
    LOG_INFO << "entry fun AndroidMsg::setMyprofile()";
    const LoginUserData me = MainEventProcess::getMyFriendData();
    const VcardInfo card = me.getVcardInfo();
    const QString head = card.getPhotoPath();
    // An empty photo path falls back to the default picture.
    setHeadImage(head.isEmpty() ? AndroidMsg_defaultHead : head);
    const QString name = getElidedText(FriendData(me).getShowName());
    const QString code = card.getEmployeeCode();
    QString tip;
    QString shownCode;
    // Without an employee code the tip stays empty and the brackets in the label stay empty too.
    if (!code.isEmpty()) {
        // The tip holds the code in full after the already elided name, wrapped at 40 by
        // wrapTextByLength; the label shows the code elided as well.
        tip = CommonFun::wrapTextByLength(name + QLatin1Char('(') + code + QLatin1Char(')'), AndroidMsg_tipWrapLength);
        shownCode = getElidedText(code);
    }
    m_nameLabel->setText(name + QLatin1Char('(') + shownCode + QLatin1Char(')'));
    // convertFromPlainText escapes the tip so markup in a name shows literally; an empty tip stays
    // empty, which shows no tool tip.
    m_nameLabel->setToolTip(tip.isEmpty() ? tip : Qt::convertFromPlainText(tip));
    LOG_INFO << "exit fun AndroidMsg::setMyprofile()";
}

void AndroidMsg::setHeadImage(const QString &path)
{
    m_headLabel->setPixmap(CommonFun::getRoundPixmap(path, AndroidMsg_headDiameter));
}

bool AndroidMsg::isCountingDown() const
{
    return m_timer->isActive();
}

void AndroidMsg::slot_close()
{
    // Stopped before close(), which deletes the notice through WA_DeleteOnClose.
    m_timer->stop();
    close();
}

QString AndroidMsg::getElidedText(const QString &strtext) const
{
    LOG_INFO << "entry fun AndroidMsg::getElidedText()";
    int width = 0;
    QString result;
    // A wide character that does not fit ends the text, even if narrower
    // ones after it would.
    for (const QChar c : strtext) {
        // Example: for 中文abcdefghij the two ideographs count 4, a to h bring the count to 12, i
        // makes 13 and stops the loop, so the result is 中文abcdefgh followed by the ellipsis.
        width += AndroidMsg_isWide(c) ? 2 : 1;
        if (width > AndroidMsg_nameWidth)
            break;
        result.append(c);
    }
    // The ellipsis is added only when characters were dropped, so a text that fits, an empty one
    // included, comes back unchanged.
    if (result.size() < strtext.size())
        result.append(QChar(0x2026));
    LOG_INFO << "exit fun AndroidMsg::getElidedText()";
    return result;
}

void AndroidMsg::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Both passes rerun, so the built-in texts are reset before the translated keys and width fits
    // are applied.
    if (event->type() == QEvent::LanguageChange) {
        retranslateForm();
        retranslateTexts();
    }
}
