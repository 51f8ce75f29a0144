/*
 * Tests for EnterpriseRegister, the sign-up window, against a loopback HTTP server whose
 * registration URL points at RegisterPath. initTestCase stores a fresh RSA public key as the
 * registration key, so sent passwords can be decrypted. It also moves into a temporary program
 * folder and sends opened URLs to FakeDesktop. init resets the server's answer, rewrites both list
 * files and restores the default skin. cleanup deletes every tip, agreement and sign-up window
 * left. Tests fill fields, click Register, wait for the loading mask to hide, then read labels,
 * tips and recorded requests.
 */
#include "CDesktopOpener.h"
#include "CHttpTestWorld.h"
#include "CHttpWorkerRun.h"
#include "CIconButtonEx.h"
#include "CLineEditEx.h"
#include "CRsaHelper.h"
#include "CTestFiles.h"
#include "CTestRsaKeyPair.h"
#include "CTestRunner.h"
#include "CTestShots.h"
#include "CUrlInfo.h"
#include "ComboboxEx.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "EnterpriseAgreement.h"
#include "EnterpriseRegister.h"
#include "LoadingMaskWidget.h"
#include "PushButtonEx.h"
#include "UserTipWidget.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

#include <memory>

namespace {

// Where the registration URL is pointed; answers are set and requests counted under it.
const char RegisterPath[] = "/company/companyRegister";
// Picture file names that stateIcon looks for inside a state label's style sheet.
const QString successGreen = QStringLiteral("zelk_dialog_icon_sucess.png");
const QString successBlue = QStringLiteral("zelk_dialog_icon_sucess_blue.png");
const QString failure = QStringLiteral("zelk_btn_point_cancel_focus.png");

// Two provinces share the name 浙江 with different cities, and 北京 has none.
const QByteArray provinceXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>"
                               "<p Name=\"广东\"><c Name=\"广州\"/><c Name=\"深圳\"/></p>"
                               "<p Name=\"北京\"/>"
                               "<p Name=\"浙江\"><c Name=\"杭州\"/></p>"
                               "<p Name=\"浙江\"><c Name=\"宁波\"/><c Name=\"温州\"/></p></r>";
// The empty-named industry is dropped, so the list shows IT and 教育 after the placeholder.
const QByteArray tradeXml = "<t><a Name=\"IT\"/><a Name=\"\"/><a Name=\"教育\"/></t>";

// Records each URL instead of opening it, and reports success.
class FakeDesktop : public CDesktopOpener::Backend
{
public:
    QList<QUrl> opened;
    bool openUrl(const QUrl &url) override
    {
        opened << url;
        return true;
    }
};

// An encryption that yields empty text, installed to make encrypting the password fail.
QString emptyEncryption(const QString &)
{
    return QString();
}

// A row picked in a list's popup, as the user's click gives it.
void pick(ComboboxEx *list, int row)
{
    list->setCurrentIndex(row);
    list->slot_clicked(list->model()->index(row, 0));
}

// Text typed or committed by an input method into a field, at its cursor.
void type(CLineEditEx *edit, const QString &text)
{
    edit->lineEdit()->insert(text);
}

QStringList rowsOf(const ComboboxEx *list)
{
    QStringList rows;
    for (int row = 0; row < list->count(); ++row)
        rows << list->itemText(row);
    return rows;
}

// Only visible UserTipWidget windows count, so hidden ones from earlier steps are ignored.
QList<UserTipWidget *> shownTips()
{
    QList<UserTipWidget *> tips;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *tip = qobject_cast<UserTipWidget *>(widget); tip && tip->isVisible())
            tips << tip;
    }
    return tips;
}

// A field's message as the user sees it: "error: <text>", "hint" or
// "none", and the state icon's picture ("" when hidden).
QString message(const QLabel *error, const QLabel *hint)
{
    // The error label wins when both labels are shown.
    if (!error->isHidden())
        return QStringLiteral("error: ") + error->text();
    return hint->isHidden() ? QStringLiteral("none") : QStringLiteral("hint");
}

QString stateIcon(const QLabel *state)
{
    if (state->isHidden())
        return QString();
    // The picture is set through the style sheet, so it is found by its file name after a '/'. An
    // unknown sheet is returned whole, so a failed compare shows it.
    const QString sheet = state->styleSheet();
    for (const QString &image : {successGreen, successBlue, failure}) {
        if (sheet.contains(QLatin1String("/") + image))
            return image;
    }
    return sheet;
}

QString nameRule()
{
    // The expected name error: the translated rule, the allowed marks, then the translated ending.
    return QObject::tr("enterpriseNameFormRule") + QStringLiteral("\"_\"、\"-\"、()、（）") + QObject::tr("form");
}

} // namespace

