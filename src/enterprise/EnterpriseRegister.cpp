/*
 * Runs the enterprise sign-up window, which has a form page and a success page. The form holds a
 * name, a short name, a password and three optional lists. Each change to a named field re-checks
 * it through CEnterpriseFieldRules and shows an error, the hint or a state icon. Register checks
 * every field again, encrypts the password, shows the loading mask and sends a
 * CHttpCompanyRegister request. Its answer either moves to the success page or maps the error code
 * to a tip window or a field error. The province list refills the city list from a map filled once
 * at construction. Closing from the success page emits the password so the caller can log in
 * again.
 */
#include "EnterpriseRegister.h"

#include "CBaseFormEx.h"
#include "CCompanyListFiles.h"
#include "CDialogParts.h"
#include "CEnterpriseFieldRules.h"
#include "CExternalLink.h"
#include "CHttpCompanyRegister.h"
#include "CIconButtonEx.h"
#include "CLineEditEx.h"
#include "CLogManger.h"
#include "CRsaHelper.h"
#include "CUrlInfo.h"
#include "CWindowDragger.h"
#include "ComboboxEx.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "EnterpriseAgreement.h"
#include "ListV.h"
#include "LoadingMaskWidget.h"
#include "ProgramConstants.h"
#include "PushButtonEx.h"
#include "UserTipWidget.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QUrl>

namespace {

// Height of the title band handed to backWidget, in unscaled pixels.
const int EnterpriseRegister_titleBand = 38;
// Drop-down heights; the city list reuses the province height.
const int EnterpriseRegister_provinceListHeight = 220;
const int EnterpriseRegister_tradeListHeight = 200;

const QString EnterpriseRegister_successGreen =
    QStringLiteral("Resources/images/CommonCtrls/zelk_dialog_icon_sucess.png");
const QString EnterpriseRegister_successBlue =
    QStringLiteral("Resources/images/CommonCtrls/zelk_dialog_icon_sucess_blue.png");
const QString EnterpriseRegister_failure =
    QStringLiteral("Resources/images/CommonCtrls/zelk_btn_point_cancel_focus.png");

// The answer codes that say which field the service refused.
const char EnterpriseRegister_shortNameTaken[] = "-2";
// Compared as text with the answer's error code; any code not listed here, the empty one included,
// is shown as a network tip.
const char EnterpriseRegister_nameTaken[] = "-3";
const char EnterpriseRegister_wrongPassword[] = "-4";

// QT_TRANSLATE_NOOP only marks these keys for extraction. They are translated at use, in
// EnterpriseRegister_requiredCaption, through QObject::tr in the same "QObject" context.
const char *const EnterpriseRegister_requiredTextKeys[] = {
    QT_TRANSLATE_NOOP("QObject", "enterpriseName"),
    QT_TRANSLATE_NOOP("QObject", "enterpriseForShort"),
    QT_TRANSLATE_NOOP("QObject", "checkPassword"),
};

// Shared by every sign-up window in the process; while null, submissions use the RSA encryption
// with the embedded key.
EnterpriseRegister::PasswordEncryption EnterpriseRegister_encryption = nullptr;

// The success picture in the theme's colour: green for the themes whose
// accent is green, blue for any other.
QString EnterpriseRegister_successImage()
{
    // The theme id is compared exactly, so only "ThemeGreen" and "ThemeGrey" get the green
    // picture.
    const QString theme = CommonFun::getSysUIData().getPackID();
    return theme == QLatin1String("ThemeGreen") || theme == QLatin1String("ThemeGrey")
        ? EnterpriseRegister_successGreen
        : EnterpriseRegister_successBlue;
}

void EnterpriseRegister_setStateImage(QLabel *state, const QString &image)
{
    // The border-image rule is scoped to the label's own object name, and the label is shown with
    // it.
    state->setStyleSheet(QStringLiteral("QLabel#%1{border-image: url(%2)}").arg(state->objectName(), image));
    state->show();
}

QString EnterpriseRegister_nameRuleText()
{
    // The rule text is two translated parts around a fixed list of the allowed symbols, both ASCII
    // and full-width parentheses.
    return QObject::tr("enterpriseNameFormRule") + QStringLiteral("\"_\"、\"-\"、()、（）") + QObject::tr("form");
}

QString EnterpriseRegister_requiredCaption(const char *key)
{
    // The red star marks the field as required; the label renders the font tag as rich text.
    return QStringLiteral("<font color='#ff0000'>*</font>") + QObject::tr(key);
}

void EnterpriseRegister_fillList(ComboboxEx *list, const QStringList &texts)
{
    // Items are added in order, so index 0 is always the first text given, which the callers make
    // the no-choice row.
    for (const QString &text : texts)
        list->addItem(text, ListV::TextRole);
}

// The widget and its arrow: the list's own enabling covers only the arrow.
void EnterpriseRegister_setListEnabled(ComboboxEx *list, bool enabled)
{
    list->QWidget::setEnabled(enabled);
    list->setEnabled(enabled);
}

} // namespace

