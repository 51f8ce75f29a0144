/*
 * Data-driven tests of ServiceContentData cover readDisplayBody, readServiceXml, the status JSON
 * written by toServiceStatusJson and read by readServiceStatus, and statusWord. init and cleanup
 * wrap every test function. init builds a fresh CGlobalData with server settings, an account and a
 * signed-in card, then installs it through CommonFun::setGlobalData; cleanup removes it before
 * destroying the objects. Each row feeds in one body and compares the fields that result, often
 * packed into one QStringList so a single comparison shows all of them. The rows fix the escaping,
 * fallback and field-retention rules, and the team notices are built from JSON fragments.
 */
#include "CGlobalData.h"
#include "CServerSettings.h"
#include "CommonFun.h"
#include "CTestRunner.h"
#include "LoginUserData.h"
#include "ProxyConfig.h"
#include "ServiceContentData.h"

#include <QtTest>

#include <memory>

// Message bodies turned into display content: JSON bodies with the
// virtual-team sentences, service XML, the service status JSON and words.
// The signed-in user belongs to enterprise "C42" with employee code "E7".
class TstDisplaytexts : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void jsonBody_data();
    void jsonBody();
    void teamNotice_data();
    void teamNotice();
    void teamNoticeStoresFields_data();
    void teamNoticeStoresFields();
    void bodyKeepsUnnamedFields();

    void serviceXml_data();
    void serviceXml();
    void serviceXmlItems();
    void serviceXmlKeepsTitle();
    void serviceXmlDeepNesting();

    void statusJsonWrite_data();
    void statusJsonWrite();
    void statusJsonRead_data();
    void statusJsonRead();
    void statusWord_data();
    void statusWord();

private:
    // Both are held by unique_ptr so cleanup decides the order in which they are destroyed.
    std::unique_ptr<CGlobalData> m_data;
    std::unique_ptr<CServerSettings> m_server;
    // m_data is given the address of this account, so the account lives beside it as a member.
    ProxyConfig m_account;
};

namespace {

// Expected content for JSON bodies whose type is missing, of the wrong kind, or not among the
// types that are handled.
const QString kUpgrade = QStringLiteral("虚拟团队相关消息，请升级新版本进行查看。");

// Each call reads into a fresh record, so no field of an earlier row can leak into the result.
ServiceContentData read(const QString &body)
{
    ServiceContentData content;
    content.readDisplayBody(body);
    return content;
}

// Each item becomes its six fields joined by '|', and items are joined by ','; an item with no
// fields shows as "|||||".
QString itemsText(const ServiceContentData &content)
{
    QStringList texts;
    for (const ServiceItemData &item : content.getItems()) {
        texts << QStringList{item.getTitle(), item.getContent(), item.getImg(),
                             item.getHlink(), item.getPlink(), item.getMlink()}
                     .join(QLatin1Char('|'));
    }
    return texts.join(QLatin1Char(','));
}

// Only the service type varies; sc, business code and status are fixed so that written and
// read-back values can be predicted.
ServiceContentData statusSample(int srvType)
{
    ServiceContentData content;
    content.setSrvType(srvType);
    content.setSc(QStringLiteral("svc"));
    content.setBusinessCode(QStringLiteral("B1"));
    content.setStatus(4);
    return content;
}

} // namespace

// Runs before each test function, so every row sees the same enterprise and employee code. The
// global data is installed only after all of its parts are set.
void TstDisplaytexts::init()
{
    m_data = std::make_unique<CGlobalData>();
    m_server = std::make_unique<CServerSettings>();
    m_data->setServerSettings(m_server.get());
    // A fresh ProxyConfig discards anything an earlier test changed.
    m_account = ProxyConfig();
    m_account.setCompanyCode(QStringLiteral("C42"));
    m_data->setUserProfile(&m_account);
    LoginUserData me;
    VcardInfo card;
    card.setEmployeeCode(QStringLiteral("E7"));
    me.setVcardInfo(card);
    m_data->setMyData(me);
    CommonFun::setGlobalData(m_data.get());
}