// The sign-up window against the loopback service: its field checks, what
// it sends, how it answers each result, the management site, the agreement
// and the relogin request.
class TstEnterpriseRegister : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void liveName_data();
    void liveName();
    void liveShortName_data();
    void liveShortName();
    void successIconFollowsTheTheme_data();
    void successIconFollowsTheTheme();
    void submitRules_data();
    void submitRules();
    void shortNameCheckedAgainOnSubmit();
    void lengthLimitsHoldOnEveryChange_data();
    void lengthLimitsHoldOnEveryChange();
    void requestCarriesTheFormAndTheEncryptedPassword();
    void nothingChosenSendsTheFirstThreeOnly();
    void encryptionFailureSendsNothing();
    void results_data();
    void results();
    void passwordErrorGoesWhenTyping();
    void reloginOnlyFromTheSuccessPage();
    void managementSite_data();
    void managementSite();
    void locationLists();
    void missingListFiles_data();
    void missingListFiles();
    void agreementRoundTrip();
    void passwordDisplayButton();

private:
    EnterpriseRegister *openWindow();
    void fill(const QString &name, const QString &shortName, const QString &password);
    void clickRegister();
    bool waitForAnswer();
    void writeLists(const QByteArray &provinces, const QByteArray &trades);
    void setAllUrl(const QString &key, const QString &value);

    // Created in initTestCase, so the server lives for the whole run.
    std::unique_ptr<CHttpTestWorld> m_world;
    QTemporaryDir m_program;
    CTestRsaKeyPair m_key;
    // Turns null when the window deletes itself, which waitForAnswer and the closing tests rely
    // on.
    QPointer<EnterpriseRegister> m_window;
    FakeDesktop m_desktop;
};

void TstEnterpriseRegister::initTestCase()
{
    CHttpWorkerRun::registerTypes();
    m_world = std::make_unique<CHttpTestWorld>();
    QVERIFY(m_world->start());
    // Points the registration endpoint's URL at RegisterPath on the loopback server.
    QVERIFY(m_world->pointUrls({{QStringLiteral("/Passport/companyregister"), QLatin1String(RegisterPath)}}));
    // A key of the deployment's own, so the test can read what was sent.
    m_key = CTestRsaKeyPair::generate(2048);
    QVERIFY(!m_key.publicPem.isEmpty());
    setAllUrl(QLatin1String(CRsaHelper::registrationKeySetting()), m_key.publicPem);
    QCOMPARE(CRsaHelper::getRegistrationPublicKey(), m_key.publicPem);
    QVERIFY(m_program.isValid());
    // Relative lookups then use the list files that writeLists places under Resources/BaseConfig
    // here.
    QVERIFY(QDir::setCurrent(m_program.path()));
    CDesktopOpener::setBackend(&m_desktop);
}

void TstEnterpriseRegister::init()
{
    dpiSetFactor(1.0);
    m_world->resetServer();
    // The default answer is a success code given as a JSON string; results() replaces it per row.
    m_world->server().setReply(QLatin1String(RegisterPath), CTestHttpServer::Reply::json(R"({"errCode":"1001"})"));
    writeLists(provinceXml, tradeXml);
    m_desktop.opened.clear();
    // Restores the default skin, which successIconFollowsTheTheme changes.
    CommonFun::setSysUIData(CommonFun::getDefaultSysUIData());
}

void TstEnterpriseRegister::cleanup()
{
    // Passing nullptr after each test keeps encryptionFailureSendsNothing's replacement from
    // reaching the next test.
    EnterpriseRegister::setPasswordEncryption(nullptr);
    // Deleting a window deletes the windows it owns: each is asked for
    // while it is still there.
    QList<QPointer<QWidget>> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<UserTipWidget *>(widget) || qobject_cast<EnterpriseAgreement *>(widget)
            || qobject_cast<EnterpriseRegister *>(widget))
            windows << widget;
    }
    // A window already deleted by its owner has a null QPointer here, and deleting null does
    // nothing.
    for (const QPointer<QWidget> &window : qAsConst(windows))
        delete window.data();
    // Removes the management-site address that managementSite sets.
    setAllUrl(QStringLiteral("/enterprise/enterpriseBackgroundUrl"), QString());
    dpiResetFactor();
}

void TstEnterpriseRegister::setAllUrl(const QString &key, const QString &value)
{
    const QString path = CUrlInfo::filePath();
    {
        // The QSettings is written out when its block ends, before CUrlInfo is given the path
        // again.
        QSettings ini(path, QSettings::IniFormat);
        // An empty value removes the key rather than storing an empty string.
        if (value.isEmpty())
            ini.remove(key);
        else
            ini.setValue(key, value);
    }
    CUrlInfo::setFilePath(path);
}

void TstEnterpriseRegister::writeLists(const QByteArray &provinces, const QByteArray &trades)
{
    const QString folder = m_program.filePath(QStringLiteral("Resources/BaseConfig/"));
    QFile::remove(folder + QStringLiteral("ProvinceWeath.xml"));
    QFile::remove(folder + QStringLiteral("Trades.xml"));
    // A null QByteArray leaves the file absent, while any other content is written, even if
    // malformed.
    if (!provinces.isNull())
        QVERIFY(writeTestFile(folder + QStringLiteral("ProvinceWeath.xml"), provinces));
    if (!trades.isNull())
        QVERIFY(writeTestFile(folder + QStringLiteral("Trades.xml"), trades));
}

