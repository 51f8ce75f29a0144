/*
 * Drives the conference member list view through its setters, synthetic mouse events and a
 * hand-moved clock, and checks both its item data roles and what its delegate paints. A recording
 * paint device keeps each text the delegate draws (name, state text, icon-font glyphs) with its
 * pen colour, font and baseline, so layout and colour are checked without comparing pixels. init
 * installs global data carrying the signed-in id, a contact lookup for a few ids and a clock that
 * reads m_now; cleanup undoes all three. Tests that click glyphs paint the rows first, since the
 * glyph hit rectangles are read from item roles after painting.
 */
#include "CConferenceListView.h"
#include "CGlobalData.h"
#include "CQuellinContactHooks.h"
#include "CTestRunner.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "FriendData.h"
#include "ProxyConfig.h"

#include <QAbstractItemDelegate>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include <memory>

namespace {

// The signed-in user's id: init puts it in the profile and the contact lookup, and the tests use
// it as convener to make the conference the user's own.
const QString kMe = QStringLiteral("me@im");
// Expected glyph strings, compared by exact text with the recorded items, so each glyph must be
// drawn as a text item of its own for these checks to match.
const QString kRemoveGlyph = QString(QChar(0xE726));
const QString kMutedGlyph = QString(QChar(0xF64C));
const QString kUnmutedGlyph = QString(QChar(0xF64D));
const QString kBadgeGlyph = QString(QChar(0xE65C));

// Takes down what a delegate draws as text (the state, the name and the
// icon-font glyphs) with the pen it was drawn in; everything else is
// dropped.
class CTextRecordingEngine : public QPaintEngine
{
public:
    // One recorded text draw: the string, the baseline point handed to drawTextItem, the pen
    // colour in force and the item's font.
    struct Drawn
    {
        QString text;
        QPointF baseline;
        QColor colour;
        QFont font;
    };

    // Claiming every feature makes QPainter hand text to drawTextItem instead of emulating it
    // through other draw calls.
    CTextRecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    // The pen is kept only when QPainter marks it dirty, so each recorded text carries the colour
    // current at its own draw.
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & QPaintEngine::DirtyPen)
            m_pen = state.pen();
    }
    // Appends in draw order; the name check takes the first item starting with W, otherwise tests
    // only search by text.
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        drawn.append({item.text(), p, m_pen.color(), item.font()});
    }
    // Non-text drawing is accepted and discarded.
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawRects(const QRectF *, int) override {}
    void drawRects(const QRect *, int) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }

    // Public so the device can return it by reference through drawn().
    QList<Drawn> drawn;

private:
    QPen m_pen;
};

using DrawnTexts = QList<CTextRecordingEngine::Drawn>;

// Reduces the recorded draws to their strings, in draw order, for contains checks.
QStringList textsOf(const DrawnTexts &drawn)
{
    QStringList all;
    for (const auto &item : drawn)
        all.append(item.text);
    return all;
}

// A 500 by 38 device at 96 dpi and pixel ratio 1 whose engine records text; its size matches the
// option rect paintRow gives the delegate.
class CTextRecordingDevice : public QPaintDevice
{
public:
    // paintEngine is const in QPaintDevice, hence the mutable engine; each device owns its own
    // engine, so every paintRow call starts with an empty record.
    QPaintEngine *paintEngine() const override { return &m_engine; }
    const DrawnTexts &drawn() const { return m_engine.drawn; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return 500;
        case PdmHeight:
            return 38;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 1;
        }
    }

private:
    mutable CTextRecordingEngine m_engine;
};

// Builds the record the contact lookup returns: the id plus the name the view shows for it.
FriendData contact(const QString &userId, const QString &name)
{
    FriendData member(userId);
    member.setMySetName(name);
    return member;
}

} // namespace

