/*
 * Builds the agreement window's widgets in code: a fixed-size window holding a backWidget frame.
 * The frame stacks a title row (title, spacer, close button), the read-only text box, and a bottom
 * row with the return button between two spacers. setupUi creates and lays out every pointer the
 * form exposes, fills the texts through retranslateUi, and connects both buttons to the window's
 * close. It must therefore run once before any member is used, and retranslateUi relies on the
 * members it created.
 */
#include "EnterpriseAgreementForm.h"

#include "CBaseFormEx.h"
#include "CDialogParts.h"
#include "CIconButtonEx.h"
#include "PushButtonEx.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The window's fixed size as written, before any scaling.
const QSize EnterpriseAgreementForm_size(525, 510);
// A margin of -1 is the style's default.
const int EnterpriseAgreementForm_styleDefault = -1;

// Creates a widget of the given type as a child of parent, names it and appends it to the layout.
// The name is what "#name" style selectors and connectSlotsByName match on.
template<typename Widget>
Widget *EnterpriseAgreementForm_child(QWidget *parent, QBoxLayout *layout, const char *name)
{
    auto *widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    layout->addWidget(widget);
    return widget;
}

// Both a fixed size and a Fixed size policy, so layouts neither stretch nor shrink the widget.
void EnterpriseAgreementForm_fixed(QWidget *widget, int width, int height)
{
    widget->setFixedSize(width, height);
    widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Equal minimum and maximum pin the height while the width stays free to follow the layout.
void EnterpriseAgreementForm_fixHeight(QWidget *widget, int height)
{
    widget->setMinimumHeight(height);
    widget->setMaximumHeight(height);
}

} // namespace

void EnterpriseAgreementForm::setupUi(QWidget *window)
{
    // A name the caller already gave the window is kept; the default applies only when it is
    // empty.
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("EnterpriseAgreement"));
    window->resize(EnterpriseAgreementForm_size);
    EnterpriseAgreementForm_fixed(window, EnterpriseAgreementForm_size.width(), EnterpriseAgreementForm_size.height());
    verticalLayout = CDialogParts::vbox(window, "verticalLayout", 0, QMargins());
    backWidget = EnterpriseAgreementForm_child<CBaseFormEx>(window, verticalLayout, "backWidget");
    // Margins are left 5, top 0, right 1 and bottom 5, with no spacing between the rows.
    verticalLayout_2 = CDialogParts::vbox(backWidget, "verticalLayout_2", 0, QMargins(5, 0, 1, 5));

    titleWidget = EnterpriseAgreementForm_child<QWidget>(backWidget, verticalLayout_2, "titleWidget");
    EnterpriseAgreementForm_fixHeight(titleWidget, 38);
    titleWidget->setStyleSheet(QString());
    // The left margin of -1 keeps the style's default; the right margin is 5 and top and bottom
    // are 0.
    horizontalLayout = CDialogParts::hbox(titleWidget, "horizontalLayout", 6, QMargins(EnterpriseAgreementForm_styleDefault, 0, 5, 0));
    lblTitle = EnterpriseAgreementForm_child<QLabel>(titleWidget, horizontalLayout, "lblTitle");
    EnterpriseAgreementForm_fixed(lblTitle, 90, 38);
    // A 410-wide spacer sits between the 90-wide title and the 22-wide close button.
    horizontalLayout->addItem(CDialogParts::hSpacer(410, 19));
    btnClose = EnterpriseAgreementForm_child<CIconButtonEx>(titleWidget, horizontalLayout, "btnClose");
    EnterpriseAgreementForm_fixed(btnClose, 22, 22);

    agreementTextEdit = EnterpriseAgreementForm_child<QTextEdit>(backWidget, verticalLayout_2, "agreementTextEdit");
    agreementTextEdit->setReadOnly(true);
    // Always on, so the bar and its handle exist for the hover styles EnterpriseAgreement sets.
    agreementTextEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    widget_3 = EnterpriseAgreementForm_child<QWidget>(backWidget, verticalLayout_2, "widget_3");
    EnterpriseAgreementForm_fixHeight(widget_3, 55);
    horizontalLayout_2 = CDialogParts::hbox(widget_3, "horizontalLayout_2", 6, QMargins(EnterpriseAgreementForm_styleDefault, 10, EnterpriseAgreementForm_styleDefault, 5));
    // Equal spacers on both sides of the return button.
    horizontalLayout_2->addItem(CDialogParts::hSpacer(40, 20));
    btnBack = EnterpriseAgreementForm_child<PushButtonEx>(widget_3, horizontalLayout_2, "btnBack");
    EnterpriseAgreementForm_fixed(btnBack, 70, 30);
    btnBack->setCursor(Qt::PointingHandCursor);
    horizontalLayout_2->addItem(CDialogParts::hSpacer(40, 20));

    retranslateUi(window);
    // Connected here, before EnterpriseAgreement's own connections. Qt calls slots in connection
    // order, so the window closes before signal_return is emitted.
    QObject::connect(btnBack, &PushButtonEx::clicked, window, &QWidget::close);
    QObject::connect(btnClose, &CIconButtonEx::clicked, window, &QWidget::close);
    // Connects any on_<objectName>_<signal> slots of the window, which relies on the object names
    // set above.
    QMetaObject::connectSlotsByName(window);
}

