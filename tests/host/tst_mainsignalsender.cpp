/*
 * Tests the MainSignalSender hub by itself. It checks that the hub is one parentless instance,
 * that its signals are declared with exactly the listed signatures and order, and that each emit
 * method fires only its own signals with the given arguments. emitOperations_data pairs a callable
 * that invokes one emit method with the emissions it must cause. emitOperations puts a spy on
 * every signal before calling it and then checks each spy. The last two tests connect through
 * lambdas and through signature strings, so a renamed or retyped signal fails here.
 */
#include "CTestRunner.h"
#include "MainSignalSender.h"

#include <QMetaMethod>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

using EmitOp = std::function<void(MainSignalSender *)>;

// One expected emission: the normalized signature as methodSignature reports it, and the arguments
// in order.
struct Emission
{
    QByteArray signature;
    QVariantList arguments;
};
using Emissions = QVector<Emission>;

// Sets only the two members that sameArgument compares for a card.
VcardInfo card(const QString &userId, const QString &nickName)
{
    VcardInfo vcard;
    vcard.setUserId(userId);
    vcard.setNickName(nickName);
    return vcard;
}

SysUIData skin(const QString &packId, const QString &themeColor)
{
    SysUIData data;
    data.setPackId(packId);
    data.setThemeColor(themeColor);
    return data;
}

// The pixmap is filled so that comparing images compares defined pixels, not whatever an unfilled
// 4x3 pixmap holds.
QPixmap photo()
{
    QPixmap pix(4, 3);
    pix.fill(Qt::red);
    return pix;
}

using StringMap = QMap<QString, QString>;

// Records without operator== are told apart by the members the tests set.
bool sameArgument(const QVariant &actual, const QVariant &expected)
{
    // Types must match before values are compared, so an int received where a qlonglong is
    // expected fails. That is how the progress row checks that sizes arrive as 64-bit values.
    const int type = expected.userType();
    if (actual.userType() != type)
        return false;
    if (type == qMetaTypeId<VcardInfo>()) {
        const auto a = actual.value<VcardInfo>(), e = expected.value<VcardInfo>();
        return a.getUserId() == e.getUserId() && a.getNickName() == e.getNickName();
    }
    if (type == qMetaTypeId<SysUIData>()) {
        const auto a = actual.value<SysUIData>(), e = expected.value<SysUIData>();
        return a.getPackId() == e.getPackId() && a.getThemeColor() == e.getThemeColor();
    }
    // Request lists are compared by length only, since the tests fill them with default records.
    if (type == qMetaTypeId<QList<RequestData>>())
        return actual.value<QList<RequestData>>().size()
            == expected.value<QList<RequestData>>().size();
    // QPixmap has no equality operator, so both sides are converted to QImage and compared pixel
    // by pixel. The red 4x3 photo matches only another red 4x3 image.
    if (type == qMetaTypeId<QPixmap>())
        return actual.value<QPixmap>().toImage() == expected.value<QPixmap>().toImage();
    if (type == qMetaTypeId<StringMap>())
        return actual.value<StringMap>() == expected.value<StringMap>();
    // Strings, ints, bools and qlonglong fall through to QVariant equality.
    return actual == expected;
}

// Stand-ins for the windows' slots, declared the way the receivers declare
// them, since they connect by signature text.
class Receiver : public QObject
{
    Q_OBJECT

public:
    // Every slot increments this counter, so a test can tell that the connected slot ran exactly
    // once.
    int calls = 0;

public slots:
    void slot_appInfoChange(QString, int) { ++calls; }
    void slot_IsConnected(bool) { ++calls; }
    void slot_login() { ++calls; }
    void slot_loggerChanged(QString) { ++calls; }
    void slot_disconnectnet(bool) { ++calls; }
    // With two slot_disconnectnet overloads, a string connect picks the one named in the text: the
    // bool overload pairs with signal_disConnectNet, the empty one with
    // signal_disConnectNetForSys.
    void slot_disconnectnet() { ++calls; }
    void slot_deleFriendSucceed(const QString &) { ++calls; }
    void slot_updatevcard(const QString &, const VcardInfo &) { ++calls; }
    void slot_removeActJid(const QString &) { ++calls; }
    void slot_UpdateFrdHead(const QString &, const QString &) { ++calls; }
    void slot_skinChange(const SysUIData &) { ++calls; }
    void slot_notifyRegisterState(int) { ++calls; }
    void slot_notifyDownloadServiceIconResult(const QString &, const QString &) { ++calls; }
    // The slot name is used exactly as written here, and the SLOT text in
    // receiversConnectBySignature_data must match it letter for letter.
    void slot_favoriteFileDownlaodFinished(QString, bool, QString) { ++calls; }
    // Declared with qint64 while the signal's signature reads qlonglong; the test requires the
    // string connect to accept this pairing.
    void slot_favoriteFileDownloadProgress(QString, qint64, qint64) { ++calls; }
    void slot_forceLogoutByMobile(QString) { ++calls; }
    void slot_notifyDownloadAppIconResult(QString, QString) { ++calls; }
};

} // namespace