void TstDisplaytexts::cleanup()
{
    // The pointer is removed before m_data is freed, so CommonFun never refers to a destroyed
    // object; m_data then goes before the server settings it was given.
    CommonFun::setGlobalData(nullptr);
    m_data.reset();
    m_server.reset();
}

void TstDisplaytexts::jsonBody_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("content");

    // A body that is not valid JSON is shown as type 1 plain text. It is HTML-escaped, gets <br/>
    // before each newline, and each space in a run of two or more becomes &nbsp;, while single
    // spaces stay.
    QTest::newRow("garbage after a brace")
        << "{garbage <b>x</b>\nnext  line" << "1" << ""
        << "{garbage &lt;b&gt;x&lt;/b&gt;<br/>\nnext&nbsp;&nbsp;line";
    QTest::newRow("plain text") << R"({"tp":1,"t":"Hi","c":"a  b\nc"})" << "1" << "Hi"
                                << "a&nbsp;&nbsp;b<br/>\nc";
    // Markup and entities sent by a peer are escaped again, so "&amp;" shows as "&amp;amp;" and
    // quotes become &quot;.
    QTest::newRow("peer markup is shown, not run")
        << R"({"tp":1,"c":"<img src=x onerror=\"go()\">&amp;"})" << "1" << ""
        << "&lt;img src=x onerror=&quot;go()&quot;&gt;&amp;amp;";
    QTest::newRow("link")
        << R"({"tp":"1","c":"see http://example.com/a?x=1&y=2 now"})" << "1" << ""
        << "see <a onfocus='this.blur()' href='web://urllink//http://example.com/a?x=1&amp;y=2' "
           "target='_blank' >http://example.com/a?x=1&amp;y=2</a> now";
    // tp given as the string "1" counts like the number. tp as a boolean gives an empty type.
    // Types outside the handled set, such as 6, 38 or the padded "020", keep their text as type,
    // drop the title and show kUpgrade.
    QTest::newRow("type as text") << R"({"tp":"1","c":"x"})" << "1" << "" << "x";
    QTest::newRow("type of wrong kind") << R"({"tp":true,"t":"T","c":"x"})" << "" << "" << kUpgrade;
    QTest::newRow("no type") << R"({"c":"x"})" << "" << "" << kUpgrade;
    QTest::newRow("unlisted type") << R"({"tp":6,"t":"T","c":"x"})" << "6" << "" << kUpgrade;
    QTest::newRow("later team type") << R"({"tp":38,"c":"x"})" << "38" << "" << kUpgrade;
    QTest::newRow("padded team type") << R"({"tp":"020","c":"x"})" << "020" << "" << kUpgrade;
}

void TstDisplaytexts::jsonBody()
{
    QFETCH(QString, body);
    QFETCH(QString, type);
    QFETCH(QString, title);
    QFETCH(QString, content);

    const ServiceContentData result = read(body);
    QCOMPARE(result.getType(), type);
    QCOMPARE(result.getTitle(), title);
    QCOMPARE(result.getContent(), content);
}