// Every slot gets a fresh view, global data and contact lookup from init, and cleanup tears them
// down, so no test sees another's rows or time.
class TstConferenceListView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rowShowsStateAndGlyphs_data();
    void rowShowsStateAndGlyphs();
    void longNameEndsBeforeTheGlyphColumn();
    void clicksReachOnlyDrawnGlyphs_data();
    void clicksReachOnlyDrawnGlyphs();
    void doubleClickReinvitesEndedMembers_data();
    void doubleClickReinvitesEndedMembers();
    void unansweredInvitationFailsOnTheConvenersCheck();
    void anotherConvenerRunsNoCheck();
    void reinvitingRestartsTheUnansweredTime_data();
    void reinvitingRestartsTheUnansweredTime();
    void refillReplacesRowsAndBadge();
    void membersComeAndGo();

private:
    // The view's rows painted once, as the screen would, so the glyph
    // rectangles are known.
    void paintRows();
    // Returns the first item whose UserIdRole equals the id, or nullptr; callers pass only ids
    // they have put in the list.
    QStandardItem *rowOf(const QString &userId) const;
    QStringList shownIds() const;
    DrawnTexts paintRow(const QString &userId);
    // Defaults to a release, the event on which glyph clicks are expected to act.
    void click(const QPoint &pos, QEvent::Type type = QEvent::MouseButtonRelease);
    // Computes the centre of a glyph's place whether or not the glyph is drawn, so tests can click
    // where a hidden glyph would be.
    QPoint glyphSpot(const QString &userId, bool removeGlyph) const;

    // Handed to CommonFun as a raw pointer, which cleanup clears before this object is destroyed.
    std::unique_ptr<CGlobalData> m_data;
    // Passed to the global data by address, so it must outlive m_data; cleanup resets m_data in
    // every test.
    ProxyConfig m_account;
    std::unique_ptr<CConferenceListView> m_view;
    // The value the view's clock returns, in the unit of kUnansweredMs; tests move it across the
    // unanswered limit.
    qint64 m_now = 0;
};

void TstConferenceListView::init()
{
    // Scale 1 keeps the delegate's pixel offsets unscaled, which glyphSpot and the name-width
    // check assume.
    dpiSetFactor(1.0);
    m_data = std::make_unique<CGlobalData>();
    m_account.jid = kMe;
    m_data->setUserProfile(&m_account);
    // The view reaches the signed-in id through these globals.
    CommonFun::setGlobalData(m_data.get());
    // Ids outside this map get a default-built FriendData from QMap::value, so a stranger has an
    // empty name, as membersComeAndGo expects.
    const QMap<QString, FriendData> people{
        {QStringLiteral("a"), contact(QStringLiteral("a"), QStringLiteral("Alice"))},
        {QStringLiteral("b"), contact(QStringLiteral("b"), QStringLiteral("Bob"))},
        {QStringLiteral("c"), contact(QStringLiteral("c"), QStringLiteral("Carol"))},
        {kMe, contact(kMe, QStringLiteral("Me"))},
    };
    // The lambda copies the map, so the lookup keeps working after init returns.
    CQuellinContactHooks::instance().friendData = [people](const QString &userId) {
        return people.value(userId);
    };
    // Start time that the unanswered tests count from, e.g. 1000 + kUnansweredMs as the exact
    // limit.
    m_now = 1000;
    m_view = std::make_unique<CConferenceListView>();
    // Captures this rather than a value, so every later change to m_now is seen by the view at
    // once.
    m_view->setClock([this] { return m_now; });
    // A fixed size keeps row rectangles and glyph positions the same on every run.
    m_view->setFixedSize(540, 300);
}

void TstConferenceListView::cleanup()
{
    // Torn down in reverse of set-up: view first, then hooks, then globals.
    m_view.reset();
    // Restoring a default hooks object drops any lookup a test swapped in, such as the long-name
    // one.
    CQuellinContactHooks::instance() = CQuellinContactHooks();
    CommonFun::setGlobalData(nullptr);
    m_data.reset();
}