// addColumn and QFETCH need the callable and the emission list known to the meta-type system,
// which Q_DECLARE_METATYPE provides.
Q_DECLARE_METATYPE(EmitOp)
Q_DECLARE_METATYPE(Emissions)

class tst_MainSignalSender : public QObject
{
    Q_OBJECT

private slots:
    void instanceIsSingleAndParentless();
    void declaresTheSignalsInOrder();
    void emitOperations_data();
    void emitOperations();
    void disconnectNetAlwaysReachesTheTray_data();
    void disconnectNetAlwaysReachesTheTray();
    void receiversConnectBySignature_data();
    void receiversConnectBySignature();
};

void tst_MainSignalSender::instanceIsSingleAndParentless()
{
    // Repeated calls return the same pointer, and the hub has no QObject parent, so no parent's
    // destruction deletes it.
    MainSignalSender *sender = MainSignalSender::instance();
    QVERIFY(sender);
    QCOMPARE(MainSignalSender::instance(), sender);
    QVERIFY(!sender->parent());
}

void tst_MainSignalSender::declaresTheSignalsInOrder()
{
    const QList<QByteArray> expected = {
        "signal_appInfoChange(QString,int)",
        "signal_updateRootTip()",
        "signal_isConnected(bool)",
        "signal_login()",
        "signal_logout()",
        "signal_labelrequestWithNoName(QString,QString,QString,bool)",
        "signal_notifyMissingCallCount(int)",
        "signal_password_error()",
        "signal_application_reopen()",
        "signal_noHide()",
        "signal_myProfileReceived()",
        "signal_setphoto(QPixmap)",
        "signal_opendlgofjid(QString)",
        "signal_initmsg()",
        "signal_loggerChanged(QString)",
        "signal_disConnectNet(bool)",
        "signal_disConnectNetForSys()",
        "signal_changeSocketError()",
        "signal_LoginTip(QString)",
        "signal_delFriend(QString)",
        "signal_friendInfo(QString,VcardInfo)",
        "signal_MyConfirmedResultReceived(QMap<QString,QString>)",
        "signal_MyUnconfirmedResultReceived(QMap<QString,QStringList>,QMap<QString,QString>)",
        "signal_labelrequest(QString,QString,QString,bool,QString)",
        "signal_reqlist(QList<RequestData>)",
        "signal_disHandleReqlist(QList<RequestData>)",
        "signal_StrToBlock(QString)",
        "signal_UpdateFrdHead(QString,QString)",
        "signal_clearMsgBox()",
        "signal_skinChange(SysUIData)",
        "signal_receiveNewVersion()",
        "signal_notifyRegisterState(int)",
        "signal_notifyRegisterUserIDAvailable(bool)",
        "signal_friendFullVcardInfo(QString,VcardInfo)",
        "signal_notifyDownloadServiceIconResult(QString,QString)",
        "signal_favoriteFileDownloadFinished(QString,bool,QString)",
        "signal_favoriteFileDownloadProgress(QString,qlonglong,qlonglong)",
        "signal_forceLogoutByMobile(QString)",
        "signal_notifyDownloadAppIconResult(QString,QString)",
        "signal_accountHasLocked()",
    };
    // Uses the static meta-object, so no instance is needed; starting at methodOffset skips
    // QObject's own methods.
    const QMetaObject &meta = MainSignalSender::staticMetaObject;
    QList<QByteArray> declared;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        // Every method the class declares must be a signal, so adding a slot or invokable to the
        // hub fails here.
        QCOMPARE(method.methodType(), QMetaMethod::Signal);
        declared << method.methodSignature();
    }
    // The whole list is compared in order, so moving, renaming or retyping a signal fails, as does
    // adding one without listing it.
    QCOMPARE(declared, expected);
}

