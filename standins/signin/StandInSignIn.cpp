#include "StandInSignIn.h"

#include "BaseEvent.h"
#include "CEventPayload.h"
#include "CGlobalData.h"
#include "CLogManger.h"
#include "CStandInService.h"
#include "CUserSetting.h"
#include "DBConnection.h"
#include "EventAddress.h"
#include "PluginIds.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <chrono>

namespace {

// Start-up's login command, which the sign-in answers.
constexpr int kLoginCommand = 4179;
// The sign-in's events to the main program, in the order a real sign-in sends them.
constexpr int kAccountRecord = 4174;
constexpr int kLoginPresence = 4177;
constexpr int kLoginSkin = 4198;
constexpr int kPostLoginTasks = 4691;
// The connection's state, which the real sign-in reports once its socket is up.
constexpr int kConnectionState = 4135;
// The main program's answer whether its main window is shown.
constexpr int kMainWindowShown = 4988;
// The user's quit, which the main window answers with its exit.
constexpr int kSystemExit = 4671;

const char kQuitVariable[] = "ORVANE_STANDIN_QUIT_MS";
const char kScreenshotVariable[] = "ORVANE_STANDIN_SCREENSHOT";
const char kPageVariable[] = "ORVANE_STANDIN_PAGE";
const char kDesktopScreenshotVariable[] = "ORVANE_STANDIN_DESKTOP_SCREENSHOT";
const char kReportVariable[] = "ORVANE_STANDIN_REPORT";
const char kClicksVariable[] = "ORVANE_STANDIN_CLICKS";
const char kWindowVariable[] = "ORVANE_STANDIN_WINDOW";
const char kNoEnterpriseVariable[] = "ORVANE_STANDIN_NO_ENTERPRISE";
// The clicks of ORVANE_STANDIN_CLICKS: the first a second after the
// sign-in, then one every so often, each window given time to show. A
// target that is not there yet (a list still loading) is looked for again
// a few times before it is given up.
constexpr int kFirstClickMs = 1000;
constexpr int kClickIntervalMs = 700;
constexpr int kClickRetryMs = 250;
constexpr int kClickTries = 20;
// The role under which the skin window's grids keep a cell's id.
constexpr int kPackIdRole = Qt::UserRole + 64;
const char kDemoAccount[] = "demo";
// How long after the first paint the resident memory is read: the window
// has settled by then.
constexpr int kSettleMs = 3000;

qint64 standInNowNs()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return qint64(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

// VmRSS of /proc/self/status, in kB; 0 when it cannot be read.
qint64 standInResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpression line(QStringLiteral("^VmRSS:\\s*(\\d+)\\s*kB"), QRegularExpression::MultilineOption);
    return line.match(QString::fromLatin1(status.readAll())).captured(1).toLongLong();
}

} // namespace

StandInSignIn::StandInSignIn() = default;

// The service's threads end before the plug-in goes.
StandInSignIn::~StandInSignIn()
{
    if (m_serviceStart.joinable())
        m_serviceStart.join();
}

QString StandInSignIn::pluginName()
{
    return QStringLiteral("StandInSignIn");
}

QWidget *StandInSignIn::getWidget(int)
{
    return nullptr;
}

QObject *StandInSignIn::getMessageProcess()
{
    return this;
}

void StandInSignIn::setEventManager(QObject *bus)
{
    m_bus = bus;
    if (qEnvironmentVariableIsSet(kReportVariable) && qApp)
        qApp->installEventFilter(this);
}

bool StandInSignIn::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && !m_firstPaintNs && watched->objectName() == QLatin1String("CMainWindowNew")
        && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow()) {
        m_firstPaintNs = standInNowNs();
        qApp->removeEventFilter(this);
        QTimer::singleShot(kSettleMs, this, &StandInSignIn::writeReportAndQuit);
    }
    return QObject::eventFilter(watched, event);
}

void StandInSignIn::writeReportAndQuit()
{
    const QJsonObject report{{QStringLiteral("firstPaintNs"), QString::number(m_firstPaintNs)},
                             {QStringLiteral("residentKb"), QString::number(standInResidentKb())}};
    QSaveFile file(qEnvironmentVariable(kReportVariable));
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(report).toJson()) < 0 || !file.commit())
        LOG_WARN << "StandInSignIn: the report could not be written to " << file.fileName();
    sendToMainProgram(kSystemExit);
}

QString StandInSignIn::pluginId()
{
    return QLatin1String(PLUGIN_ID_LOGIN);
}

void StandInSignIn::setGlobalData(CGlobalData *data)
{
    m_globalData = data;
}