// setupUi builds the widgets, and setupControls fills the lists before connectControls runs. The
// lists' first setCurrentIndex calls therefore reach no slot, and the province list does not
// refill the city list during construction.
EnterpriseRegister::EnterpriseRegister(QWidget *parent)
    : QWidget(parent)
{
    m_ui.setupUi(this);
    setWindowTitle(QObject::tr("enterpriseRegister"));
    setWindowIcon(QIcon(CDialogParts::windowIconFile()));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setupControls();
    setTexts();
    setStyleSheets();
    connectControls();
    new CWindowDragger(this, [this] { return QRect(0, 0, width(), m_ui.backWidget->height()); });
    dpiScaleWidget(this);
}

EnterpriseRegister::~EnterpriseRegister() = default;

// A static setting: it applies to every window's later submissions, including windows already
// open. Passing null restores the default encryption.
void EnterpriseRegister::setPasswordEncryption(PasswordEncryption encryption)
{
    EnterpriseRegister_encryption = encryption;
}

void EnterpriseRegister::setupControls()
{
    // The mask stays hidden until a submission shows it; the finish slot hides it again.
    m_loadingMask = new LoadingMaskWidget(this);
    m_loadingMask->hide();
    m_ui.backWidget->setTitleHeight(EnterpriseRegister_titleBand);
    m_ui.btnClose->setToolTip(QObject::tr("close"));
    m_ui.btnClose->setIconInfo(QString(QChar(0xE62C)), 12, 3);
    m_ui.btnMinimize->setToolTip(QObject::tr("min"));
    m_ui.btnMinimize->setIconInfo(QString(QChar(0xE62A)), 10, 2);
    // Budgets that hold on every change, typed or pasted.
    m_ui.enterpriseNameLineEdit->limitLength(CEnterpriseFieldRules::NameUnits);
    m_ui.enterpriseForShortLineEdit->limitLength(CEnterpriseFieldRules::ShortNameUnits);
    m_ui.passwordLineEdit->limitLength(CEnterpriseFieldRules::PasswordUnits);
    // Error tips, clear buttons and state icons start hidden. The visibility of the three error
    // tips is what checkFieldsForSubmit later reads.
    for (QWidget *widget :
         std::initializer_list<QWidget *>{m_ui.lblEnterpriseNameErrTip, m_ui.btnClearEnterpriseName,
                                          m_ui.lblEnterpriseNameState, m_ui.lblEnterpriseForShortErrTip,
                                          m_ui.btnClearEnterpriseForShort, m_ui.lblEnterpriseForShortState,
                                          m_ui.lblPasswordErrorTip})
        widget->hide();
    m_ui.btnRegister->setBtnType(0);
    for (ComboboxEx *list : {m_ui.enterpriseScaleComboBox, m_ui.enterpriseProvinceComboBox,
                             m_ui.enterpriseCityComboBox, m_ui.enterpriseTradesComboBox})
        list->setListMode(0);
    // The show-password button exists from the start but stays hidden until the password has text.
    m_ui.passwordLineEdit->addDisplayBtn();
    m_ui.passwordLineEdit->setDisplayBtnVisible(false);
    fillScales();
    fillProvinces();
    fillTrades();
    // Tab moves from the name to the short name to the password.
    setTabOrder(m_ui.enterpriseNameLineEdit, m_ui.enterpriseForShortLineEdit);
    setTabOrder(m_ui.enterpriseForShortLineEdit, m_ui.passwordLineEdit);
    // The window always opens on the form page.
    m_ui.stackedWidget->setCurrentIndex(EnterpriseRegisterForm::SetInfoPage);
}