void tst_MainSignalSender::emitOperations_data()
{
    QTest::addColumn<EmitOp>("emitOp");
    QTest::addColumn<Emissions>("expected");

    const auto row = [](const char *name, EmitOp op, Emissions expected) {
        QTest::newRow(name) << op << expected;
    };
    // The non-ASCII nickname shows that a card's text reaches the spy unchanged.
    const QString jid = QStringLiteral("zhang.san@orvane.im");
    const VcardInfo vcard = card(jid, QStringLiteral("张三"));
    const SysUIData skinData = skin(QStringLiteral("ThemeBlue"), QStringLiteral("#2d7be5"));
    const QPixmap pix = photo();
    const StringMap confirmed{{QStringLiteral("a"), QStringLiteral("1")}};
    const QList<RequestData> requests{RequestData(), RequestData()};

    // Each row's callable calls one emit method. The expected list holds every signal that call
    // must fire, and any other hub signal firing fails the row.
    row("appInfoChange", [](MainSignalSender *s) { s->emitAppInfoChange("app01", 3); },
        {{"signal_appInfoChange(QString,int)", {QString("app01"), 3}}});
    row("updateRootTip", [](MainSignalSender *s) { s->emitUpdateRootTip(); },
        {{"signal_updateRootTip()", {}}});
    row("isConnected false", [](MainSignalSender *s) { s->emitIsConnected(false); },
        {{"signal_isConnected(bool)", {false}}});
    // emitLoginState chooses between two argument-less signals by its flag: true fires
    // signal_login and false fires signal_logout.
    row("loginState true", [](MainSignalSender *s) { s->emitLoginState(true); },
        {{"signal_login()", {}}});
    row("loginState false", [](MainSignalSender *s) { s->emitLoginState(false); },
        {{"signal_logout()", {}}});
    row("missingCallCount", [](MainSignalSender *s) { s->emitNotifyMissingCallCount(7); },
        {{"signal_notifyMissingCallCount(int)", {7}}});
    row("password_error", [](MainSignalSender *s) { s->emitPassword_error(); },
        {{"signal_password_error()", {}}});
    row("application_reopen", [](MainSignalSender *s) { s->emitApplication_reopen(); },
        {{"signal_application_reopen()", {}}});
    row("noHide", [](MainSignalSender *s) { s->emitNoHide(); }, {{"signal_noHide()", {}}});
    row("myProfileReceived", [](MainSignalSender *s) { s->emitMyProfileReceived(); },
        {{"signal_myProfileReceived()", {}}});
    row("setphoto", [pix](MainSignalSender *s) { s->emitSetphoto(pix); },
        {{"signal_setphoto(QPixmap)", {pix}}});
    row("initmsg", [](MainSignalSender *s) { s->emitInitmsg(); }, {{"signal_initmsg()", {}}});
    row("loggerChanged", [](MainSignalSender *s) { s->emitLoggerChanged("dev-9"); },
        {{"signal_loggerChanged(QString)", {QString("dev-9")}}});
    // emitDisConnectNet fires two signals for either flag, and the second one carries no
    // arguments.
    row("disConnectNet false", [](MainSignalSender *s) { s->emitDisConnectNet(false); },
        {{"signal_disConnectNet(bool)", {false}}, {"signal_disConnectNetForSys()", {}}});
    row("disConnectNet true", [](MainSignalSender *s) { s->emitDisConnectNet(true); },
        {{"signal_disConnectNet(bool)", {true}}, {"signal_disConnectNetForSys()", {}}});
    row("changeSocketError", [](MainSignalSender *s) { s->emitChangeSocketError(); },
        {{"signal_changeSocketError()", {}}});
    row("loginTip", [](MainSignalSender *s) { s->emitLoginTip("wrong password"); },
        {{"signal_LoginTip(QString)", {QString("wrong password")}}});
    row("delFriend", [jid](MainSignalSender *s) { s->emitDelFriend(jid); },
        {{"signal_delFriend(QString)", {jid}}});
    row("friendInfo", [jid, vcard](MainSignalSender *s) { s->emitFriendInfo(jid, vcard); },
        {{"signal_friendInfo(QString,VcardInfo)", {jid, QVariant::fromValue(vcard)}}});
    // The map is wrapped with QVariant::fromValue so its type matches the StringMap branch of
    // sameArgument.
    row("myConfirmedResult",
        [confirmed](MainSignalSender *s) { s->emitMyConfirmedResultReceived(confirmed); },
        {{"signal_MyConfirmedResultReceived(QMap<QString,QString>)",
          {QVariant::fromValue(confirmed)}}});
    row("reqlist", [requests](MainSignalSender *s) { s->emitReqlist(requests); },
        {{"signal_reqlist(QList<RequestData>)", {QVariant::fromValue(requests)}}});
    row("strToBlock", [jid](MainSignalSender *s) { s->emitStrToBlock(jid); },
        {{"signal_StrToBlock(QString)", {jid}}});
    row("updateFrdHead", [jid](MainSignalSender *s) { s->emitUpdateFrdHead(jid, "/h/z.png"); },
        {{"signal_UpdateFrdHead(QString,QString)", {jid, QString("/h/z.png")}}});
    row("clearMsgBox", [](MainSignalSender *s) { s->emitClearMsgBox(); },
        {{"signal_clearMsgBox()", {}}});
    row("skinChange", [skinData](MainSignalSender *s) { s->emitSkinChange(skinData); },
        {{"signal_skinChange(SysUIData)", {QVariant::fromValue(skinData)}}});
    row("receiveNewVersion", [](MainSignalSender *s) { s->emitReceiveNewVersion(); },
        {{"signal_receiveNewVersion()", {}}});
    row("registerState", [](MainSignalSender *s) { s->emitNotifyRegisterState(2); },
        {{"signal_notifyRegisterState(int)", {2}}});
    row("registerUserIDAvailable",
        [](MainSignalSender *s) { s->emitNotifyRegisterUserIDAvailable(true); },
        {{"signal_notifyRegisterUserIDAvailable(bool)", {true}}});
    row("friendFullVcardInfo",
        [jid, vcard](MainSignalSender *s) { s->emitFriendFullVcardInfo(jid, vcard); },
        {{"signal_friendFullVcardInfo(QString,VcardInfo)", {jid, QVariant::fromValue(vcard)}}});
    row("serviceIconResult",
        [](MainSignalSender *s) { s->emitNotifyDownloadServiceIconResult("svc1", "/i/s.png"); },
        {{"signal_notifyDownloadServiceIconResult(QString,QString)",
          {QString("svc1"), QString("/i/s.png")}}});
    row("favoriteFileFinished",
        [](MainSignalSender *s) { s->emitFavoriteFileDownloadFinished("f1", false, "E404"); },
        {{"signal_favoriteFileDownloadFinished(QString,bool,QString)",
          {QString("f1"), false, QString("E404")}}});
    // Sizes past 4 GiB must reach the receivers whole.
    row("favoriteFileProgress",
        [](MainSignalSender *s) {
            // Q_INT64_C keeps the literals 64-bit. 5000000000 and 6000000000 are above 4294967296,
            // so a 32-bit int anywhere along the way would change them.
            s->emitFavoriteFileDownloadProgress("f1", Q_INT64_C(5000000000), Q_INT64_C(6000000000));
        },
        {{"signal_favoriteFileDownloadProgress(QString,qlonglong,qlonglong)",
          {QString("f1"), qlonglong(5000000000LL), qlonglong(6000000000LL)}}});
    row("forceLogoutByMobile", [](MainSignalSender *s) { s->emitForceLogoutByMobile("android"); },
        {{"signal_forceLogoutByMobile(QString)", {QString("android")}}});
    row("appIconResult",
        [](MainSignalSender *s) { s->emitNotifyDownloadAppIconResult("app01", "/i/a.png"); },
        {{"signal_notifyDownloadAppIconResult(QString,QString)",
          {QString("app01"), QString("/i/a.png")}}});
    row("accountHasLocked", [](MainSignalSender *s) { s->emitAccountHasLocked(); },
        {{"signal_accountHasLocked()", {}}});
}