void EnterpriseAgreementForm::retranslateUi(QWidget *window)
{
    // Translated in the "EnterpriseAgreement" context. The window's constructor later sets its own
    // title over this one.
    window->setWindowTitle(QCoreApplication::translate("EnterpriseAgreement", "UserAgreement"));
    // The title and button texts start empty; EnterpriseAgreement sets them after setupUi.
    lblTitle->clear();
    btnClose->setTextFlat(QString());
    btnBack->setText(QString());
    // The whole HTML document is a translation source, so a translation file can replace the
    // agreement in full.
    agreementTextEdit->setHtml(QCoreApplication::translate(
        "EnterpriseAgreement",
        "<html><head><meta charset=\"utf-8\"/></head>"
        "<body style=\"font-family:'微软雅黑'; font-size:12px; color:#333333;\">"
        "<h3 style=\"text-align:center;\">企业服务协议</h3>"
        "<p>欢迎使用本企业即时通讯服务。您在客户端中注册企业之前，请仔细阅读本协议。"
        "点击“注册”即表示您已阅读并同意本协议的全部内容。</p>"
        "<h4>一、注册与账号</h4>"
        "<p>1. 注册企业的用户应为该企业授权的人员，并保证所填写的企业名称、企业简称及其他信息真实、准确。</p>"
        "<p>2. 注册成功后，注册人成为该企业的管理员，负责管理企业成员、组织架构和企业的各项设置。</p>"
        "<p>3. 企业简称作为企业的唯一代码，注册后不可更改。</p>"
        "<h4>二、使用规范</h4>"
        "<p>1. 企业及其成员应遵守所在地的法律法规，不得利用本服务传播违法或侵害他人权益的信息。</p>"
        "<p>2. 管理员应妥善保管账号和密码，因保管不善造成的损失由企业自行承担。</p>"
        "<h4>三、数据与隐私</h4>"
        "<p>1. 企业在本服务中产生的通讯内容和文件归企业所有，服务方仅在提供服务所必需的范围内处理这些数据。</p>"
        "<p>2. 服务方采取合理的技术措施保护数据安全，未经企业同意不向第三方提供企业数据，法律另有规定的除外。</p>"
        "<h4>四、服务的变更与终止</h4>"
        "<p>1. 服务方可能因升级或维护暂停部分功能，并将尽量提前通知。</p>"
        "<p>2. 企业可随时停止使用本服务；企业违反本协议时，服务方有权暂停或终止向其提供服务。</p>"
        "<h4>五、其他</h4>"
        "<p>本协议的订立、执行和解释均适用服务方所在地的法律。如有疑问，请联系企业管理后台中公布的客服渠道。</p>"
        "</body></html>"));
}