EnterpriseRegister *TstEnterpriseRegister::openWindow()
{
    m_window = new EnterpriseRegister;
    m_window->show();
    // Returns nullptr when the window is never exposed, which QVERIFY(openWindow()) turns into a
    // failure; m_window still holds the window for cleanup.
    if (!QTest::qWaitForWindowExposed(m_window))
        return nullptr;
    return m_window;
}

void TstEnterpriseRegister::fill(const QString &name, const QString &shortName, const QString &password)
{
    m_window->form().enterpriseNameLineEdit->setText(name);
    m_window->form().enterpriseForShortLineEdit->setText(shortName);
    m_window->form().passwordLineEdit->setText(password);
}

void TstEnterpriseRegister::clickRegister()
{
    // btnRegister wraps a QPushButton, which gets the real mouse click.
    auto *button = m_window->form().btnRegister->findChild<QPushButton *>();
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

bool TstEnterpriseRegister::waitForAnswer()
{
    // The loading mask stays up while a request is out. Returns false if the window is gone or the
    // mask is still shown after 5 s.
    return QTest::qWaitFor([this] { return m_window && !m_window->loadingMask()->isVisible(); }, 5000);
}

void TstEnterpriseRegister::liveName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("icon");

    QTest::newRow("emptied") << "" << "hint" << "";
    // Blanks alone fail the character rule while typing, though on submit a name of blanks counts
    // as empty.
    QTest::newRow("blanks only") << "   " << QStringLiteral("error: ") + nameRule() << failure;
    // Three valid characters are short but not an error while typing: the hint stays and no icon
    // shows.
    QTest::newRow("three valid") << "abc" << "hint" << "";
    QTest::newRow("four valid") << QStringLiteral("测试企业") << "hint" << successGreen;
    QTest::newRow("blank inside") << "ab cd" << QStringLiteral("error: ") + nameRule() << failure;
    QTest::newRow("full-width question mark") << QStringLiteral("企业？") << QStringLiteral("error: ") + nameRule()
                                              << failure;
}

void TstEnterpriseRegister::liveName()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, icon);
    QVERIFY(openWindow());
    const EnterpriseRegisterForm &ui = m_window->form();
    // Typing "x?" first puts the field into its error state, so each row checks that the state is
    // left again; the clear then leaves the typed text as the field's only text.
    QTest::keyClicks(ui.enterpriseNameLineEdit->lineEdit(), QStringLiteral("x?"));
    ui.enterpriseNameLineEdit->lineEdit()->clear();
    type(ui.enterpriseNameLineEdit, typed);

    QCOMPARE(::message(ui.lblEnterpriseNameErrTip, ui.lblEnterpriseNameTip), message);
    QCOMPARE(stateIcon(ui.lblEnterpriseNameState), icon);
    // The clear button stays hidden in every row.
    QVERIFY(ui.btnClearEnterpriseName->isHidden());
}

void TstEnterpriseRegister::liveShortName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("icon");

    const QString rule = QStringLiteral("error: ") + QObject::tr("enterpriseForShortRule");
    QTest::newRow("emptied") << "" << "hint" << "";
    QTest::newRow("one letter") << "a" << "hint" << "";
    QTest::newRow("three letters and digits") << "a1B" << "hint" << successGreen;
    QTest::newRow("hyphen") << "a-b" << rule << failure;
    QTest::newRow("inner blank") << "a b" << rule << failure;
    QTest::newRow("not ASCII") << QStringLiteral("ab企") << rule << failure;
    // Outer blanks are trimmed before the check, so " ab " counts as the two letters ab, enough
    // for the success icon.
    QTest::newRow("blanks at the ends are trimmed") << " ab " << "hint" << successGreen;
}

void TstEnterpriseRegister::liveShortName()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, icon);
    QVERIFY(openWindow());
    const EnterpriseRegisterForm &ui = m_window->form();
    // "?" first for the error state, as in liveName.
    QTest::keyClicks(ui.enterpriseForShortLineEdit->lineEdit(), QStringLiteral("?"));
    ui.enterpriseForShortLineEdit->lineEdit()->clear();
    type(ui.enterpriseForShortLineEdit, typed);

    QCOMPARE(::message(ui.lblEnterpriseForShortErrTip, ui.lblEnterpriseForShortTip), message);
    QCOMPARE(stateIcon(ui.lblEnterpriseForShortState), icon);
}

void TstEnterpriseRegister::successIconFollowsTheTheme_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("icon");
    // The green and grey themes use the green icon; the blue theme and any other pack ID use the
    // blue one.
    QTest::newRow("green") << "ThemeGreen" << successGreen;
    QTest::newRow("grey") << "ThemeGrey" << successGreen;
    QTest::newRow("blue") << "ThemeBlue" << successBlue;
    QTest::newRow("a pack theme") << "Sky" << successBlue;
}