void TstConferenceListView::paintRows()
{
    // grab renders the whole widget off screen, running the delegate for each visible row so the
    // rows' glyph rectangle roles reflect what was drawn.
    m_view->grab();
}

QStandardItem *TstConferenceListView::rowOf(const QString &userId) const
{
    // The cast assumes the view's model is a QStandardItemModel.
    auto *model = qobject_cast<QStandardItemModel *>(m_view->model());
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->item(row)->data(CConferenceListView::UserIdRole).toString() == userId)
            return model->item(row);
    }
    return nullptr;
}

QStringList TstConferenceListView::shownIds() const
{
    QStringList ids;
    const QAbstractItemModel *model = m_view->model();
    for (int row = 0; row < model->rowCount(); ++row)
        ids.append(model->index(row, 0).data(CConferenceListView::UserIdRole).toString());
    return ids;
}

DrawnTexts TstConferenceListView::paintRow(const QString &userId)
{
    // A fresh device per call, so only this row's draws are returned.
    CTextRecordingDevice device;
    QPainter painter(&device);
    QStyleOptionViewItem option;
    // Same size as the device; the row starts at x 0, so recorded x positions are offsets within
    // the row.
    option.rect = QRect(0, 0, 500, 38);
    // The delegate is called directly for the row's index, outside any view paint.
    m_view->itemDelegateForColumn(0)->paint(&painter, option, rowOf(userId)->index());
    painter.end();
    return device.drawn();
}