void EnterpriseRegister::fillScales()
{
    EnterpriseRegister_fillList(m_ui.enterpriseScaleComboBox, CCompanyListFiles::scales());
    // Index 0 is the no-choice row, which chosenScale sends as empty text.
    m_ui.enterpriseScaleComboBox->setCurrentIndex(0);
}

void EnterpriseRegister::fillProvinces()
{
    ComboboxEx *provinceList = m_ui.enterpriseProvinceComboBox;
    // Both lists start with the no-choice row, so index 0 means nothing chosen in either list.
    EnterpriseRegister_fillList(provinceList, {CCompanyListFiles::noChoice()});
    EnterpriseRegister_fillList(m_ui.enterpriseCityComboBox, {CCompanyListFiles::noChoice()});
    QList<CCompanyListFiles::Province> provinces;
    // When the file cannot be read, both lists stay disabled with only the no-choice row, and the
    // location is sent empty.
    if (!CCompanyListFiles::readProvinces(CCompanyListFiles::provinceFile(), provinces)) {
        // Registration works without a location.
        EnterpriseRegister_setListEnabled(provinceList, false);
        setCityListEnabled(false);
        return;
    }
    for (const CCompanyListFiles::Province &province : qAsConst(provinces)) {
        // Each province sits at its position in the file plus one, after the no-choice row.
        EnterpriseRegister_fillList(provinceList, {province.first});
        // A later province of the same name gives its cities to both.
        m_provinceCities.insert(province.first, province.second);
    }
    provinceList->setCurrentIndex(0);
    m_ui.enterpriseCityComboBox->setCurrentIndex(0);
    // The city list stays disabled until a province is chosen.
    setCityListEnabled(false);
    provinceList->setListHeight(EnterpriseRegister_provinceListHeight);
    provinceList->setScrollBarVisible(true);
}

void EnterpriseRegister::fillTrades()
{
    ComboboxEx *tradeList = m_ui.enterpriseTradesComboBox;
    EnterpriseRegister_fillList(tradeList, {CCompanyListFiles::noChoice()});
    QStringList trades;
    // A file that reads but yields no names is treated like a missing one, and the list stays with
    // only the no-choice row.
    if (!CCompanyListFiles::readTrades(CCompanyListFiles::tradeFile(), trades) || trades.isEmpty()) {
        tradeList->QWidget::setEnabled(false);
        return;
    }
    EnterpriseRegister_fillList(tradeList, trades);
    tradeList->setCurrentIndex(0);
    tradeList->setListHeight(EnterpriseRegister_tradeListHeight);
    tradeList->setScrollBarVisible(true);
}

void EnterpriseRegister::setCityListEnabled(bool enabled)
{
    // Covers both the widget and its arrow through the shared helper.
    EnterpriseRegister_setListEnabled(m_ui.enterpriseCityComboBox, enabled);
}