void StandInSignIn::customEvent(QEvent *event)
{
    if (event->type() != BaseEvent::EventType)
        return;
    // The login command arrives before the event loop runs; the sign-in
    // answers from the loop, as one that waits for a server would.
    if (static_cast<BaseEvent *>(event)->getMessageId() == kLoginCommand && !m_signedIn) {
        m_signedIn = true;
        QTimer::singleShot(0, this, &StandInSignIn::signIn);
    }
}

void StandInSignIn::signIn()
{
    LOG_INFO << "StandInSignIn: signing the demo account in, no server is asked";
    startService();
    prepareAccount();
    sendToMainProgram(kAccountRecord, CEventPayload::write(EventAddress::toValue(&m_account)));
    sendToMainProgram(kLoginPresence, CEventPayload::write(qint32(1)));
    sendToMainProgram(kLoginSkin, CEventPayload::write(QStringLiteral("ThemeGreen")));
    sendToMainProgram(kPostLoginTasks);
    sendToMainProgram(kConnectionState, CEventPayload::write(true));

    bool validDelay = false;
    const int quitMs = qEnvironmentVariableIntValue(kQuitVariable, &validDelay);
    if (validDelay)
        QTimer::singleShot(quitMs, this, &StandInSignIn::reportAndQuit);
    if (qEnvironmentVariableIsSet(kPageVariable))
        QTimer::singleShot(validDelay ? quitMs / 2 : 0, this, [this] {
            clickPath(QStringLiteral("CMainWindowNew/") + qEnvironmentVariable(kPageVariable), true);
        });
    const QStringList clicks = qEnvironmentVariable(kClicksVariable).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (!clicks.isEmpty())
        QTimer::singleShot(kFirstClickMs, this, [this, clicks] { clickInTurn(clicks, kClickTries); });
}

void StandInSignIn::clickInTurn(const QStringList &paths, int triesLeft)
{
    const bool clicked = clickPath(paths.first(), triesLeft == 1);
    if (!clicked && triesLeft > 1) {
        QTimer::singleShot(kClickRetryMs, this, [this, paths, triesLeft] { clickInTurn(paths, triesLeft - 1); });
        return;
    }
    if (paths.size() > 1)
        QTimer::singleShot(kClickIntervalMs, this, [this, paths] { clickInTurn(paths.mid(1), kClickTries); });
}

// The service starts on a thread of its own, so that neither the sign-in nor
// the first paint that the start-up benchmark measures waits for it; the
// pages ask it seconds later.
void StandInSignIn::startService()
{
    m_serviceStart = std::thread([this] {
        auto service = std::make_unique<CStandInService>(QLatin1String(kDemoAccount));
        if (!service->start()) {
            // Another run of the build tree may hold the port; its service
            // answers this run's calls as well.
            LOG_WARN << "StandInSignIn: the stand-in service did not start (" << service->errorString()
                     << "); the pages show demo content only if another run's service answers there";
            return;
        }
        LOG_INFO << "StandInSignIn: the stand-in service answers at " << service->baseUrl();
        m_service = std::move(service);
    });
}

QWidget *StandInSignIn::shownWindow(const QString &name)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible())
            return window;
    }
    return nullptr;
}

bool StandInSignIn::clickPath(const QString &path, bool lastTry)
{
    // "<window>/<widget>", or "<window>/<view>#<id>" for a cell of a view
    // whose item has that id, as the skin window's grids keep them.
    const QString windowName = path.section(QLatin1Char('/'), 0, 0);
    const QString target = path.section(QLatin1Char('/'), 1);
    QWidget *window = shownWindow(windowName);
    static const QRegularExpression separator(QStringLiteral("[#:]"));
    QWidget *button = window ? window->findChild<QWidget *>(target.section(separator, 0, 0)) : nullptr;
    if (!button) {
        if (lastTry)
            LOG_WARN << "StandInSignIn: nothing to click at " << path;
        return false;
    }
    QPoint centre = button->rect().center();
    auto *view = qobject_cast<QAbstractItemView *>(button);
    if (view && view->model() && target.contains(QLatin1Char(':'))) {
        const int row = target.section(QLatin1Char(':'), 1).toInt();
        if (row >= view->model()->rowCount()) {
            if (lastTry)
                LOG_WARN << "StandInSignIn: no row at " << path;
            return false;
        }
        button = view->viewport();
        centre = view->visualRect(view->model()->index(row, 0)).center();
    } else if (view && target.contains(QLatin1Char('#'))) {
        // A search runs down one column.
        QModelIndexList cells;
        const QAbstractItemModel *model = view->model();
        for (int column = 0; column < model->columnCount() && cells.isEmpty(); ++column)
            cells = model->match(model->index(0, column), kPackIdRole, target.section(QLatin1Char('#'), 1), 1,
                                 Qt::MatchExactly);
        if (cells.isEmpty()) {
            if (lastTry)
                LOG_WARN << "StandInSignIn: no cell at " << path;
            return false;
        }
        button = view->viewport();
        centre = view->visualRect(cells.first()).center();
    }
    clickAt(button, centre);
    LOG_INFO << "StandInSignIn: clicked " << path;
    return true;
}