void TstDisplaytexts::teamNotice_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("hlink");
    QTest::addColumn<QString>("vti");

    const QString apply = QStringLiteral("虚拟团队申请");
    const QString invite = QStringLiteral("虚拟团队邀请");
    const QString notice = QStringLiteral("虚拟团队通知");
    const QString team = QStringLiteral(R"("vti":"v1","vtn":"Team",)");
    const QString user = QStringLiteral(R"("uid":"u1","nn":"Bo",)");

    // Whether the body's company fields equal "C42", set in init, picks the wording variant, and
    // the employee code appears in parentheses only when cec is not empty. In every row hlink
    // equals vti when a title is set and is empty otherwise; for example, the first row joins vti,
    // ccc and uid with '^' into "v1^C42^u1".
    QTest::newRow("20 own company, no employee code")
        << R"({"tp":20,)" + team + user + R"("cr":"Al","ccc":"C42","cec":""})" << apply
        << "Al申请创建Team。" << "v1^C42^u1" << "v1^C42^u1";
    QTest::newRow("20 own company")
        << R"({"tp":20,)" + team + user + R"("cr":"Al","ccc":"C42","cec":"007"})" << apply
        << "Al(007)申请创建Team。" << "v1^C42^u1" << "v1^C42^u1";
    QTest::newRow("20 other company")
        << R"({"tp":20,)" + team + user + R"("cr":"Al","ccc":"C9","ccn":"Acme"})" << invite
        << "Acme的Al邀请您企业的Bo加入Team。" << "v1^C9^u1" << "v1^C9^u1";
    QTest::newRow("21 own company") << R"({"tp":21,)" + team + user + R"("ccc":"C42"})" << ""
                                    << "您创建Team的申请已经被本企业管理员拒绝。" << "" << "";
    QTest::newRow("21 other company")
        << R"({"tp":21,)" + team + user + R"("cn":"Acme","ccc":"C9"})" << ""
        << "您邀请Acme的Bo加入Team的申请已经被该企业管理员拒绝。" << "" << "";
    // Type 22 gives both refusal sentences, one after the other.
    QTest::newRow("22") << R"({"tp":22,)" + team + user + R"("cn":"Acme"})" << ""
                        << "您邀请Acme的Bo加入Team的申请已经被该企业管理员拒绝。"
                           "虚拟团队必须由2个企业以上组成，Team创建失败！"
                        << "" << "";
    // For type 23 the link has an empty first part; only the other side's enterprise follows the
    // '^'.
    QTest::newRow("23 member of another company")
        << R"({"tp":23,)" + team + user + R"("cc":"C9","cn":"Acme","ccc":"C42"})" << notice
        << "您邀请Acme的Bo加入Team的申请已经被该企业管理员审核通过，快去通讯录-虚拟团队看看吧。"
        << "^C42" << "^C42";
    QTest::newRow("23 invited by another company")
        << R"({"tp":23,)" + team + user + R"("cc":"C42","cr":"Al","ccc":"C9","ccn":"Acme"})" << notice
        << "Acme的Al邀请您加入Team的申请已经被本企业管理员审核通过，快去通讯录-虚拟团队看看吧。"
        << "^C9" << "^C9";
    QTest::newRow("23 own team") << R"({"tp":23,)" + team + user + R"("cc":"C42","ccc":"C42"})" << ""
                                 << "您创建Team的申请已经被本企业管理员审核通过。" << "" << "";
    QTest::newRow("24 other company")
        << R"({"tp":24,)" + team + R"("uid":"u1","nn":"Al","cc":"C9","cn":"Acme"})" << invite
        << "Acme的Al邀请您加入Team" << "v1^C9^u1" << "v1^C9^u1";
    QTest::newRow("24 own company")
        << R"({"tp":24,)" + team + R"("uid":"u1","nn":"Al","cc":"C42","cec":"007"})" << invite
        << "Al(007)邀请您加入Team" << "v1^C42^u1" << "v1^C42^u1";
    QTest::newRow("24 own company, no employee code")
        << R"({"tp":24,)" + team + R"("uid":"u1","nn":"Al","cc":"C42"})" << invite << "Al邀请您加入Team"
        << "v1^C42^u1" << "v1^C42^u1";
    QTest::newRow("25 creator unknown")
        << R"({"tp":25,)" + team + user + R"("ccc":"C9","ccn":"Acme"})" << ""
        << "您邀请Bo加入Team的申请已经被拒绝。" << "" << "v1";
    QTest::newRow("26") << R"({"tp":26,)" + team + R"("nn":"Bo"})" << "" << "您已被移出Team" << "" << "v1";
    QTest::newRow("27 with company") << R"({"tp":27,)" + team + user + R"("cc":"C9","cn":"Acme"})" << ""
                                     << "Acme的Bo退出了Team" << "" << "v1";
    QTest::newRow("27 without company") << R"({"tp":27,)" + team + user + R"("cn":"Acme"})" << ""
                                        << "Bo退出了Team" << "" << "v1";
    QTest::newRow("28") << R"({"tp":28,)" + team + R"("x":0})" << "" << "Team已解散！" << "" << "v1";
    QTest::newRow("29") << R"({"tp":29,)" + team + R"("nn":"Bo","ccc":"C9"})" << notice
                        << "您已被Bo添加到Team虚拟团队，快去通讯录-虚拟团队看看吧。" << "v1^" << "v1^";
    QTest::newRow("30") << R"({"tp":30,)" + team + R"("nn":"Bo"})" << notice
                        << "Bo同意加入Team，快去通讯录-虚拟团队看看吧。" << "v1^" << "v1^";
    QTest::newRow("31") << R"({"tp":31,)" + team + R"("nn":"Bo"})" << ""
                        << "Bo已将Team管理权限转移给您。" << "" << "v1";
    QTest::newRow("32") << R"({"tp":32,)" + team + R"("nn":"Bo"})" << ""
                        << "Bo已将您设为Team的管理员，您可以去通讯录—虚拟团队添加或删除成员。" << "" << "v1";
    QTest::newRow("33") << R"({"tp":33,)" + team + R"("nn":"Bo"})" << ""
                        << "Bo已取消您在Team的管理权限。" << "" << "v1";
    // Type 34 joins vti, cc, uid, uuid, the content, info and id with '^'. Missing keys leave
    // empty slots, and a numeric id such as 5 becomes "5". Its own company shows the employee
    // code; others show the mobile number.
    QTest::newRow("34 own company")
        << R"({"tp":34,)" + team + user
               + R"("cc":"C42","cn":"Own","ec":"E1","mb":"138","uuid":"q","info":"i","id":"7","au":"2"})"
        << apply << "Bo(E1)申请加入Team" << "v1^C42^u1^q^Bo(E1)申请加入Team^i^7"
        << "v1^C42^u1^q^Bo(E1)申请加入Team^i^7";
    QTest::newRow("34 other company")
        << R"({"tp":34,)" + team + user + R"("cc":"C9","cn":"Acme","ec":"E1","mb":"138","uuid":"q"})"
        << apply << "Acme的Bo(138)申请加入Team" << "v1^C9^u1^q^Acme的Bo(138)申请加入Team^^"
        << "v1^C9^u1^q^Acme的Bo(138)申请加入Team^^";
    QTest::newRow("34 no company")
        << R"({"tp":34,)" + team + user + R"("mb":"138","id":5})" << apply << "Bo(138)申请加入Team"
        << "v1^^u1^^Bo(138)申请加入Team^^5" << "v1^^u1^^Bo(138)申请加入Team^^5";
    // The sharer wording depends on scc and sec: matching "C42" and "E7" from init selects the
    // sentence for the signed-in user. The quotes around the team name come out as &quot;.
    QTest::newRow("35 shared by me")
        << R"({"tp":35,)" + team + R"("nn":"Bo","cc":"C42","ec":"E1","scc":"C42","sec":"E7","snn":"Me"})"
        << "" << "Bo(E1)通过扫描我分享的二维码加入&quot;Team&quot;虚拟团队" << "" << "v1";
    QTest::newRow("35 shared by a colleague")
        << R"({"tp":35,)" + team + R"("nn":"Bo","cc":"C9","cn":"Acme","mb":"138","scc":"C42","sec":"E8","snn":"Cy"})"
        << "" << "Acme企业的Bo(138)通过扫描Cy(E8)分享的二维码加入&quot;Team&quot;虚拟团队" << "" << "v1";
    QTest::newRow("35 shared by another company")
        << R"({"tp":35,)" + team + R"("nn":"Bo","mb":"138","scc":"C9","scn":"Acme","snn":"Cy","smb":"139"})"
        << "" << "Bo(138)通过扫描Acme企业Cy(139)分享的二维码加入&quot;Team&quot;虚拟团队" << "" << "v1";
    QTest::newRow("35 sharer without company")
        << R"({"tp":35,)" + team + R"("nn":"Bo","cc":"C42","ec":"E1","snn":"Cy","smb":"139"})"
        << "" << "Bo(E1)通过扫描Cy(139)分享的二维码加入&quot;Team&quot;虚拟团队" << "" << "v1";
    QTest::newRow("36") << R"({"tp":36,)" + team + R"("nn":"Bo"})" << notice
                        << "您加入&quot;Team虚拟团队&quot;的申请已经审核通过，快去通讯录-虚拟团队去查看吧！" << "v1"
                        << "v1";
    QTest::newRow("37") << R"({"tp":37,)" + team + R"("nn":"Bo"})" << ""
                        << "您加入&quot;Team虚拟团队&quot;的申请已经被管理员拒绝" << "" << "v1";

    // Names come from peers: shown as text, and never read as placeholders.
    QTest::newRow("names with markup")
        << R"({"tp":26,"vti":"v1","vtn":"<b>T</b>"})" << "" << "您已被移出&lt;b&gt;T&lt;/b&gt;" << "" << "v1";
    // Substituted values are not scanned again: a name written as "{vtn}" appears literally
    // instead of being replaced.
    QTest::newRow("names with braces")
        << R"({"tp":20,"vti":"v1","vtn":"{cec}","uid":"u1","cr":"{vtn}","ccc":"C42","cec":"7"})" << apply
        << "{vtn}(7)申请创建{cec}。" << "v1^C42^u1" << "v1^C42^u1";
}