void TstConferenceListView::click(const QPoint &pos, QEvent::Type type)
{
    // For a press or double click the left button is held; after a release no button remains held,
    // which is how Qt reports the buttons of a release.
    QMouseEvent event(type, pos, m_view->viewport()->mapToGlobal(pos), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    // Sent to the viewport, where an item view receives its mouse input.
    QApplication::sendEvent(m_view->viewport(), &event);
}

// Where the glyph sits (or would sit) in the member's row: the remove glyph
// 20 pixels in from the right edge, the mute glyph two glyph widths left of it.
QPoint TstConferenceListView::glyphSpot(const QString &userId, bool removeGlyph) const
{
    const QRect row = m_view->visualRect(rowOf(userId)->index());
    // 20 is the right margin and 18 the glyph width; for a row 500 wide from x 0, right() is 499,
    // so removeLeft is 500 - 38 = 462.
    const int removeLeft = row.right() + 1 - 20 - 18;
    // The mute glyph sits 36 (two glyph widths) further left: 462 - 36 = 426.
    const int left = removeGlyph ? removeLeft : removeLeft - 36;
    // Adding 9 (half a glyph) to each side aims at the glyph's centre, with its top 10 below the
    // row top: x 471 for remove, 435 for mute.
    return QPoint(left + 9, row.top() + 10 + 9);
}

// What a row shows depends on the call state and on whether the user may
// manage the conference: the remove glyph for any settled state, the mute
// glyph only while connected, nothing while the member is still called.
void TstConferenceListView::rowShowsStateAndGlyphs_data()
{
    // Columns: whether the user manages, the state number, the all-muted flag, the expected state
    // text, whether the remove glyph shows and which mute glyph shows, if any.
    QTest::addColumn<bool>("canManage");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("muted");
    QTest::addColumn<QString>("stateText");
    QTest::addColumn<bool>("removeShown");
    QTest::addColumn<QString>("muteGlyph");

    QTest::newRow("calling") << true << 0 << false << "呼叫中" << false << QString();
    QTest::newRow("connected") << true << 1 << false << "已接通" << true << kUnmutedGlyph;
    QTest::newRow("connected, muted") << true << 1 << true << "已接通" << true << kMutedGlyph;
    QTest::newRow("call failed") << true << 2 << false << "呼叫失败" << true << QString();
    QTest::newRow("busy") << true << 3 << false << "对方正忙" << true << QString();
    QTest::newRow("hung up") << true << 4 << false << "已挂断" << true << QString();
    QTest::newRow("refused") << true << 5 << false << "已拒绝" << true << QString();
    // States 7 and -1 lie outside 0 to 5; both expect one shared fallback text and, like settled
    // states, the remove glyph.
    QTest::newRow("state 7") << true << 7 << false << "未接通" << true << QString();
    QTest::newRow("state -1") << true << -1 << false << "未接通" << true << QString();
    // Without management no glyph is drawn in any state, even while connected.
    QTest::newRow("not managing, connected") << false << 1 << false << "已接通" << false << QString();
    QTest::newRow("not managing, hung up") << false << 4 << false << "已挂断" << false << QString();
}

void TstConferenceListView::rowShowsStateAndGlyphs()
{
    QFETCH(bool, canManage);
    QFETCH(int, state);
    QFETCH(bool, muted);
    QFETCH(QString, stateText);
    QFETCH(bool, removeShown);
    QFETCH(QString, muteGlyph);

    m_view->setCanManage(canManage);
    m_view->setMemberList({QStringLiteral("a")});
    m_view->setMemberState(QStringLiteral("a"), state);
    m_view->setAllMuted(muted);

    // Painted on the recording device, so the checks below look at texts and pens, not pixels.
    const DrawnTexts drawn = paintRow(QStringLiteral("a"));
    const QStringList texts = textsOf(drawn);
    QVERIFY2(texts.contains(QStringLiteral("Alice")), qPrintable(texts.join('|')));
    QVERIFY2(texts.contains(stateText), qPrintable(texts.join('|')));
    QCOMPARE(texts.contains(kRemoveGlyph), removeShown);
    QCOMPARE(texts.contains(kMutedGlyph), muteGlyph == kMutedGlyph);
    QCOMPARE(texts.contains(kUnmutedGlyph), muteGlyph == kUnmutedGlyph);
    // No convener was set, so the badge must not appear in any row here.
    QVERIFY(!texts.contains(kBadgeGlyph));

    // Only what is drawn can be hit.
    QStandardItem *item = rowOf(QStringLiteral("a"));
    // The hit rectangle roles are non-empty exactly when the matching glyph was drawn, so a glyph
    // that is not shown cannot take a click.
    QCOMPARE(!item->data(CConferenceListView::RemoveRectRole).toRect().isEmpty(), removeShown);
    QCOMPARE(!item->data(CConferenceListView::MuteRectRole).toRect().isEmpty(), !muteGlyph.isEmpty());

    // Only the state text's pen is checked: QColor(0, 185, 31) in state 1 and any other colour
    // otherwise.
    for (const auto &item : drawn) {
        if (item.text == stateText)
            QCOMPARE(item.colour == QColor(0, 185, 31), state == 1);
    }
}

// A long name gives way to the state text and the glyph column, and the
// convener's badge follows the shortened name.
void TstConferenceListView::longNameEndsBeforeTheGlyphColumn()
{
    // 80 W characters, far wider than a 500-pixel row, so the delegate has to shorten the name.
    const QString longName(80, QLatin1Char('W'));
    // Every id gets the long name, replacing init's lookup until cleanup restores the hooks.
    CQuellinContactHooks::instance().friendData = [longName](const QString &userId) {
        return contact(userId, longName);
    };
    m_view->setMemberList({QStringLiteral("x")});
    m_view->setConvener(QStringLiteral("x"));

    const DrawnTexts drawn = paintRow(QStringLiteral("x"));
    auto nameAt = std::find_if(drawn.begin(), drawn.end(), [](const auto &item) {
        return item.text.startsWith(QLatin1Char('W'));
    });
    QVERIFY(nameAt != drawn.end());
    // The shortened name ends in U+2026, the horizontal ellipsis.
    QVERIFY(nameAt->text.endsWith(QChar(0x2026)));
    // Managing: the state text starts 150 pixels left of the mute glyph.
    const int stateLeft = (500 - 20 - 18) - 36 - 150;
    // The name's right edge is its baseline x plus its advance measured in the recorded font.
    const int nameRight = int(nameAt->baseline.x()) + QFontMetrics(nameAt->font).horizontalAdvance(nameAt->text);
    // The name must end at or before 276 - 54 = 222, leaving three glyph widths before the state
    // text.
    QVERIFY2(nameRight <= stateLeft - 3 * 18, qPrintable(QString::number(nameRight)));
    // The badge is still drawn next to the shortened name.
    QVERIFY(textsOf(drawn).contains(kBadgeGlyph));
}

// Clicks land on the glyphs the row shows and nowhere else, also where a
// glyph stood before the member's state moved on.
void TstConferenceListView::clicksReachOnlyDrawnGlyphs_data()
{
    QTest::addColumn<bool>("canManage");
    QTest::addColumn<int>("earlierState");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("muted");
    QTest::addColumn<bool>("onRemove");
    QTest::addColumn<bool>("removeEmitted");
    // -1: no mute signal; otherwise the new muted flag it carries.
    QTest::addColumn<int>("muteEmitted");

    // onRemove chooses which spot glyphSpot aims at; removeEmitted and muteEmitted state what a
    // click there must emit.
    QTest::newRow("connected, remove") << true << 1 << 1 << false << true << true << -1;
    QTest::newRow("connected, mute") << true << 1 << 1 << false << false << false << 1;
    QTest::newRow("muted, unmute") << true << 1 << 1 << true << false << false << 0;
    QTest::newRow("hung up, remove") << true << 4 << 4 << false << true << true << -1;
    QTest::newRow("hung up, mute spot") << true << 4 << 4 << false << false << false << -1;
    QTest::newRow("calling, remove spot") << true << 0 << 0 << false << true << false << -1;
    // After connected then hung up, the mute place stored at the first paint must no longer take a
    // click.
    QTest::newRow("was connected, hung up, mute spot") << true << 1 << 4 << false << false << false << -1;
    // After connected then calling again, the remove place stored at the first paint must no
    // longer take a click.
    QTest::newRow("was connected, calling again, remove spot") << true << 1 << 0 << false << true << false << -1;
    QTest::newRow("not managing, remove spot") << false << 1 << 1 << false << true << false << -1;
    QTest::newRow("not managing, mute spot") << false << 1 << 1 << false << false << false << -1;
}

void TstConferenceListView::clicksReachOnlyDrawnGlyphs()
{
    QFETCH(bool, canManage);
    QFETCH(int, earlierState);
    QFETCH(int, state);
    QFETCH(bool, muted);
    QFETCH(bool, onRemove);
    QFETCH(bool, removeEmitted);
    QFETCH(int, muteEmitted);

    // b is the second row, so its glyph places differ from those of the first row.
    const QString member = QStringLiteral("b");
    m_view->setCanManage(canManage);
    m_view->setMemberList({QStringLiteral("a"), member});
    m_view->setAllMuted(muted);
    // Each state is painted in turn, so hit rectangles must follow the row's last drawing, not its
    // first.
    m_view->setMemberState(member, earlierState);
    paintRows();
    m_view->setMemberState(member, state);
    paintRows();

    // The spies start after set-up, so only signals caused by the click are counted.
    QSignalSpy removed(m_view.get(), &CConferenceListView::signal_RemoveUser);
    QSignalSpy mutedSpy(m_view.get(), &CConferenceListView::signal_MuteUser);
    const QPoint spot = glyphSpot(member, onRemove);

    // Hovering shows which glyph is under the pointer.
    QMouseEvent move(QEvent::MouseMove, spot, m_view->viewport()->mapToGlobal(spot), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(m_view->viewport(), &move);
    // A spot that must emit nothing must not show hover either.
    const int hoverRole = onRemove ? CConferenceListView::RemoveHoverRole : CConferenceListView::MuteHoverRole;
    const bool overGlyph = removeEmitted || muteEmitted >= 0;
    QCOMPARE(rowOf(member)->data(hoverRole).toBool(), overGlyph);
    if (overGlyph) {
        // The tooltip names the action: removal on the remove glyph, otherwise unmute or mute
        // depending on the current all-muted flag.
        const QString tip = onRemove ? QStringLiteral("移出会议")
            : muted                  ? QStringLiteral("取消静音")
                                     : QStringLiteral("静音");
        QCOMPARE(QToolTip::text(), tip);
    }

    // A press then a release at the same spot, as a real click; only the release is expected to
    // act.
    click(spot, QEvent::MouseButtonPress);
    click(spot);

    QCOMPARE(removed.count(), removeEmitted ? 1 : 0);
    if (removeEmitted)
        QCOMPARE(removed.first().at(0).toString(), member);
    QCOMPARE(mutedSpy.count(), muteEmitted >= 0 ? 1 : 0);
    if (muteEmitted >= 0) {
        QCOMPARE(mutedSpy.first().at(0).toString(), member);
        // The mute signal carries the new flag, the opposite of the row's muted state before the
        // click.
        QCOMPARE(mutedSpy.first().at(1).toBool(), muteEmitted == 1);
        // No setter is called before this repaint, so the new glyph shows the view updated the
        // row's muted state itself.
        const QStringList texts = textsOf(paintRow(member));
        QVERIFY(texts.contains(muteEmitted == 1 ? kMutedGlyph : kUnmutedGlyph));
    }
    // The other member's row is never touched.
    QVERIFY(!rowOf(QStringLiteral("a"))->data(CConferenceListView::MutedRole).toBool() || muted);
}

void TstConferenceListView::doubleClickReinvitesEndedMembers_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("reinvited");

    // Only calling and connected members are not reinvited; every ended state is.
    QTest::newRow("calling") << 0 << false;
    QTest::newRow("connected") << 1 << false;
    QTest::newRow("call failed") << 2 << true;
    QTest::newRow("busy") << 3 << true;
    QTest::newRow("hung up") << 4 << true;
    QTest::newRow("refused") << 5 << true;
}

void TstConferenceListView::doubleClickReinvitesEndedMembers()
{
    QFETCH(int, state);
    QFETCH(bool, reinvited);

    // b is in the second row, so the double click has to find it by position.
    m_view->setMemberList({QStringLiteral("a"), QStringLiteral("b")});
    m_view->setMemberState(QStringLiteral("b"), state);
    QSignalSpy reinvites(m_view.get(), &CConferenceListView::signal_ReInviteConfUser);

    // On the name, away from the glyphs.
    const QRect row = m_view->visualRect(rowOf(QStringLiteral("b"))->index());
    // 60 pixels in from the row's left lands on the name, well clear of the glyph column at the
    // right.
    click(QPoint(row.left() + 60, row.center().y()), QEvent::MouseButtonDblClick);

    QCOMPARE(reinvites.count(), reinvited ? 1 : 0);
    if (reinvited)
        QCOMPARE(reinvites.first().at(0).toString(), QStringLiteral("b"));
    // The view only signals the reinvitation; the state stays until a setter changes it.
    QCOMPARE(rowOf(QStringLiteral("b"))->data(CConferenceListView::StateRole).toInt(), state);
}

// The user's own conference: a member still called more than two minutes
// after the invitation is shown as failed at the next check; connected
// members and fresh invitations stay.
void TstConferenceListView::unansweredInvitationFailsOnTheConvenersCheck()
{
    // kMe as convener makes this the user's own conference, which starts the check timer.
    m_view->setMemberList({kMe, QStringLiteral("a"), QStringLiteral("b")});
    m_view->setConvener(kMe);
    // Found by object name, so the timer must keep the name checkTimer.
    const auto *timer = m_view->findChild<QTimer *>(QStringLiteral("checkTimer"));
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), CConferenceListView::kUnansweredMs);

    // kMe and a become connected; b is still calling since its invitation at 1000.
    m_view->setConnectedMembers({kMe, QStringLiteral("a")});
    // c is invited at 61000, a minute after the others.
    m_now += 60000;
    m_view->addMember(QStringLiteral("c"));

    // At 1000 + kUnansweredMs b has waited exactly the limit, which is not more than it, so b
    // stays calling.
    m_now = 1000 + CConferenceListView::kUnansweredMs;
    m_view->slot_UpdateCallStatu();
    QCOMPARE(rowOf(QStringLiteral("b"))->data(CConferenceListView::StateRole).toInt(), 0);

    m_now += 1;
    // One unit more puts b past the limit, so it fails; c has waited kUnansweredMs - 59999, still
    // under it; a is connected and untouched.
    m_view->slot_UpdateCallStatu();
    QCOMPARE(rowOf(QStringLiteral("a"))->data(CConferenceListView::StateRole).toInt(), 1);
    QCOMPARE(rowOf(QStringLiteral("b"))->data(CConferenceListView::StateRole).toInt(), 2);
    QCOMPARE(rowOf(QStringLiteral("c"))->data(CConferenceListView::StateRole).toInt(), 0);
    QVERIFY(textsOf(paintRow(QStringLiteral("b"))).contains(QStringLiteral("呼叫失败")));

    // Clearing the members stops the timer.
    m_view->clearMembers();
    QVERIFY(!timer->isActive());
}