void TstEnterpriseRegister::successIconFollowsTheTheme()
{
    QFETCH(QString, theme);
    QFETCH(QString, icon);
    SysUIData skin = CommonFun::getSysUIData();
    skin.setPackID(theme);
    CommonFun::setSysUIData(skin);
    QVERIFY(openWindow());

    // Both values are valid, so both state icons show the theme's success picture.
    fill(QStringLiteral("Acme"), QStringLiteral("acme"), QString());

    QCOMPARE(stateIcon(m_window->form().lblEnterpriseNameState), icon);
    QCOMPARE(stateIcon(m_window->form().lblEnterpriseForShortState), icon);
}

void TstEnterpriseRegister::submitRules_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("messages");

    // The messages are in field order: name, short name, password; "hint" means no error.
    const QString must = QStringLiteral("error: ") + QObject::tr("mustInputField");
    QTest::newRow("all empty") << QStringList{"", "", ""} << QStringList{must, must, must};
    // On submit a name of blanks counts as empty, unlike its error while typing.
    QTest::newRow("name of blanks") << QStringList{"   ", "acme", "pw"}
                                    << QStringList{must, "hint", "hint"};
    // "abc" is one short of the name's four characters and "a" is too short for a short name, so
    // both get length errors.
    QTest::newRow("short name") << QStringList{"abc", "a", "pw"}
                                << QStringList{"error: " + QObject::tr("inputNormalEnterpriseNameLengthString"),
                                               "error: " + QObject::tr("inputNormalEnterpriseForShortLengthString"),
                                               "hint"};
    // A password of blanks counts as empty.
    QTest::newRow("password of blanks") << QStringList{"Acme", "acme", "   "} << QStringList{"hint", "hint", must};
    // The error left by typing an invalid short name blocks sending.
    QTest::newRow("invalid short name left by typing")
        << QStringList{"Acme", "ac-me", "pw"}
        << QStringList{"hint", "error: " + QObject::tr("enterpriseForShortRule"), "hint"};
    QTest::newRow("all valid") << QStringList{"Acme", "acme", "pw"} << QStringList{"hint", "hint", "hint"};
}

void TstEnterpriseRegister::submitRules()
{
    QFETCH(QStringList, fields);
    QFETCH(QStringList, messages);
    QVERIFY(openWindow());
    fill(fields.at(0), fields.at(1), fields.at(2));

    clickRegister();
    // A request goes out only when all three fields show the hint, so only then is the answer
    // awaited; the request count confirms it.
    const bool sent = messages == QStringList{"hint", "hint", "hint"};
    if (sent)
        QVERIFY2(waitForAnswer(), "the registration got no answer");

    QVERIFY(m_window);
    const EnterpriseRegisterForm &ui = m_window->form();
    QCOMPARE((QStringList{::message(ui.lblEnterpriseNameErrTip, ui.lblEnterpriseNameTip),
                          ::message(ui.lblEnterpriseForShortErrTip, ui.lblEnterpriseForShortTip),
                          ::message(ui.lblPasswordErrorTip, ui.lblPasswordTip)}),
             messages);
    QCOMPARE(m_world->server().requestCount(QLatin1String(RegisterPath)), sent ? 1 : 0);
}

// A short name that reached the field without the live check (its signals
// held back) is still refused on register.
void TstEnterpriseRegister::shortNameCheckedAgainOnSubmit()
{
    QVERIFY(openWindow());
    fill(QStringLiteral("Acme"), QStringLiteral("acme"), QStringLiteral("pw"));
    CLineEditEx *shortName = m_window->form().enterpriseForShortLineEdit;
    // With signals blocked, setText skips the live check, so only the check run on Register can
    // catch the value.
    shortName->blockSignals(true);
    shortName->setText(QStringLiteral("a&encryptPassword=x"));
    shortName->blockSignals(false);

    clickRegister();

    QCOMPARE(::message(m_window->form().lblEnterpriseForShortErrTip, m_window->form().lblEnterpriseForShortTip),
             QStringLiteral("error: ") + QObject::tr("enterpriseForShortRule"));
    QVERIFY(!m_window->loadingMask()->isVisible());
    QCOMPARE(m_world->server().requestCount(QLatin1String(RegisterPath)), 0);
}