void TstDisplaytexts::teamNotice()
{
    QFETCH(QString, body);
    QFETCH(QString, title);
    QFETCH(QString, content);
    QFETCH(QString, hlink);
    QFETCH(QString, vti);

    ServiceContentData result;
    // fd is set before reading, and every team row expects it to be false afterwards, while
    // bodyKeepsUnnamedFields shows type 3 leaving it set.
    result.setFd(true);
    result.readDisplayBody(body);
    QCOMPARE(result.getTitle(), title);
    QCOMPARE(result.getContent(), content);
    QCOMPARE(result.getHlink(), hlink);
    QCOMPARE(result.getVti(), vti);
    QCOMPARE(result.getFd(), false);
}

void TstDisplaytexts::teamNoticeStoresFields_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("fields"); // uid nn cc cn cuid cec cr ccc ccn au

    // Type 20 stores every key except au, which stays 0 although the body gives "3"; only the type
    // 24 and 34 rows take au, as a string or a number.
    QTest::newRow("20 keeps every key")
        << R"({"tp":20,"uid":"u","nn":"n","cc":"c","cn":"cn","cuid":"cu","cec":"e","cr":"r","ccc":"C42","ccn":"N","au":"3"})"
        << QStringList{"u", "n", "c", "cn", "cu", "e", "r", "C42", "N", "0"};
    // Type 24 stores nn in the cr slot and cc and cn in the ccc and ccn slots; uid and cec stay in
    // their own slots.
    QTest::newRow("24 stores the inviter as creator")
        << R"({"tp":24,"uid":"u","nn":"Al","cc":"C9","cn":"Acme","cec":"e","au":"3"})"
        << QStringList{"u", "", "", "", "", "e", "Al", "C9", "Acme", "3"};
    QTest::newRow("24 number as au") << R"({"tp":24,"au":5})"
                                     << QStringList{"", "", "", "", "", "", "", "", "", "5"};
    // Type 34 keeps cn only when cc is another enterprise, and type 35 ignores cn when no cc is
    // given.
    QTest::newRow("34 keeps the company name of another company")
        << R"({"tp":34,"cc":"C9","cn":"Acme","au":"2"})"
        << QStringList{"", "", "C9", "Acme", "", "", "", "", "", "2"};
    QTest::newRow("34 ignores the company name of its own")
        << R"({"tp":34,"cc":"C42","cn":"Own"})" << QStringList{"", "", "C42", "", "", "", "", "", "", "0"};
    QTest::newRow("35 ignores the company name without company")
        << R"({"tp":35,"cn":"Acme"})" << QStringList{"", "", "", "", "", "", "", "", "", "0"};
}