void TstConferenceListView::anotherConvenerRunsNoCheck()
{
    m_view->setMemberList({QStringLiteral("a"), QStringLiteral("b")});
    m_view->setConvener(QStringLiteral("a"));
    // The timer exists when someone else convenes but is never started.
    QVERIFY(!m_view->findChild<QTimer *>(QStringLiteral("checkTimer"))->isActive());
    // The convener flag is set for the other convener all the same.
    QVERIFY(rowOf(QStringLiteral("a"))->data(CConferenceListView::ConvenerRole).toBool());
}

// Inviting a member again, by the call window or by a double click, starts
// the two minutes afresh.
void TstConferenceListView::reinvitingRestartsTheUnansweredTime_data()
{
    QTest::addColumn<bool>("byDoubleClick");

    QTest::newRow("added again") << false;
    QTest::newRow("double click") << true;
}

void TstConferenceListView::reinvitingRestartsTheUnansweredTime()
{
    QFETCH(bool, byDoubleClick);

    const QString member = QStringLiteral("a");
    // a is invited at 1000 and kMe convenes, so the check applies to a.
    m_view->setMemberList({member});
    m_view->setConvener(kMe);
    // Now 101000: a is already 100000 past its first invitation.
    m_now += 100000;
    if (byDoubleClick) {
        // The double click reinvites only ended members, so a is set to hung up first and then
        // back to calling so the check applies again.
        m_view->setMemberState(member, 4);
        const QRect row = m_view->visualRect(rowOf(member)->index());
        click(QPoint(row.left() + 60, row.center().y()), QEvent::MouseButtonDblClick);
        m_view->setMemberState(member, 0);
    } else {
        // Adding an id already shown adds no row but restarts its time.
        m_view->addMember(member);
        QCOMPARE(shownIds(), QStringList{member});
    }

    // Exactly the limit after the restart, so a stays calling; without the restart a would have
    // waited 100000 + kUnansweredMs and failed here.
    m_now += CConferenceListView::kUnansweredMs;
    m_view->slot_UpdateCallStatu();
    QCOMPARE(rowOf(member)->data(CConferenceListView::StateRole).toInt(), 0);
    m_now += 1;
    m_view->slot_UpdateCallStatu();
    QCOMPARE(rowOf(member)->data(CConferenceListView::StateRole).toInt(), 2);
}