void TstEnterpriseRegister::lengthLimitsHoldOnEveryChange_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");

    // One ideograph, counted as 2 units toward the name's budget of 50.
    const QString han(QChar(0x4F01));
    // Typed "ab" uses 2 units, leaving 48, so 24 of the 30 pasted ideographs fit; with letters, 48
    // of the 60 fit.
    QTest::newRow("name: 50 units, an ideograph counting 2")
        << 0 << han.repeated(30) << QStringLiteral("ab") + han.repeated(24);
    QTest::newRow("name: letters") << 0 << QString(60, QLatin1Char('x')) << QStringLiteral("ab") + QString(48, 'x');
    // The short name keeps 11 characters: "ab" plus the first 9 pasted, abcdefghi.
    QTest::newRow("short name: 11") << 1 << QStringLiteral("abcdefghijklmn") << QStringLiteral("ababcdefghi");
    // The password keeps 20: "ab" plus 18 of the pasted p.
    QTest::newRow("password: 20") << 2 << QString(30, QLatin1Char('p')) << QStringLiteral("ab") + QString(18, 'p');
}

// Typed first, then a long text pasted after: the budget holds.
void TstEnterpriseRegister::lengthLimitsHoldOnEveryChange()
{
    QFETCH(int, field);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    QVERIFY(openWindow());
    const EnterpriseRegisterForm &ui = m_window->form();
    // field picks from these in order: 0 name, 1 short name, 2 password.
    CLineEditEx *edit = QList<CLineEditEx *>{ui.enterpriseNameLineEdit, ui.enterpriseForShortLineEdit,
                                             ui.passwordLineEdit}
                            .at(field);

    QTest::keyClicks(edit->lineEdit(), QStringLiteral("ab"));
    edit->lineEdit()->insert(pasted);

    QCOMPARE(edit->lineEdit()->text(), kept);
}

void TstEnterpriseRegister::requestCarriesTheFormAndTheEncryptedPassword()
{
    QVERIFY(openWindow());
    const EnterpriseRegisterForm &ui = m_window->form();
    // Name and password carry outer blanks: the body holds the trimmed name, and the decrypted
    // password is trimmed too, keeping its inner blank.
    fill(QStringLiteral(" 测试企业（深圳） "), QStringLiteral("acme01"), QStringLiteral(" s3cret Pass "));
    // With the placeholder at row 0, these are 50~150人, 广东, then 深圳 among its cities, and 教育 once
    // the empty industry is dropped.
    pick(ui.enterpriseScaleComboBox, 2);
    pick(ui.enterpriseProvinceComboBox, 1);
    pick(ui.enterpriseCityComboBox, 2);
    pick(ui.enterpriseTradesComboBox, 2);

    clickRegister();
    // The mask is shown between the click and the answer.
    QVERIFY(m_window->loadingMask()->isVisible());
    QVERIFY2(waitForAnswer(), "the registration got no answer");

    QCOMPARE(m_world->server().requestCount(QLatin1String(RegisterPath)), 1);
    const CTestHttpServer::Request request = m_world->server().requests().first();
    QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    // Six fields in a fixed order, with values UTF-8 percent-encoded.
    const QList<QByteArray> fields = request.body.split('&');
    QCOMPARE(fields.size(), 6);
    QCOMPARE(fields.at(0), "companyName=" + QString::fromUtf8("测试企业（深圳）").toUtf8().toPercentEncoding());
    QCOMPARE(fields.at(1), QByteArray("companyCode=acme01"));
    QVERIFY(fields.at(2).startsWith("encryptPassword="));
    QCOMPARE(fields.at(3), "scale=" + QString::fromUtf8("50~150人").toUtf8().toPercentEncoding());
    // location joins the province and the city with no separator.
    QCOMPARE(fields.at(4), "location=" + QString::fromUtf8("广东深圳").toUtf8().toPercentEncoding());
    QCOMPARE(fields.at(5), "industry=" + QString::fromUtf8("教育").toUtf8().toPercentEncoding());
    // The service's private key reads the trimmed password back.
    const QString cipher =
        QString::fromUtf8(QByteArray::fromPercentEncoding(fields.at(2).mid(int(qstrlen("encryptPassword=")))));
    QCOMPARE(CRsaHelper::rsaPrivateDecryptText(m_key.privatePem, cipher), QStringLiteral("s3cret Pass"));
}

void TstEnterpriseRegister::nothingChosenSendsTheFirstThreeOnly()
{
    QVERIFY(openWindow());
    fill(QStringLiteral("Acme"), QStringLiteral("acme"), QStringLiteral("pw"));
    // A city list left at its first row sends the province alone.
    pick(m_window->form().enterpriseProvinceComboBox, 2);

    clickRegister();
    QVERIFY2(waitForAnswer(), "the registration got no answer");

    const QList<QByteArray> fields = m_world->server().requests().first().body.split('&');
    // The three fields always sent plus location; a scale and an industry left at the placeholder
    // are left out.
    QCOMPARE(fields.size(), 4);
    QCOMPARE(fields.at(3), "location=" + QString::fromUtf8("北京").toUtf8().toPercentEncoding());
}

