/*
 * Builds the nickname reminder as a single frameless tool window for the whole process. setupForm
 * stacks a title row, a two-line message and a button bar inside a background widget. The
 * constructor then applies the background and title sheets, DPI scaling and corner placement, in
 * that order. The button posts a request event to EventManager and closes the window. A language
 * change rewrites the texts in two passes, source strings first and tr keys second.
 */
#include "NicknameMsg.h"

#include "BaseEvent.h"
#include "CDialogParts.h"
#include "CToastCorner.h"
#include "CWindowDragger.h"
#include "DpiScale.h"
#include "EventManager.h"
#include "PluginIds.h"
#include "PushButtonEx.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

namespace {

// Used as both the minimum and the maximum size, so the notice never resizes.
const QSize NicknameMsg_size(280, 178);
// Asks the contacts window plug-in to open the user's own profile settings.
const int NicknameMsg_showProfileSettingEvent = 4282;
const QString NicknameMsg_lineStyle = QStringLiteral("font: 9pt \"微软雅黑\";");

// Builds each message line as a centred label 20 pixels tall with the shared font sheet.
QLabel *NicknameMsg_line(QWidget *parent, const char *name)
{
    QLabel *line = CDialogParts::label(parent, name);
    line->setFixedHeight(20);
    line->setStyleSheet(NicknameMsg_lineStyle);
    line->setAlignment(Qt::AlignCenter);
    return line;
}

} // namespace

NicknameMsg *NicknameMsg::instance()
{
    // A function-local static, so the notice is built once on the first call and never deleted.
    static NicknameMsg *notice = new NicknameMsg;
    return notice;
}

NicknameMsg::NicknameMsg(QWidget *parent)
    : QWidget(parent)
{
    setupForm();
    retranslateForm();
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // The border image targets the object named "widget", which is the background setupForm
    // creates.
    m_backgroundStyle = QStringLiteral("QWidget#widget{border-image:url(Resources/images/CommonCtrls/zelk_noti_bg.png);}");
    m_titleStyle = QStringLiteral("QWidget#titlewidget{font-family:\"微软雅黑\";font-size:14px;}");
    // Both sheets are kept as members and combined into one sheet for the whole window.
    setStyleSheet(m_backgroundStyle + m_titleStyle);
    new CWindowDragger(this);
    connect(m_setBtn, &PushButtonEx::clicked, this, &NicknameMsg::slot_showProfileSetting);
    // Scaling happens before placement, so the corner position is worked out from the scaled size.
    dpiScaleWidget(this);
    placeInCorner();
}

void NicknameMsg::setupForm()
{
    setObjectName(QStringLiteral("NicknameMsg"));
    resize(NicknameMsg_size);
    setMinimumSize(NicknameMsg_size);
    setMaximumSize(NicknameMsg_size);
    // The 7-pixel margins keep the background image inside the translucent window edge.
    CDialogParts::vbox(this, "verticalLayout_2", 0, QMargins(7, 7, 7, 7));
    QWidget *background = CDialogParts::widget(this, "widget");
    auto *column = CDialogParts::vbox(background, "verticalLayout", 0, QMargins(4, 4, 4, 7));
    column->addWidget(setupTitle(background));
    column->addWidget(setupMessage(background));
    column->addWidget(setupButtonBar(background));
}

QWidget *NicknameMsg::setupTitle(QWidget *parent)
{
    auto *title = new QWidget(parent);
    title->setObjectName(QStringLiteral("titlewidget"));
    title->setFixedHeight(34);
    auto *row = CDialogParts::hbox(title, "horizontalLayout", 0, QMargins());
    row->addItem(CDialogParts::spacer(8, 20, QSizePolicy::Fixed));
    // A fixed-size icon placeholder that is not kept in a member, since no code changes it later.
    CDialogParts::label(title, "title_icon")->setFixedSize(29, 24);
    row->addItem(CDialogParts::spacer(8, 20, QSizePolicy::Fixed));
    m_titleLabel = CDialogParts::label(title, "label3");
    QFont titleFont(QStringLiteral("微软雅黑"), 10);
    titleFont.setBold(false);
    titleFont.setItalic(false);
    m_titleLabel->setFont(titleFont);
    m_titleLabel->setStyleSheet(QStringLiteral("font: 75 10pt \"微软雅黑\";"));
    row->addItem(CDialogParts::hSpacer(40, 20));
    return title;
}

QWidget *NicknameMsg::setupMessage(QWidget *parent)
{
    auto *message = new QWidget(parent);
    message->setObjectName(QStringLiteral("midwidget"));
    message->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    message->setMinimumSize(0, 0);
    auto *column = CDialogParts::vbox(message, "verticalLayout_4", 0, QMargins());
    // Expanding spacers above and below keep the two message lines centred vertically.
    column->addItem(CDialogParts::vSpacer(20, 40));
    m_nameLabel = NicknameMsg_line(message, "nameLabel");
    m_helpLabel = NicknameMsg_line(message, "label_4");
    column->addItem(CDialogParts::vSpacer(20, 40));
    return message;
}

QWidget *NicknameMsg::setupButtonBar(QWidget *parent)
{
    auto *bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("bottomwidget"));
    bar->setFixedHeight(40);
    // The 30-pixel button fits the 40-pixel bar only with less than the
    // usual margin above and below it.
    auto *row = CDialogParts::hbox(bar, "horizontalLayout_3", 6, QMargins(11, 5, 11, 5));
    row->addItem(CDialogParts::hSpacer(40, 20));
    m_setBtn = new PushButtonEx(bar);
    m_setBtn->setObjectName(QStringLiteral("setBtn"));
    m_setBtn->setFixedSize(80, 30);
    m_setBtn->setFlat(true);
    row->addWidget(m_setBtn);
    return bar;
}

void NicknameMsg::retranslateForm()
{
    m_titleLabel->setText(QCoreApplication::translate("NicknameMsg", "提示"));
    m_nameLabel->setText(QCoreApplication::translate("NicknameMsg", "您还没有设置昵称！"));
    m_helpLabel->setText(QCoreApplication::translate("NicknameMsg", "（设置昵称有助于更好的沟通！）"));
    m_setBtn->setText(QCoreApplication::translate("NicknameMsg", "立即设置"));
}

// Runs after retranslateForm on a language change, so these tr-keyed texts are the ones left
// showing.
void NicknameMsg::retranslate()
{
    m_titleLabel->setText(QObject::tr("tip"));
    m_nameLabel->setText(QObject::tr("youHaveNotSetNickname"));
    m_helpLabel->setText(QObject::tr("setNicknameHelpCmmunication"));
    m_setBtn->setText(QObject::tr("setImmediately"));
}

// Once, at construction: a notice the user dragged away and that is shown
// again comes back where it was left.
void NicknameMsg::placeInCorner()
{
    CToastCorner::place(this);
}

void NicknameMsg::slot_showProfileSetting()
{
    // The event carries an empty payload. postEvent takes ownership and deletes it after delivery,
    // so no delete is needed here.
    auto *request = new BaseEvent(NicknameMsg_showProfileSettingEvent, QByteArray(),
                                  QLatin1String(PLUGIN_ID_PELLITVIEW), QLatin1String(PLUGIN_ID_MAIN), {}, 1, true);
    QCoreApplication::postEvent(EventManager::instance(), request, Qt::NormalEventPriority);
    // The window closes straight away. The profile page opens only when the plug-in handles the
    // posted event.
    close();
}

void NicknameMsg::changeEvent(QEvent *event)
{
    // The base class handles the event first, then the texts are rewritten.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateForm();
        retranslate();
    }
}