// Opening the page again shows the new members only, and one convener.
void TstConferenceListView::refillReplacesRowsAndBadge()
{
    m_view->setMemberList({QStringLiteral("a"), QStringLiteral("b")});
    // The second setConvener moves the flag, so only b keeps it.
    m_view->setConvener(QStringLiteral("a"));
    m_view->setConvener(QStringLiteral("b"));
    QVERIFY(!rowOf(QStringLiteral("a"))->data(CConferenceListView::ConvenerRole).toBool());
    QVERIFY(rowOf(QStringLiteral("b"))->data(CConferenceListView::ConvenerRole).toBool());
    QVERIFY(!textsOf(paintRow(QStringLiteral("a"))).contains(kBadgeGlyph));

    // A new list replaces the rows: a is gone and c is new.
    m_view->setMemberList({QStringLiteral("b"), QStringLiteral("c")});
    QCOMPARE(shownIds(), (QStringList{QStringLiteral("b"), QStringLiteral("c")}));
    // The convener is still known to the rows made for the new page.
    QVERIFY(rowOf(QStringLiteral("b"))->data(CConferenceListView::ConvenerRole).toBool());
    // a is no longer shown, so only c changes, to state 1.
    m_view->setConnectedMembers({QStringLiteral("a"), QStringLiteral("c")});
    QCOMPARE(rowOf(QStringLiteral("c"))->data(CConferenceListView::StateRole).toInt(), 1);

    // clearMembers drops the rows and the convener, so b returns without the flag.
    m_view->clearMembers();
    QCOMPARE(m_view->model()->rowCount(), 0);
    m_view->setMemberList({QStringLiteral("b")});
    QVERIFY(!rowOf(QStringLiteral("b"))->data(CConferenceListView::ConvenerRole).toBool());
}