void TstDisplaytexts::teamNoticeStoresFields()
{
    QFETCH(QString, body);
    QFETCH(QStringList, fields);

    const ServiceContentData r = read(body);
    const QStringList actual{r.getUid(), r.getNn(), r.getCc(), r.getCn(), r.getCuid(),
                             r.getCec(), r.getCr(), r.getCcc(), r.getCcn(), QString::number(r.getAu())};
    QCOMPARE(actual, fields);
}

// One record is read four times; each read sets only the fields its type names and leaves the
// others from before.
void TstDisplaytexts::bodyKeepsUnnamedFields()
{
    ServiceContentData content;
    content.setTitle(QStringLiteral("kept"));
    content.setFd(true);
    content.setItems({ServiceItemData()});

    // Type 3 keeps the title and fd, stores fn and obj, reads a duration given as the string "12"
    // as 0, and ignores a numeric at.
    content.readDisplayBody(QStringLiteral(R"({"tp":3,"fn":"a.txt","obj":"o1","du":"12","at":7})"));
    QCOMPARE(content.getTitle(), QStringLiteral("kept"));
    QCOMPARE(content.getFd(), true);
    QCOMPARE(content.getFileName(), QStringLiteral("a.txt"));
    QCOMPARE(content.getObjectId(), QStringLiteral("o1"));
    QCOMPARE(content.getDuration(), 0);
    QVERIFY(content.getAt().isEmpty());

    // Items are appended after the default item already present, and a numeric item title such as
    // 3 becomes "3"; the file name from the type 3 read stays.
    content.readDisplayBody(QStringLiteral(
        R"({"tp":2,"t":"Card","c":"c","lb":"L","at":"u1","img":"i","hlk":"h","plk":"p","mlk":"m",)"
        R"("items":[{"t":"1"},{"t":"2","c":"c2","img":"i2","hlk":"h2","plk":"p2","mlk":"m2"},{"t":3}]})"));
    QCOMPARE(content.getTitle(), QStringLiteral("Card"));
    QCOMPARE(content.getLabel(), QStringLiteral("L"));
    QCOMPARE(content.getAt(), QStringLiteral("u1"));
    QCOMPARE(itemsText(content), QStringLiteral("|||||,1|||||,2|c2|i2|h2|p2|m2,3|||||"));
    QCOMPARE(content.getFileName(), QStringLiteral("a.txt"));

    // Type 5 sets status to 3 although the body has no status field.
    content.readDisplayBody(QStringLiteral(
        R"({"tp":5,"t":"Req","c":"c","reqId":"r1","hlk":"h5"})"));
    QCOMPARE(content.getStatus(), 3);
    QCOMPARE(content.getReqId(), QStringLiteral("r1"));
    QCOMPARE(content.getHlink(), QStringLiteral("h5"));
    QCOMPARE(content.getPlink(), QString());

    // A numeric ak is read as the text "1", and the title from the type 5 read is left alone.
    content.readDisplayBody(QStringLiteral(R"({"tp":11,"s":"S","ak":1,"rId":"R","r":"x"})"));
    QCOMPARE(QStringList({content.getS(), content.getAk(), content.getRId(), content.getR()}),
             QStringList({"S", "1", "R", "x"}));
    QCOMPARE(content.getTitle(), QStringLiteral("Req"));
}