// Every operation emits exactly its own signal(s), with the arguments given,
// and no other signal of the hub.
void tst_MainSignalSender::emitOperations()
{
    QFETCH(EmitOp, emitOp);
    QFETCH(Emissions, expected);

    MainSignalSender *sender = MainSignalSender::instance();
    const QMetaObject &meta = MainSignalSender::staticMetaObject;
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        // "2" is the prefix the SIGNAL macro puts before a signature, and the const char*
        // QSignalSpy constructor needs it to find the signal.
        const QByteArray signal = "2" + meta.method(i).methodSignature();
        spies.push_back(std::make_unique<QSignalSpy>(sender, signal.constData()));
        // An invalid spy means the signature no longer resolves, and the signature becomes the
        // failure message.
        QVERIFY2(spies.back()->isValid(), signal.constData());
    }

    emitOp(sender);

    // Spy i belongs to the method at methodOffset + i, the order in which the spies were created,
    // so the signature is looked up again instead of being stored.
    for (int i = 0; i < int(spies.size()); ++i) {
        const QByteArray signature = meta.method(meta.methodOffset() + i).methodSignature();
        const auto match = std::find_if(expected.cbegin(), expected.cend(),
                                        [&](const Emission &e) { return e.signature == signature; });
        QSignalSpy &spy = *spies[i];
        // A listed signal must fire exactly once and any other signal not at all. The
        // disConnectNet rows therefore expect two spies at one and the rest at zero.
        QVERIFY2(spy.count() == (match == expected.cend() ? 0 : 1), signature.constData());
        if (match == expected.cend())
            continue;
        // takeFirst removes the single recorded argument list. Sizes are compared before values,
        // so a missing argument fails cleanly instead of reading past the end.
        const QVariantList actual = spy.takeFirst();
        QCOMPARE(actual.size(), match->arguments.size());
        for (int a = 0; a < actual.size(); ++a)
            QVERIFY2(sameArgument(actual.at(a), match->arguments.at(a)), signature.constData());
    }
}