void EnterpriseRegister::setTexts()
{
    m_ui.lblTitle->setText(QObject::tr("enterpriseRegister"));
    // The three required captions take their keys from the table, each prefixed with the red star.
    m_ui.lblEnterpriseName->setText(EnterpriseRegister_requiredCaption(EnterpriseRegister_requiredTextKeys[0]));
    m_ui.lblEnterpriseForShort->setText(EnterpriseRegister_requiredCaption(EnterpriseRegister_requiredTextKeys[1]));
    m_ui.lblPassword->setText(EnterpriseRegister_requiredCaption(EnterpriseRegister_requiredTextKeys[2]));
    m_ui.lblEnterpriseScale->setText(QObject::tr("companyScale"));
    m_ui.lblEnterpriseLocation->setText(QObject::tr("companyLocation"));
    m_ui.lblEnterpriseTrade->setText(QObject::tr("industry"));
    m_ui.btnRegister->setText(QObject::tr("register"));
    m_ui.lblSuccess->setText(QObject::tr("registerSuccess"));
    m_ui.lblTip_1->setText(QObject::tr("beEnterpriseManagerTip"));
    m_ui.lblTip_3->setText(QObject::tr("youCanLogin"));
    m_ui.btnEnterpriseBackground->setText(QObject::tr("enterpriseManageBackground"));
    m_ui.lblTip_2->setText(QObject::tr("manageEnterpriseInformation"));
    m_ui.lblEnterpriseNameTip->setText(QObject::tr("enterpriseNameTip"));
    m_ui.lblEnterpriseForShortTip->setText(QObject::tr("enterpriseForShortTip"));
    m_ui.lblPasswordTip->setText(QObject::tr("verifyPlimsaLoginPassword"));
    m_ui.btnAgreement->setText(QObject::tr("plimsaTermsOfService"));
    m_ui.lblAgreement->setText(QObject::tr("registerMeansConsent"));
    m_ui.enterpriseNameLineEdit->setPlaceholderText(QObject::tr("inputEnterpriseName"));
    m_ui.enterpriseForShortLineEdit->setPlaceholderText(QObject::tr("pleaseInputTeamName"));
    m_ui.passwordLineEdit->setPlaceholderText(QObject::tr("inputPlimsaLoginPassword"));
}

void EnterpriseRegister::setStyleSheets()
{
    // The text colour is fixed; the link colour follows the theme's checked-text colour.
    const QString text = COLOR_333333;
    const QString link = CommonFun::getSysUIData().getCheckedTextColor();
    // Each label's rule is scoped to its object name, so it styles only that label. The name, size
    // and colour fill %1, %2 and %3 in turn.
    const auto labelStyle = [](QLabel *label, int pixels, const QString &color) {
        label->setStyleSheet(QStringLiteral("QLabel#%1{font-size: %2px;font-family:'微软雅黑';color:%3;}")
                                 .arg(label->objectName())
                                 .arg(pixels)
                                 .arg(color));
    };
    labelStyle(m_ui.lblTitle, 14, text);
    for (QLabel *caption : {m_ui.lblEnterpriseName, m_ui.lblEnterpriseForShort, m_ui.lblEnterpriseScale,
                            m_ui.lblEnterpriseLocation, m_ui.lblEnterpriseTrade, m_ui.lblPassword, m_ui.lblAgreement,
                            m_ui.lblTip_1, m_ui.lblTip_2, m_ui.lblTip_3})
        labelStyle(caption, 12, text);
    // Error tips use the same font as the captions but in red.
    for (QLabel *error : {m_ui.lblEnterpriseNameErrTip, m_ui.lblEnterpriseForShortErrTip, m_ui.lblPasswordErrorTip})
        error->setStyleSheet(QStringLiteral("QLabel#%1{font-size: 12px;font-family:'微软雅黑';color: #ff0000}")
                                 .arg(error->objectName()));
    for (QLabel *hint : {m_ui.lblEnterpriseNameTip, m_ui.lblEnterpriseForShortTip, m_ui.lblPasswordTip})
        labelStyle(hint, 11, text);
    m_ui.lblImg->setStyleSheet(
        QStringLiteral("QLabel#lblImg{border-image: url(Resources/images/FriendDetail/failed.png);}"));
    m_ui.lblRegisterSuccessIcon->setStyleSheet(QStringLiteral(
        "QLabel#lblRegisterSuccessIcon{border-image: url(Resources/images/LoginWindow/zelk_register_success.png)}"));
    // Both clear buttons get the same cancel image, each scoped to its own name.
    for (QPushButton *clear : {m_ui.btnClearEnterpriseName, m_ui.btnClearEnterpriseForShort})
        clear->setStyleSheet(
            QStringLiteral("QPushButton#%1{border-image: url(Resources/images/CommonCtrls/zelk_btn_point_cancel_norml.png)}")
                .arg(clear->objectName()));
    m_ui.btnAgreement->setStyleSheet(
        QStringLiteral("font-family:'微软雅黑'; font-size:12px;border:none; color:%1;").arg(link));
    m_ui.btnEnterpriseBackground->setStyleSheet(
        QStringLiteral(
            "QPushButton#btnEnterpriseBackground{font-size: 12px; font-family:'微软雅黑'; border:none; color:%1;}")
            .arg(link));
    m_ui.lblSuccess->setStyleSheet(
        QStringLiteral("QLabel#lblSuccess{font-size: 14px;font-weight:bold;font-family:'微软雅黑';color:%1;}").arg(text));
}