void TstDisplaytexts::serviceXml_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("expected"); // type title content img hlink fileName objectId duration

    // Type 2 takes the title, img and hlink but not fileName. Type 3 takes the file fields but not
    // img. Text is escaped with the same space and line-break rules as JSON bodies.
    QTest::newRow("card")
        << "<service><type>2</type><title>T</title><content>a  b\nc</content><img>i</img>"
           "<label>L</label><hlink>h</hlink><fileName>f</fileName></service>"
        << QStringList{"2", "T", "a&nbsp;&nbsp;b<br/>\nc", "i", "h", "", "", "0"};
    QTest::newRow("file notice")
        << "<service><type>3</type><content>file</content><fileName>a.txt</fileName>"
           "<objectId>o1</objectId><duration>12</duration><img>i</img></service>"
        << QStringList{"3", "", "file", "", "", "a.txt", "o1", "12"};
    // A duration that is not a number reads as 0. When an element repeats, its first occurrence
    // counts. A body with no elements leaves the type empty.
    QTest::newRow("duration not a number")
        << "<service><type>3</type><duration>1m</duration></service>"
        << QStringList{"3", "", "", "", "", "", "", "0"};
    QTest::newRow("first element counts")
        << "<service><type>1</type><content>one</content><content>two</content></service>"
        << QStringList{"1", "", "one", "", "", "", "", "0"};
    QTest::newRow("missing elements")
        << "<service></service>" << QStringList{"", "", "", "", "", "", "", "0"};
    // Entities and CDATA are read as text and escaped again for display.
    QTest::newRow("entities are text")
        << "<service><type>1</type><content>&lt;b&gt; &amp; <![CDATA[<i>]]></content></service>"
        << QStringList{"1", "", "&lt;b&gt; &amp; &lt;i&gt;", "", "", "", "", "0"};
    // These rows fall back to plain text with type 1, escaped like the JSON fallback: a root other
    // than service, a declaration before the root, an unclosed document, content after the root,
    // plain words and an empty body.
    QTest::newRow("not a service document")
        << "<svc><type>2</type></svc>" << QStringList{"1", "", "&lt;svc&gt;&lt;type&gt;2&lt;/type&gt;&lt;/svc&gt;", "", "", "", "", "0"};
    QTest::newRow("declaration first")
        << "<?xml version=\"1.0\"?><service/>"
        << QStringList{"1", "", "&lt;?xml version=&quot;1.0&quot;?&gt;&lt;service/&gt;", "", "", "", "", "0"};
    QTest::newRow("unclosed")
        << "<service><type>2</type>\n<content>x"
        << QStringList{"1", "", "&lt;service&gt;&lt;type&gt;2&lt;/type&gt;<br/>\n&lt;content&gt;x", "", "", "", "", "0"};
    QTest::newRow("content after the root")
        << "<service><type>2</type></service><x/>"
        << QStringList{"1", "", "&lt;service&gt;&lt;type&gt;2&lt;/type&gt;&lt;/service&gt;&lt;x/&gt;", "", "", "", "", "0"};
    QTest::newRow("plain text") << "hello" << QStringList{"1", "", "hello", "", "", "", "", "0"};
    QTest::newRow("empty") << "" << QStringList{"1", "", "", "", "", "", "", "0"};
}