void TstConferenceListView::membersComeAndGo()
{
    m_view->setMemberList({QStringLiteral("a"), QStringLiteral("b")});
    // a is connected before being added again.
    m_view->setMemberState(QStringLiteral("a"), 1);
    // Adding a shown id keeps its row, place and state; an empty id adds nothing.
    m_view->addMember(QStringLiteral("a"));
    m_view->addMember(QString());
    QCOMPARE(shownIds(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(rowOf(QStringLiteral("a"))->data(CConferenceListView::StateRole).toInt(), 1);

    // Removing an unknown or an empty id leaves the list as it is.
    m_view->removeMember(QStringLiteral("a"));
    m_view->removeMember(QStringLiteral("nobody"));
    m_view->removeMember(QString());
    QCOMPARE(shownIds(), QStringList{QStringLiteral("b")});
    // A removed member comes back at the end with a fresh calling state.
    m_view->addMember(QStringLiteral("a"));
    QCOMPARE(shownIds(), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    QCOMPARE(rowOf(QStringLiteral("a"))->data(CConferenceListView::StateRole).toInt(), 0);

    // A stranger: no name, the default head; a card fills both in later.
    m_view->addMember(QStringLiteral("stranger"));
    QStandardItem *stranger = rowOf(QStringLiteral("stranger"));
    QCOMPARE(stranger->data(CConferenceListView::NameRole).toString(), QString());
    QCOMPARE(stranger->data(CConferenceListView::HeadRole).toString(),
             QStringLiteral("Resources/images/FriendDetail/defaultHead.png"));
    VcardInfo card;
    card.setNickName(QStringLiteral("Stan"));
    // The card's nickname fills in the name on the same item the test holds.
    m_view->updateMemberInfo(QStringLiteral("stranger"), card);
    QCOMPARE(stranger->data(CConferenceListView::NameRole).toString(), QStringLiteral("Stan"));
}

ORVANE_TEST_MAIN(TstConferenceListView)
#include "tst_conferencelistview.moc"