// No empty password goes out as a wrong one: the window says what failed.
void TstEnterpriseRegister::encryptionFailureSendsNothing()
{
    // An encryption returning empty text must stop the request.
    EnterpriseRegister::setPasswordEncryption(&emptyEncryption);
    QVERIFY(openWindow());
    fill(QStringLiteral("Acme"), QStringLiteral("acme"), QStringLiteral("pw"));

    clickRegister();
    // A short wait, so that a request, had one been sent, would already show in the count.
    QTest::qWait(50);

    QCOMPARE(m_world->server().requestCount(QLatin1String(RegisterPath)), 0);
    QVERIFY(!m_window->loadingMask()->isVisible());
    QCOMPARE(::message(m_window->form().lblPasswordErrorTip, m_window->form().lblPasswordTip),
             QStringLiteral("error: ") + QObject::tr("passwordEncryptFailed"));
    // The failure shows on the password field, not as a tip window.
    QVERIFY(shownTips().isEmpty());
}

void TstEnterpriseRegister::results_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("tip");
    QTest::addColumn<QString>("password");

    // none marks rows with no tip window; otherwise tip indexes the keys list in results().
    const int none = -1;
    // The success code is also accepted as the number 1001, not only as the string init sets; page
    // 3 is the success page.
    QTest::newRow("registered") << 200 << QByteArray(R"({"errCode":1001})") << 3 << none << "hint";
    // -2 and -3 bring the taken tips and -4 marks the password field instead. Any other code, a
    // missing code, an unreadable body or a 500 status brings the tip at index 0.
    QTest::newRow("short name taken") << 200 << QByteArray(R"({"errCode":"-2"})") << 0 << 2 << "hint";
    QTest::newRow("name taken") << 200 << QByteArray(R"({"errCode":"-3"})") << 0 << 1 << "hint";
    QTest::newRow("wrong password") << 200 << QByteArray(R"({"errCode":"-4"})") << 0 << none
                                    << QStringLiteral("error: ") + QObject::tr("checkPasswordError");
    QTest::newRow("another code") << 200 << QByteArray(R"({"errCode":"-9"})") << 0 << 0 << "hint";
    QTest::newRow("no code") << 200 << QByteArray(R"({"result":1})") << 0 << 0 << "hint";
    QTest::newRow("unreadable body") << 200 << QByteArray("<html>") << 0 << 0 << "hint";
    // A 500 status fails even with the success code in its body.
    QTest::newRow("server error") << 500 << QByteArray(R"({"errCode":"1001"})") << 0 << 0 << "hint";
}

void TstEnterpriseRegister::results()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, page);
    QFETCH(int, tip);
    QFETCH(QString, password);
    m_world->server().setReply(QLatin1String(RegisterPath), CTestHttpServer::Reply::json(body, status));
    QVERIFY(openWindow());
    fill(QStringLiteral("Acme"), QStringLiteral("acme"), QStringLiteral("pw"));

    clickRegister();
    QVERIFY2(waitForAnswer(), "the registration got no answer");

    const EnterpriseRegisterForm &ui = m_window->form();
    QCOMPARE(ui.stackedWidget->currentIndex(), page);
    QCOMPARE(::message(ui.lblPasswordErrorTip, ui.lblPasswordTip), password);
    // Whatever the answer, the form keeps what was typed.
    QCOMPARE(ui.enterpriseNameLineEdit->getText(), QStringLiteral("Acme"));
    const QList<UserTipWidget *> tips = shownTips();
    QCOMPARE(tips.size(), tip < 0 ? 0 : 1);
    if (tip >= 0) {
        const char *keys[] = {"currentNetCannotUsed", "enterpriseNameHasRegistered", "enterpriseForShortHasRegistered"};
        QCOMPARE(tips.first()->form().lblTip->text(), QObject::tr(keys[tip]));
        QVERIFY(tips.first()->isModal());
    }
    // On success the window stays shown, application-modal and without a minimize button.
    if (page == 3) {
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->windowModality(), Qt::ApplicationModal);
        QVERIFY(ui.btnMinimize->isHidden());
        QVERIFY(keepTestShot(m_window, QStringLiteral("enterpriseregister-success")));
    }
}

void TstEnterpriseRegister::passwordErrorGoesWhenTyping()
{
    m_world->server().setReply(QLatin1String(RegisterPath), CTestHttpServer::Reply::json(R"({"errCode":"-4"})"));
    QVERIFY(openWindow());
    fill(QStringLiteral("Acme"), QStringLiteral("acme"), QStringLiteral("pw"));
    clickRegister();
    QVERIFY2(waitForAnswer(), "the registration got no answer");
    const EnterpriseRegisterForm &ui = m_window->form();
    QVERIFY(!ui.lblPasswordErrorTip->isHidden());

    // The error blocks a second try until the password changes.
    clickRegister();
    QCOMPARE(m_world->server().requestCount(QLatin1String(RegisterPath)), 1);
    QTest::keyClicks(ui.passwordLineEdit->lineEdit(), QStringLiteral("2"));
    QCOMPARE(::message(ui.lblPasswordErrorTip, ui.lblPasswordTip), QStringLiteral("hint"));
}