void TstDisplaytexts::serviceXml()
{
    QFETCH(QString, body);
    QFETCH(QStringList, expected);

    const ServiceContentData r = read(body);
    const QStringList actual{r.getType(), r.getTitle(), r.getContent(), r.getImg(), r.getHlink(),
                             r.getFileName(), r.getObjectId(), QString::number(r.getDuration())};
    QCOMPARE(actual, expected);
    // read starts from a fresh record, and none of these bodies carries items.
    QCOMPARE(r.itemCount(), 0);
}

void TstDisplaytexts::serviceXmlItems()
{
    ServiceContentData content;
    content.setItems({ServiceItemData()});
    // Only <item> children of the first <sub> are appended after the existing default item. <note>
    // is skipped, the first title wins, and the second <sub> is ignored.
    content.readServiceXml(QStringLiteral(
        "<service><type>2</type><sub>"
        "<item><title>1</title><content>c1</content><img>i1</img><hlink>h1</hlink><plink>p1</plink>"
        "<mlink>m1</mlink></item>"
        "<note><title>not an item</title></note>"
        "<item><title>2</title><title>ignored</title></item>"
        "</sub><sub><item><title>second sub</title></item></sub></service>"));
    QCOMPARE(itemsText(content), QStringLiteral("|||||,1|c1|i1|h1|p1|m1,2|||||"));

    // Sub-items belong to cards only.
    content.readServiceXml(QStringLiteral("<service><type>3</type><sub><item><title>x</title></item></sub></service>"));
    // Reading type 3 adds no items, so the count stays at the default item plus the two read
    // before.
    QCOMPARE(content.itemCount(), 3);
}

void TstDisplaytexts::serviceXmlKeepsTitle()
{
    ServiceContentData content;
    content.setTitle(QStringLiteral("kept"));
    content.readDisplayBody(QStringLiteral("<service><type>1</type><title>new</title></service>"));
    // For type 1 the XML title is not read, so the earlier title stays.
    QCOMPARE(content.getTitle(), QStringLiteral("kept"));
}