void EnterpriseRegister::connectControls()
{
    // Closing goes through the slot so that a close from the success page can emit the relogin
    // request first.
    connect(m_ui.btnClose, &CIconButtonEx::clicked, this, &EnterpriseRegister::slot_closeEnterpriseRegisterWidget);
    connect(m_ui.enterpriseNameLineEdit, &CLineEditEx::textChanged, this,
            &EnterpriseRegister::slot_enterpriseNameTextChanged);
    connect(m_ui.enterpriseForShortLineEdit, &CLineEditEx::textChanged, this,
            &EnterpriseRegister::slot_enterpriseForShortTextChanged);
    connect(m_ui.passwordLineEdit, &CLineEditEx::textChanged, this, &EnterpriseRegister::slot_passwordTextChanged);
    // A change of province repopulates the city list.
    connect(m_ui.enterpriseProvinceComboBox, QOverload<int>::of(&ComboboxEx::currentIndexChanged), this,
            &EnterpriseRegister::slot_enterpriseCityIndexChanged);
    connect(m_ui.btnEnterpriseBackground, &QPushButton::clicked, this,
            &EnterpriseRegister::slot_gotoEnterpriseBackground);
    connect(m_ui.btnRegister, &PushButtonEx::clicked, this, &EnterpriseRegister::slot_enterpriseRegister);
    connect(m_ui.btnAgreement, &QPushButton::clicked, this, &EnterpriseRegister::slot_showEnterpriseAgreement);
    // Each press of the eye button toggles the password's display.
    connect(m_ui.passwordLineEdit, &CLineEditEx::signal_display, this, &EnterpriseRegister::slot_showPasswordContent);
}

// The error takes the place of the hint under the field. With a state label, the failure icon is
// shown as well; with null, the state label is left as it is.
void EnterpriseRegister::showFieldError(QLabel *error, QLabel *hint, QLabel *state, const QString &text)
{
    error->setText(text);
    hint->hide();
    error->show();
    if (state)
        EnterpriseRegister_setStateImage(state, EnterpriseRegister_failure);
}

// The neutral look: hint only, no error and no icon.
void EnterpriseRegister::showFieldHint(QLabel *error, QLabel *hint, QLabel *state)
{
    error->hide();
    hint->show();
    state->hide();
}

// The hint stays, and the state label shows the success picture in the theme's colour.
void EnterpriseRegister::showFieldValid(QLabel *error, QLabel *hint, QLabel *state)
{
    error->hide();
    hint->show();
    EnterpriseRegister_setStateImage(state, EnterpriseRegister_successImage());
}

void EnterpriseRegister::slot_enterpriseNameTextChanged(const QString &text)
{
    QLabel *error = m_ui.lblEnterpriseNameErrTip;
    QLabel *hint = m_ui.lblEnterpriseNameTip;
    QLabel *state = m_ui.lblEnterpriseNameState;
    // A cleared field returns to the neutral hint, so an empty field shows no error while typing.
    if (text.isEmpty()) {
        showFieldHint(error, hint, state);
        return;
    }
    // Blanks alone are no name either: the trimmed text is checked.
    switch (CEnterpriseFieldRules::checkName(m_ui.enterpriseNameLineEdit->getText())) {
    // Here Empty means the typed text was all blanks, and it is shown as a rule error like a bad
    // character.
    case CEnterpriseFieldRules::Empty:
    case CEnterpriseFieldRules::Invalid:
        showFieldError(error, hint, state, EnterpriseRegister_nameRuleText());
        break;
    // Too short stays neutral while typing: for example, "abc" (3 < 4) shows only the hint, and
    // the length error appears at submit.
    case CEnterpriseFieldRules::TooShort:
        showFieldHint(error, hint, state);
        break;
    case CEnterpriseFieldRules::Valid:
        showFieldValid(error, hint, state);
        break;
    }
}