void TstEnterpriseRegister::reloginOnlyFromTheSuccessPage()
{
    QVERIFY(openWindow());
    QSignalSpy relogin(m_window.data(), &EnterpriseRegister::signal_loginAgain);
    // Closing before any success deletes the window without a relogin.
    m_window->form().btnClose->clicked();
    QTRY_VERIFY2_WITH_TIMEOUT(!m_window, "the window did not close", 2000);
    QVERIFY(relogin.isEmpty());

    QVERIFY(openWindow());
    QSignalSpy again(m_window.data(), &EnterpriseRegister::signal_loginAgain);
    // The relogin carries the trimmed password "pw 2" with its inner blank.
    fill(QStringLiteral("Acme"), QStringLiteral("acme"), QStringLiteral(" pw 2 "));
    clickRegister();
    QVERIFY2(waitForAnswer(), "the registration got no answer");
    // Close on the success page emits signal_loginAgain once, then the window deletes itself.
    m_window->form().btnClose->clicked();

    QCOMPARE(again.size(), 1);
    QCOMPARE(again.first().first().toString(), QStringLiteral("pw 2"));
    QTRY_VERIFY2_WITH_TIMEOUT(!m_window, "the window did not close after its success", 2000);
}

void TstEnterpriseRegister::managementSite_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("opened");

    // An empty setting uses the built-in address, of which only the https scheme is checked.
    QTest::newRow("the built-in address is https") << "" << "https";
    QTest::newRow("http") << "http://admin.example.com/eadmin-web" << "http://admin.example.com/eadmin-web";
    QTest::newRow("https") << "https://admin.example.com/x?a=1" << "https://admin.example.com/x?a=1";
    // Only http and https addresses are opened; file, javascript, ftp and a bare host open
    // nothing.
    QTest::newRow("a local file") << "file:///etc/passwd" << "";
    QTest::newRow("a script") << "javascript:alert(1)" << "";
    QTest::newRow("another program's scheme") << "ftp://admin.example.com/" << "";
    QTest::newRow("no scheme") << "admin.example.com" << "";
}

void TstEnterpriseRegister::managementSite()
{
    QFETCH(QString, configured);
    QFETCH(QString, opened);
    setAllUrl(QStringLiteral("/enterprise/enterpriseBackgroundUrl"), configured);
    QVERIFY(openWindow());

    // m_desktop records the open instead of launching a browser.
    QTest::mouseClick(m_window->form().btnEnterpriseBackground, Qt::LeftButton);

    if (opened.isEmpty()) {
        QVERIFY(m_desktop.opened.isEmpty());
    } else {
        QCOMPARE(m_desktop.opened.size(), 1);
        const QString url = m_desktop.opened.first().toString();
        QVERIFY2(opened == QLatin1String("https") ? url.startsWith("https://") : url == opened, qPrintable(url));
    }
}

void TstEnterpriseRegister::locationLists()
{
    QVERIFY(openWindow());
    const EnterpriseRegisterForm &ui = m_window->form();
    ComboboxEx *province = ui.enterpriseProvinceComboBox;
    ComboboxEx *city = ui.enterpriseCityComboBox;
    // Both provinces of the same name stay listed.
    QCOMPARE(rowsOf(province), (QStringList{"请选择", "广东", "北京", "浙江", "浙江"}));
    // The city list holds only the placeholder and stays disabled until a province with cities is
    // picked.
    QCOMPARE(rowsOf(city), QStringList{"请选择"});
    QVERIFY(!city->isEnabled());
    // The empty-named industry is not listed.
    QCOMPARE(rowsOf(ui.enterpriseTradesComboBox), (QStringList{"请选择", "IT", "教育"}));

    pick(province, 1);
    QCOMPARE(rowsOf(city), (QStringList{"请选择", "广州", "深圳"}));
    QVERIFY(city->isEnabled());
    pick(city, 2);
    QCOMPARE(city->currentText(), QStringLiteral("深圳"));

    // The same province again starts its cities over.
    pick(province, 1);
    // Picking the same province again puts the city back on its placeholder.
    QCOMPARE(city->currentIndex(), 0);

    // Either province of a doubled name shows the later one's cities.
    pick(province, 3);
    QCOMPARE(rowsOf(city), (QStringList{"请选择", "宁波", "温州"}));

    // A province without cities leaves the city list at its placeholder and disabled, and so does
    // going back to row 0.
    pick(province, 2);
    QCOMPARE(rowsOf(city), QStringList{"请选择"});
    QVERIFY(!city->isEnabled());

    pick(province, 1);
    pick(province, 0);
    QCOMPARE(rowsOf(city), QStringList{"请选择"});
    QVERIFY(!city->isEnabled());
}