void tst_MainSignalSender::disconnectNetAlwaysReachesTheTray_data()
{
    QTest::addColumn<bool>("flag");
    QTest::newRow("false") << false;
    QTest::newRow("true") << true;
}

// The main window hears the flag first, then the tray is told regardless.
void tst_MainSignalSender::disconnectNetAlwaysReachesTheTray()
{
    QFETCH(bool, flag);
    MainSignalSender *sender = MainSignalSender::instance();
    QStringList heard;
    // The lambdas capture heard by reference. Tying them to this local context object disconnects
    // them when the function returns, so later emissions on the singleton hub never reach the
    // destroyed list.
    QObject context;
    connect(sender, &MainSignalSender::signal_disConnectNet, &context,
            [&heard](bool value) { heard << QStringLiteral("window %1").arg(value); });
    connect(sender, &MainSignalSender::signal_disConnectNetForSys, &context,
            [&heard] { heard << QStringLiteral("tray"); });

    sender->emitDisConnectNet(flag);

    // The window line carrying the flag must come before the tray line, for both values of the
    // flag.
    QCOMPARE(heard, QStringList({QStringLiteral("window %1").arg(flag), QStringLiteral("tray")}));
}

void tst_MainSignalSender::receiversConnectBySignature_data()
{
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<EmitOp>("emitOp");

    const auto row = [](const QByteArray &signal, const QByteArray &slot, EmitOp op) {
        // SLOT text starts with the code "1", which is stripped so each row is named by the slot
        // signature alone.
        QTest::newRow(slot.mid(1).constData()) << signal << slot << op;
    };
    // Signal texts are written with spaces and slot texts with const references; string connect
    // normalizes both before matching them.
    row(SIGNAL(signal_appInfoChange(QString, int)), SLOT(slot_appInfoChange(QString, int)),
        [](MainSignalSender *s) { s->emitAppInfoChange("a", 1); });
    row(SIGNAL(signal_isConnected(bool)), SLOT(slot_IsConnected(bool)),
        [](MainSignalSender *s) { s->emitIsConnected(true); });
    row(SIGNAL(signal_login()), SLOT(slot_login()),
        [](MainSignalSender *s) { s->emitLoginState(true); });
    row(SIGNAL(signal_loggerChanged(QString)), SLOT(slot_loggerChanged(QString)),
        [](MainSignalSender *s) { s->emitLoggerChanged("d"); });
    row(SIGNAL(signal_disConnectNet(bool)), SLOT(slot_disconnectnet(bool)),
        [](MainSignalSender *s) { s->emitDisConnectNet(false); });
    // Emitting disConnectNet(false) also fires signal_disConnectNetForSys, the signal this row
    // connects.
    row(SIGNAL(signal_disConnectNetForSys()), SLOT(slot_disconnectnet()),
        [](MainSignalSender *s) { s->emitDisConnectNet(false); });
    row(SIGNAL(signal_delFriend(QString)), SLOT(slot_deleFriendSucceed(const QString &)),
        [](MainSignalSender *s) { s->emitDelFriend("j"); });
    row(SIGNAL(signal_friendInfo(QString, VcardInfo)),
        SLOT(slot_updatevcard(const QString &, const VcardInfo &)),
        [](MainSignalSender *s) { s->emitFriendInfo("j", VcardInfo()); });
    row(SIGNAL(signal_StrToBlock(QString)), SLOT(slot_removeActJid(const QString &)),
        [](MainSignalSender *s) { s->emitStrToBlock("j"); });
    row(SIGNAL(signal_UpdateFrdHead(QString, QString)),
        SLOT(slot_UpdateFrdHead(const QString &, const QString &)),
        [](MainSignalSender *s) { s->emitUpdateFrdHead("j", "p"); });
    row(SIGNAL(signal_skinChange(SysUIData)), SLOT(slot_skinChange(const SysUIData &)),
        [](MainSignalSender *s) { s->emitSkinChange(SysUIData()); });
    row(SIGNAL(signal_notifyRegisterState(int)), SLOT(slot_notifyRegisterState(int)),
        [](MainSignalSender *s) { s->emitNotifyRegisterState(1); });
    row(SIGNAL(signal_notifyDownloadServiceIconResult(QString, QString)),
        SLOT(slot_notifyDownloadServiceIconResult(const QString &, const QString &)),
        [](MainSignalSender *s) { s->emitNotifyDownloadServiceIconResult("c", "p"); });
    row(SIGNAL(signal_favoriteFileDownloadFinished(QString, bool, QString)),
        SLOT(slot_favoriteFileDownlaodFinished(QString, bool, QString)),
        [](MainSignalSender *s) { s->emitFavoriteFileDownloadFinished("f", true, ""); });
    row(SIGNAL(signal_favoriteFileDownloadProgress(QString, qlonglong, qlonglong)),
        SLOT(slot_favoriteFileDownloadProgress(QString, qint64, qint64)),
        [](MainSignalSender *s) { s->emitFavoriteFileDownloadProgress("f", 1, 2); });
    row(SIGNAL(signal_forceLogoutByMobile(QString)), SLOT(slot_forceLogoutByMobile(QString)),
        [](MainSignalSender *s) { s->emitForceLogoutByMobile("ios"); });
    row(SIGNAL(signal_notifyDownloadAppIconResult(QString, QString)),
        SLOT(slot_notifyDownloadAppIconResult(QString, QString)),
        [](MainSignalSender *s) { s->emitNotifyDownloadAppIconResult("c", "p"); });
}

// The windows and plug-ins connect with signature texts; a signal whose
// declared types drift from theirs would fail at run time only.
void tst_MainSignalSender::receiversConnectBySignature()
{
    QFETCH(QByteArray, signal);
    QFETCH(QByteArray, slot);
    QFETCH(EmitOp, emitOp);

    MainSignalSender *sender = MainSignalSender::instance();
    Receiver receiver;
    // connect returns false when a signature text does not resolve or the argument types do not
    // fit.
    QVERIFY(connect(sender, signal.constData(), &receiver, slot.constData()));

    emitOp(sender);

    // Exactly one call shows that the slot ran once for the one emission, with no second delivery
    // through an overload.
    QCOMPARE(receiver.calls, 1);
}

ORVANE_TEST_MAIN(tst_MainSignalSender)
#include "tst_mainsignalsender.moc"