void EnterpriseRegister::slot_enterpriseForShortTextChanged(const QString &text)
{
    QLabel *error = m_ui.lblEnterpriseForShortErrTip;
    QLabel *hint = m_ui.lblEnterpriseForShortTip;
    QLabel *state = m_ui.lblEnterpriseForShortState;
    if (text.isEmpty()) {
        showFieldHint(error, hint, state);
        return;
    }
    // The same pattern for the short name: "a" is TooShort and neutral, while "a-b" is Invalid
    // because "-" is not allowed.
    switch (CEnterpriseFieldRules::checkShortName(m_ui.enterpriseForShortLineEdit->getText())) {
    case CEnterpriseFieldRules::Empty:
    case CEnterpriseFieldRules::Invalid:
        showFieldError(error, hint, state, QObject::tr("enterpriseForShortRule"));
        break;
    case CEnterpriseFieldRules::TooShort:
        showFieldHint(error, hint, state);
        break;
    case CEnterpriseFieldRules::Valid:
        showFieldValid(error, hint, state);
        break;
    }
}

void EnterpriseRegister::slot_passwordTextChanged(const QString &text)
{
    // The show-password button is visible only while the password has text.
    m_ui.passwordLineEdit->setDisplayBtnVisible(!text.isEmpty());
    // Any password error (empty, refused or encryption failed) clears on the next edit, which lets
    // the next submit through.
    if (!m_ui.lblPasswordErrorTip->isHidden()) {
        m_ui.lblPasswordErrorTip->hide();
        m_ui.lblPasswordTip->show();
    }
}

void EnterpriseRegister::slot_showPasswordContent()
{
    // Toggles between shown and hidden, with m_passwordShown tracking the current mode.
    m_ui.passwordLineEdit->setPasswordVisible(!m_passwordShown);
    m_passwordShown = !m_passwordShown;
}

bool EnterpriseRegister::checkFieldsForSubmit()
{
    // The live checks may not have seen every change (a field set before
    // its connection, say), so the rules run again here.
    const QString mustInput = QObject::tr("mustInputField");
    // Empty and TooShort hide the state icon and show a specific error; Invalid shows the failure
    // icon. Valid changes nothing, so any error tip already visible still blocks the submit below.
    switch (CEnterpriseFieldRules::checkName(m_ui.enterpriseNameLineEdit->getText())) {
    case CEnterpriseFieldRules::Empty:
        showFieldError(m_ui.lblEnterpriseNameErrTip, m_ui.lblEnterpriseNameTip, nullptr, mustInput);
        m_ui.lblEnterpriseNameState->hide();
        break;
    case CEnterpriseFieldRules::TooShort:
        showFieldError(m_ui.lblEnterpriseNameErrTip, m_ui.lblEnterpriseNameTip, nullptr,
                       QObject::tr("inputNormalEnterpriseNameLengthString"));
        m_ui.lblEnterpriseNameState->hide();
        break;
    case CEnterpriseFieldRules::Invalid:
        showFieldError(m_ui.lblEnterpriseNameErrTip, m_ui.lblEnterpriseNameTip, m_ui.lblEnterpriseNameState,
                       EnterpriseRegister_nameRuleText());
        break;
    case CEnterpriseFieldRules::Valid:
        break;
    }
    switch (CEnterpriseFieldRules::checkShortName(m_ui.enterpriseForShortLineEdit->getText())) {
    case CEnterpriseFieldRules::Empty:
        showFieldError(m_ui.lblEnterpriseForShortErrTip, m_ui.lblEnterpriseForShortTip, nullptr, mustInput);
        m_ui.lblEnterpriseForShortState->hide();
        break;
    case CEnterpriseFieldRules::TooShort:
        showFieldError(m_ui.lblEnterpriseForShortErrTip, m_ui.lblEnterpriseForShortTip, nullptr,
                       QObject::tr("inputNormalEnterpriseForShortLengthString"));
        m_ui.lblEnterpriseForShortState->hide();
        break;
    case CEnterpriseFieldRules::Invalid:
        showFieldError(m_ui.lblEnterpriseForShortErrTip, m_ui.lblEnterpriseForShortTip,
                       m_ui.lblEnterpriseForShortState, QObject::tr("enterpriseForShortRule"));
        break;
    case CEnterpriseFieldRules::Valid:
        break;
    }
    // The password is checked only for emptiness; its length is already bounded by the edit's
    // limit.
    if (m_ui.passwordLineEdit->getText().isEmpty())
        showFieldError(m_ui.lblPasswordErrorTip, m_ui.lblPasswordTip, nullptr, mustInput);
    // Errors left by the live checks or by the last answer count as well.
    return m_ui.lblEnterpriseNameErrTip->isHidden() && m_ui.lblEnterpriseForShortErrTip->isHidden()
        && m_ui.lblPasswordErrorTip->isHidden();
}