void TstEnterpriseRegister::missingListFiles_data()
{
    QTest::addColumn<QByteArray>("provinces");
    QTest::addColumn<QByteArray>("trades");
    QTest::addColumn<bool>("locationEnabled");
    QTest::addColumn<bool>("tradesEnabled");

    // A null array leaves a file missing and malformed XML is unreadable. Industries that are all
    // unnamed read fine but give an empty list, so that list stays disabled.
    QTest::newRow("no files") << QByteArray() << QByteArray() << false << false;
    QTest::newRow("malformed files") << QByteArray("<r><p Name=\"x\">") << QByteArray("<t") << false << false;
    QTest::newRow("industries without names") << provinceXml << QByteArray("<t><a/><a Name=\"\"/></t>") << true
                                              << false;
}

// Registration still works, without the lists' values.
void TstEnterpriseRegister::missingListFiles()
{
    QFETCH(QByteArray, provinces);
    QFETCH(QByteArray, trades);
    QFETCH(bool, locationEnabled);
    QFETCH(bool, tradesEnabled);
    writeLists(provinces, trades);
    QVERIFY(openWindow());
    const EnterpriseRegisterForm &ui = m_window->form();

    QCOMPARE(ui.enterpriseProvinceComboBox->isEnabled(), locationEnabled);
    QVERIFY(!ui.enterpriseCityComboBox->isEnabled());
    QCOMPARE(ui.enterpriseTradesComboBox->isEnabled(), tradesEnabled);
    // Three rows, IT and 教育 after the placeholder, or the placeholder alone.
    QCOMPARE(ui.enterpriseTradesComboBox->count(), tradesEnabled ? 3 : 1);

    fill(QStringLiteral("Acme"), QStringLiteral("acme"), QStringLiteral("pw"));
    clickRegister();
    QVERIFY2(waitForAnswer(), "the registration got no answer");
    const QByteArray body = m_world->server().requests().first().body;
    // Only the first three fields go out.
    QVERIFY2(body.startsWith("companyName=Acme&companyCode=acme&encryptPassword="), body.constData());
    QCOMPARE(body.split('&').size(), 3);
}

void TstEnterpriseRegister::agreementRoundTrip()
{
    QVERIFY(openWindow());
    const EnterpriseRegisterForm &ui = m_window->form();
    // "a-b" is an invalid short name whose error must survive the trip to the agreement and back.
    fill(QStringLiteral("Acme"), QStringLiteral("a-b"), QStringLiteral("pw"));

    QTest::mouseClick(ui.btnAgreement, Qt::LeftButton);
    // Opening the agreement hides the sign-up window.
    QVERIFY(!m_window->isVisible());
    EnterpriseAgreement *agreement = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *shown = qobject_cast<EnterpriseAgreement *>(widget); shown && shown->isVisible())
            agreement = shown;
    }
    QVERIFY(agreement);
    QCOMPARE(agreement->windowModality(), Qt::ApplicationModal);
    QVERIFY(agreement->windowFlags() & Qt::WindowStaysOnTopHint);

    // Back shows the sign-up window again, with its fields and error states as they were.
    QTest::mouseClick(agreement->form().btnBack->findChild<QPushButton *>(), Qt::LeftButton);

    QVERIFY(!agreement->isVisible());
    QVERIFY(m_window->isVisible());
    QCOMPARE(ui.enterpriseNameLineEdit->getText(), QStringLiteral("Acme"));
    QCOMPARE(::message(ui.lblEnterpriseForShortErrTip, ui.lblEnterpriseForShortTip),
             QStringLiteral("error: ") + QObject::tr("enterpriseForShortRule"));

    // Closed any other way, the agreement leaves the sign-up window hidden.
    QTest::mouseClick(ui.btnAgreement, Qt::LeftButton);
    QPointer<EnterpriseAgreement> second;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *shown = qobject_cast<EnterpriseAgreement *>(widget); shown && shown->isVisible())
            second = shown;
    }
    QVERIFY(second);
    // A close not through the agreement's buttons sends no signal_return, so the sign-up window
    // stays hidden.
    second->close();
    QVERIFY(!m_window->isVisible());
}

void TstEnterpriseRegister::passwordDisplayButton()
{
    QVERIFY(openWindow());
    CLineEditEx *password = m_window->form().passwordLineEdit;
    // The password starts hidden, and the display button is hidden while the field is empty.
    QCOMPARE(password->lineEdit()->echoMode(), QLineEdit::Password);
    auto *display = password->findChild<CIconButtonEx *>();
    QVERIFY(display && display->isHidden());

    QTest::keyClicks(password->lineEdit(), QStringLiteral("pw"));
    QVERIFY(!display->isHidden());
    // Each click toggles between Normal and Password, and clearing the field hides the button
    // again.
    display->clicked();
    QCOMPARE(password->lineEdit()->echoMode(), QLineEdit::Normal);
    display->clicked();
    QCOMPARE(password->lineEdit()->echoMode(), QLineEdit::Password);
    password->lineEdit()->clear();
    QVERIFY(display->isHidden());
}

ORVANE_TEST_MAIN(TstEnterpriseRegister)
#include "tst_enterpriseregister.moc"