void StandInSignIn::clickAt(QWidget *widget, const QPoint &centre)
{
    // Buttons made of other widgets act on a release, so the click is a
    // press and a release on what lies under the point, as the mouse would
    // give it.
    QWidget *target = widget->childAt(centre) ? widget->childAt(centre) : widget;
    const QPoint at = target->mapFrom(widget, centre);
    const QPoint global = target->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
}

void StandInSignIn::prepareAccount()
{
    const QString account = QLatin1String(kDemoAccount);
    CUserSetting *setting = m_globalData ? m_globalData->getUserSetting() : nullptr;
    if (setting) {
        setting->loadUserSetting(account);
        // A real sign-in opens the user's database before it reports the
        // account, so every page that reads or writes it finds it open.
        if (!DB::initByUserName(account, setting->getDataRootPath(), true))
            LOG_WARN << "StandInSignIn: the demo account's database could not be opened";
    }
    m_account.setJid(account);
    m_account.setDomain(QStringLiteral("demo.example.com"));
    m_account.setPresenceFirstText(account);
    m_account.setPresence(1);
    // A demo enterprise, so no enterprise-registration tip is offered,
    // unless the run asks for a user without one.
    if (!qEnvironmentVariableIsSet(kNoEnterpriseVariable))
        m_account.setCompanyCode(QStringLiteral("demo"));
    if (m_globalData)
        m_globalData->setUserProfile(&m_account);
}

void StandInSignIn::sendToMainProgram(int messageId, const QByteArray &payload)
{
    if (!m_bus)
        return;
    BaseEvent event(messageId, payload, QLatin1String(PLUGIN_ID_MAIN), pluginId(), {}, 1, false);
    QCoreApplication::sendEvent(m_bus, &event);
}

bool StandInSignIn::askMainWindowShown()
{
    if (!m_bus)
        return false;
    BaseEvent event(kMainWindowShown, {}, QLatin1String(PLUGIN_ID_MAIN), pluginId(), {}, 1, false);
    QCoreApplication::sendEvent(m_bus, &event);
    return std::get<0>(CEventPayload::read<bool>(event.getPayload()));
}

void StandInSignIn::reportAndQuit()
{
    LOG_INFO << "StandInSignIn: the main window is " << (askMainWindowShown() ? "shown" : "not shown");
    if (qEnvironmentVariableIsSet(kScreenshotVariable))
        saveScreenshot(qEnvironmentVariable(kScreenshotVariable));
    if (qEnvironmentVariableIsSet(kDesktopScreenshotVariable))
        saveDesktopScreenshot(qEnvironmentVariable(kDesktopScreenshotVariable));
    sendToMainProgram(kSystemExit);
}

void StandInSignIn::saveScreenshot(const QString &path)
{
    const QString name = qEnvironmentVariableIsSet(kWindowVariable) ? qEnvironmentVariable(kWindowVariable)
                                                                    : QStringLiteral("CMainWindowNew");
    if (QWidget *window = shownWindow(name)) {
        // The main window with what it opened over it (the emoticon picker).
        const QImage picture = name == QLatin1String("CMainWindowNew")
                                   ? pictureWithOpenWindows(window, QApplication::topLevelWidgets())
                                   : window->grab().toImage();
        const bool saved = picture.save(path, "PNG");
        LOG_INFO << "StandInSignIn: picture of " << name << (saved ? " saved to " : " not saved to ") << path;
        return;
    }
    LOG_WARN << "StandInSignIn: no window " << name << " to take a picture of";
}

// The main window with the windows it opened over it (the emoticon picker
// a page asked for), each drawn where it stands on the screen.
QImage StandInSignIn::pictureWithOpenWindows(QWidget *mainWindow, const QWidgetList &windows)
{
    QList<QWidget *> over;
    QRect area = mainWindow->geometry();
    for (QWidget *window : windows) {
        if (window != mainWindow && window->isVisible() && window->geometry().intersects(mainWindow->geometry())) {
            over.append(window);
            area |= window->geometry();
        }
    }
    const qreal ratio = mainWindow->devicePixelRatioF();
    QImage picture((QSizeF(area.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.drawPixmap(mainWindow->geometry().topLeft() - area.topLeft(), mainWindow->grab());
    for (QWidget *window : over)
        painter.drawPixmap(window->geometry().topLeft() - area.topLeft(), window->grab());
    return picture;
}

void StandInSignIn::saveDesktopScreenshot(const QString &path)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const bool saved = screen && screen->grabWindow(0).save(path, "PNG");
    LOG_INFO << "StandInSignIn: desktop picture " << (saved ? "saved to " : "not saved to ") << path;
}