QString EnterpriseRegister::chosenScale() const
{
    const ComboboxEx *list = m_ui.enterpriseScaleComboBox;
    // Index 0 is the no-choice row, which is sent as empty text.
    return list->currentIndex() != 0 ? list->currentText() : QString();
}

QString EnterpriseRegister::chosenLocation() const
{
    const ComboboxEx *province = m_ui.enterpriseProvinceComboBox;
    const ComboboxEx *city = m_ui.enterpriseCityComboBox;
    if (province->currentIndex() == 0)
        return QString();
    // Province "A" with city "B" gives "AB", and "A" alone when no city is chosen. With no
    // province the result is empty whatever the city list shows.
    return city->currentIndex() != 0 ? province->currentText() + city->currentText() : province->currentText();
}

QString EnterpriseRegister::chosenIndustry() const
{
    const ComboboxEx *list = m_ui.enterpriseTradesComboBox;
    return list->currentIndex() != 0 ? list->currentText() : QString();
}

void EnterpriseRegister::slot_enterpriseRegister()
{
    if (!checkFieldsForSubmit())
        return;
    // An empty cipher would reach the service as a wrong password; nothing
    // is sent instead. Only that it failed is logged, never the password.
    const PasswordEncryption encrypt =
        EnterpriseRegister_encryption ? EnterpriseRegister_encryption : &CRsaHelper::rsaEncryptWithEmbeddedKey;
    // The password field's text is encrypted with the hook set through setPasswordEncryption, or
    // with the default.
    const QString encrypted = encrypt(m_ui.passwordLineEdit->getText());
    if (encrypted.isEmpty()) {
        LOG_WARN << "EnterpriseRegister::slot_enterpriseRegister ERROR,the password could not be encrypted,"
                    "nothing sent";
        showFieldError(m_ui.lblPasswordErrorTip, m_ui.lblPasswordTip, nullptr, QObject::tr("passwordEncryptFailed"));
        return;
    }
    // The mask is placed at the window's position and runs until the answer arrives.
    m_loadingMask->move(pos());
    m_loadingMask->start();
    m_loadingMask->showNormal();
    m_loadingMask->activateWindow();

    // A new request for each submission; its finish signal is the only way the answer comes back
    // to this window.
    auto *request = new CHttpCompanyRegister;
    connect(request, &CHttpCompanyRegister::signal_RegisterCompanyFinish, this,
            &EnterpriseRegister::slot_registerEnterpriseFinish);
    // Name and short name are sent as getText returns them, with the cipher and the three choices,
    // each empty when not chosen.
    request->registerCompany(m_ui.enterpriseNameLineEdit->getText(), m_ui.enterpriseForShortLineEdit->getText(),
                             encrypted, chosenScale(), chosenLocation(), chosenIndustry());
}