void TstDisplaytexts::serviceXmlDeepNesting()
{
    // 100000 nested elements inside content; the row passes only if that depth is read and the
    // nested tags drop out, leaving the text "deep".
    const int depth = 100000;
    QString body = QStringLiteral("<service><type>1</type><content>");
    body += QStringLiteral("<a>").repeated(depth) + QStringLiteral("deep") + QStringLiteral("</a>").repeated(depth);
    body += QStringLiteral("</content></service>");

    QCOMPARE(read(body).getContent(), QStringLiteral("deep"));
}

void TstDisplaytexts::statusJsonWrite_data()
{
    QTest::addColumn<int>("srvType");
    QTest::addColumn<QString>("expected");

    // Keys come out in alphabetical order. For service type 0 only sc and srvType are written; any
    // other type adds businessCode and status.
    QTest::newRow("no service") << 0 << "{\n   \"sc\" : \"svc\",\n   \"srvType\" : 0\n}\n";
    QTest::newRow("service") << 2
                             << "{\n   \"businessCode\" : \"B1\",\n   \"sc\" : \"svc\",\n"
                                "   \"srvType\" : 2,\n   \"status\" : 4\n}\n";
}

void TstDisplaytexts::statusJsonWrite()
{
    QFETCH(int, srvType);
    QFETCH(QString, expected);

    const QString json = statusSample(srvType).toServiceStatusJson();
    QCOMPARE(json, expected);

    ServiceContentData back;
    // Stale values show that type 0 JSON leaves businessCode and status untouched, because it does
    // not carry them.
    back.setBusinessCode(QStringLiteral("old"));
    back.setStatus(1);
    back.readServiceStatus(json);
    QCOMPARE(back.getSrvType(), srvType);
    QCOMPARE(back.getSc(), QStringLiteral("svc"));
    QCOMPARE(back.getBusinessCode(), srvType ? QStringLiteral("B1") : QStringLiteral("old"));
    QCOMPARE(back.getStatus(), srvType ? 4 : 1);
}

void TstDisplaytexts::statusJsonRead_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QStringList>("expected"); // srvType sc businessCode status

    // The record starts as service 2, "svc", "B1", 4.
    QTest::newRow("empty") << "" << QStringList{"0", "svc", "B1", "4"};
    QTest::newRow("garbage") << "{srvType" << QStringList{"2", "svc", "B1", "4"};
    QTest::newRow("without sc") << R"({"srvType":3,"businessCode":"B2","status":1})"
                                << QStringList{"3", "svc", "B2", "1"};
    QTest::newRow("null sc") << R"({"srvType":0,"sc":null})" << QStringList{"0", "svc", "B1", "4"};
    QTest::newRow("numeric sc") << R"({"srvType":0,"sc":12})" << QStringList{"0", "12", "B1", "4"};
    QTest::newRow("wrong types") << R"({"srvType":"2","sc":{"a":1},"businessCode":[1],"status":"4"})"
                                 << QStringList{"0", "", "B1", "4"};
    QTest::newRow("not an object") << "[1,2]" << QStringList{"0", "svc", "B1", "4"};
}

void TstDisplaytexts::statusJsonRead()
{
    QFETCH(QString, json);
    QFETCH(QStringList, expected);

    ServiceContentData content = statusSample(2);
    content.readServiceStatus(json);
    const QStringList actual{QString::number(content.getSrvType()), content.getSc(), content.getBusinessCode(),
                             QString::number(content.getStatus())};
    QCOMPARE(actual, expected);
}

void TstDisplaytexts::statusWord_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("word");

    // Only "1" to "4" map to words; any other number, letters and the empty string give an empty
    // word.
    QTest::newRow("1") << "1" << "agreed";
    QTest::newRow("2") << "2" << "disagreed";
    QTest::newRow("3") << "3" << "rejected";
    QTest::newRow("4") << "4" << "approved";
    QTest::newRow("0") << "0" << "";
    QTest::newRow("7") << "7" << "";
    QTest::newRow("letters") << "four" << "";
    QTest::newRow("empty") << "" << "";
}

void TstDisplaytexts::statusWord()
{
    QFETCH(QString, number);
    QFETCH(QString, word);

    QCOMPARE(ServiceContentData::statusWord(number), word);
}

ORVANE_TEST_GUILESS_MAIN(TstDisplaytexts)
#include "tst_displaytexts.moc"
