/*
 * Shows the service agreement in a frameless, application-modal window. It swaps the text box's
 * style sheet as the pointer enters and leaves, so the scroll handle is darker while hovered and
 * faint otherwise. The form builds the widgets and connects both buttons to close. The constructor
 * then adds titles, dragging and scaling, sets the fixed styles after scaling, and finally
 * connects the buttons to signal_return, so a click closes the window before the sign-up window is
 * asked to show again.
 */
#include "EnterpriseAgreement.h"

#include "CBaseFormEx.h"
#include "CDialogParts.h"
#include "CIconButtonEx.h"
#include "CWindowDragger.h"
#include "DpiScale.h"
#include "ProgramConstants.h"
#include "PushButtonEx.h"

#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QTextEdit>

namespace {

// Each rule after the first on a line of its own, as the style was written.
const QString EnterpriseAgreement_ruleBreak = QString(17, QLatin1Char('\t')) + QLatin1Char(' ');
const QString EnterpriseAgreement_borderRule = QStringLiteral("QTextEdit{border: 0px;}");
const QString EnterpriseAgreement_barRule = QStringLiteral("QTextEdit QScrollBar:vertical{width: 6px;}");
const QString EnterpriseAgreement_handleRule = QStringLiteral(
    "QTextEdit QScrollBar:handle:vertical{width: 6px;margin: 0px 0 0px 0; background-color: %1;border-radius:3px; "
    "min-height: 100px}");
const QString EnterpriseAgreement_hoverRule = QStringLiteral(
    "QTextEdit QScrollBar:handle:vertical:hover{width: 6px;margin: 0px 0 0px 0; background-color: %2;"
    "border-radius:3px; min-height: 100px}");
// Outside the text the handle stays, faint, so the text still shows that
// it scrolls.
const QString EnterpriseAgreement_restingHandle = QStringLiteral("#e0e0e0");

// Builds the text box's style from the border, bar and handle rules, plus the hover rule while
// hovering. The colour placeholders are filled only after dpiScaleStyleSheet has run.
QString EnterpriseAgreement_scrollStyle(bool hover)
{
    QString style = EnterpriseAgreement_borderRule + EnterpriseAgreement_ruleBreak + EnterpriseAgreement_barRule
        + EnterpriseAgreement_ruleBreak + EnterpriseAgreement_handleRule;
    if (hover)
        style += EnterpriseAgreement_ruleBreak + EnterpriseAgreement_hoverRule;
    style = dpiScaleStyleSheet(style);
    // Hovering, the handle rule gets COLOR_999999 and the hover rule COLOR_7C7C7C. At rest, only
    // the handle rule is present, so its single %1 takes the faint grey.
    return hover ? style.arg(COLOR_999999, COLOR_7C7C7C) : style.arg(EnterpriseAgreement_restingHandle);
}

} // namespace

EnterpriseAgreement::EnterpriseAgreement(QWidget *parent)
    : QWidget(parent)
{
    m_ui.setupUi(this);
    setWindowTitle(QObject::tr("enterpriseRegister"));
    setWindowIcon(QIcon(CDialogParts::windowIconFile()));
    // The window is deleted when closed, so each agreement window is used once; the sign-up window
    // makes a new one each time.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowStaysOnTopHint);
    // Blocks input to every other window of the application until it closes.
    setWindowModality(Qt::ApplicationModal);
    m_ui.backWidget->setTitleHeight(38);
    m_ui.btnClose->setIconInfo(QString(QChar(0xE62C)), 12, 3);
    m_ui.btnBack->setText(QObject::tr("return"));
    m_ui.lblTitle->setText(QObject::tr("plimsaTermsOfService"));
    // This window filters the text box's events, so eventFilter sees its Enter and Leave.
    m_ui.agreementTextEdit->installEventFilter(this);
    // The region is read through the lambda, so it uses the width and backWidget height current at
    // each call, not those at construction.
    new CWindowDragger(this, [this] { return QRect(0, 0, width(), m_ui.backWidget->height()); });
    dpiScaleWidget(this);

    // Set after the scaling pass, so their sizes stay as written.
    m_ui.agreementTextEdit->setStyleSheet(QStringLiteral("QTextEdit#agreementTextEdit{border: 0px;}"));
    m_ui.lblTitle->setStyleSheet(
        QStringLiteral("QLabel#lblTitle{font-size: 14px;font-family:'微软雅黑';color:%1;}").arg(COLOR_333333));
    // After the form's own connections: the window closes first.
    connect(m_ui.btnBack, &PushButtonEx::clicked, this, &EnterpriseAgreement::signal_return);
    connect(m_ui.btnClose, &CIconButtonEx::clicked, this, &EnterpriseAgreement::signal_return);
}

EnterpriseAgreement::~EnterpriseAgreement() = default;

bool EnterpriseAgreement::eventFilter(QObject *watched, QEvent *event)
{
    // Only the text box's enter and leave change anything; every other event is ignored here.
    if (watched == m_ui.agreementTextEdit) {
        if (event->type() == QEvent::Enter)
            m_ui.agreementTextEdit->setStyleSheet(EnterpriseAgreement_scrollStyle(true));
        else if (event->type() == QEvent::Leave)
            m_ui.agreementTextEdit->setStyleSheet(EnterpriseAgreement_scrollStyle(false));
    }
    // QObject's base filter returns false, so no event is swallowed and the text box still handles
    // all of them.
    return QWidget::eventFilter(watched, event);
}