void EnterpriseRegister::slot_registerEnterpriseFinish(bool bSuccess, const QString &strErrorCode)
{
    // The mask goes away whatever the outcome.
    m_loadingMask->hide();
    m_loadingMask->stop();
    if (bSuccess) {
        // Only the management site or the relogin remain.
        m_ui.stackedWidget->setCurrentIndex(EnterpriseRegisterForm::RegisterSuccessPage);
        // Modality takes effect only when a window is shown, so the window is hidden and shown
        // again around the change.
        hide();
        setWindowModality(Qt::ApplicationModal);
        // On the success page the window can only be closed, not minimised.
        m_ui.btnMinimize->hide();
        show();
        return;
    }
    // A failure keeps the user on the form page with the fields as typed.
    m_ui.stackedWidget->setCurrentIndex(EnterpriseRegisterForm::SetInfoPage);
    // Name conflicts appear as tip windows. A wrong password becomes the password field's error,
    // which blocks further submits until the password is edited.
    if (strErrorCode == QLatin1String(EnterpriseRegister_shortNameTaken)) {
        showTip(UserTipWidget::ShortNameRegistered);
    } else if (strErrorCode == QLatin1String(EnterpriseRegister_nameTaken)) {
        showTip(UserTipWidget::NameRegistered);
    } else if (strErrorCode == QLatin1String(EnterpriseRegister_wrongPassword)) {
        showFieldError(m_ui.lblPasswordErrorTip, m_ui.lblPasswordTip, nullptr, QObject::tr("checkPasswordError"));
    } else {
        // Any other code, the empty one included, is reported as the network being unusable.
        showTip(UserTipWidget::NetworkUnusable);
    }
}

void EnterpriseRegister::showTip(int type)
{
    // Each tip is a new window without a parent.
    auto *tip = new UserTipWidget;
    tip->setTipType(type);
    tip->showNormal();
    tip->activateWindow();
}

void EnterpriseRegister::slot_closeEnterpriseRegisterWidget()
{
    // Only from the success page is the password, as typed, sent out for relogin; from the form
    // page the window just closes.
    if (m_ui.stackedWidget->currentIndex() == EnterpriseRegisterForm::RegisterSuccessPage)
        emit signal_loginAgain(m_ui.passwordLineEdit->getText());
    // WA_DeleteOnClose was set in the constructor, so the window is deleted after this close.
    close();
}

void EnterpriseRegister::slot_gotoEnterpriseBackground()
{
    // The address is trimmed and parsed tolerantly. Only http and https addresses are opened; any
    // other scheme, the empty one included, is logged and ignored.
    const QUrl url(CUrlInfo::getEnterpriseBackgroundUrl().trimmed(), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        LOG_WARN << "EnterpriseRegister::slot_gotoEnterpriseBackground ERROR,the management site's address is "
                    "no web address,scheme=\""
                 << url.scheme() << "\"";
        return;
    }
    CExternalLink::open(url);
}

void EnterpriseRegister::slot_showEnterpriseAgreement()
{
    // A new agreement window each time. It deletes itself when closed, and its return signal shows
    // this window again.
    auto *agreement = new EnterpriseAgreement;
    connect(agreement, &EnterpriseAgreement::signal_return, this, &EnterpriseRegister::slot_showEnterpriseRegister);
    // This window hides while the agreement is open, and slot_showEnterpriseRegister brings it
    // back.
    hide();
    agreement->showNormal();
    agreement->activateWindow();
}

void EnterpriseRegister::slot_showEnterpriseRegister()
{
    show();
    activateWindow();
}

void EnterpriseRegister::slot_enterpriseCityIndexChanged(int index)
{
    ComboboxEx *cityList = m_ui.enterpriseCityComboBox;
    // Going back to no province resets the city list to just the no-choice row and disables it.
    if (index == 0) {
        cityList->clear();
        EnterpriseRegister_fillList(cityList, {CCompanyListFiles::noChoice()});
        cityList->setCurrentIndex(0);
        setCityListEnabled(false);
        return;
    }
    // Cities are looked up by the province's text. A name missing from the map leaves the city
    // list exactly as it was.
    const auto found = m_provinceCities.constFind(m_ui.enterpriseProvinceComboBox->currentText());
    if (found == m_provinceCities.constEnd())
        return;
    cityList->clear();
    EnterpriseRegister_fillList(cityList, {CCompanyListFiles::noChoice()});
    // A province without cities keeps the city list disabled with only the no-choice row.
    if (found->isEmpty()) {
        cityList->setCurrentIndex(0);
        setCityListEnabled(false);
        return;
    }
    EnterpriseRegister_fillList(cityList, *found);
    cityList->setCurrentIndex(0);
    setCityListEnabled(true);
    // The city list uses the same drop-down height as the province list.
    cityList->setListHeight(EnterpriseRegister_provinceListHeight);
    cityList->setScrollBarVisible(true);
}
