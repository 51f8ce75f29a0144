#pragma once

#include "CBusRecorder.h"
#include "CHostServices.h"
#include "CTestEnvironment.h"
#include "CTestHttpServer.h"
#include "CTestSignedInUser.h"
#include "CGlobalData.h"
#include "CUrlInfo.h"
#include "CUserSetting.h"
#include "CommonFun.h"
#include "DBConnection.h"
#include "DpiScale.h"
#include "PluginIds.h"
#include "ProxyConfig.h"
#include "VoteServices.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QStringList>
#include <QTimer>
#include <QVector>
#include <QtTest>

#include <functional>
#include <memory>

// Records what the vote window was asked to do.
class CRecordingVotes : public VoteServices
{
public:
    void showVoteWidget() override { ++shown; }
    int shown = 0;
};

// What the workbench's views need around them in a test: a signed-in user
// with a real localDataNew.db, online; every service URL of the workbench on a
// loopback server; recorder plug-ins under the GUIDs the built-in
// applications open; and a vote window that only counts.
class CWorkbenchViewWorld
{
public:
    static constexpr const char *StatPath = "/stat";
    static constexpr const char *UnsubPath = "/unsub";
    static constexpr const char *SubPath = "/sub";
    static constexpr const char *InfoPath = "/info";
    static constexpr const char *MyAppsPath = "/myapps";
    static constexpr const char *LinkPath = "/open";
    static constexpr const char *CentrePath = "/centre";

    CWorkbenchViewWorld()
        : m_user(std::make_unique<CTestSignedInUser>(QStringLiteral("wbuser")))
    {
        dpiSetFactor(1.0);
        CommonFun::setConnected(true);
        CHostServices::instance().votes.setObject(&votes);
    }

    ~CWorkbenchViewWorld()
    {
        DB::closeAllDataBase();
        m_user->globalData()->setUserProfile(nullptr);
        CHostServices::instance().votes.setObject(nullptr);
        CBusRecorder::reset();
        m_server.stop();
        CUrlInfo::setFilePath(QString());
    }

    bool start()
    {
        if (!m_env.isValid() || !m_server.start())
            return false;
        const QStringList keys{
            QStringLiteral("[dataCollect]"),
            QStringLiteral("submitIappStatLoggerUrl=") + url(StatPath),
            QStringLiteral("[ApplicationCenter]"),
            QStringLiteral("sub=") + url(SubPath),
            QStringLiteral("unsub=") + url(UnsubPath),
            QStringLiteral("getinfo=") + url(InfoPath),
            QStringLiteral("myApplicationUrl=") + url(MyAppsPath),
            QStringLiteral("listAppsInCenter=") + url(CentrePath),
        };
        CUrlInfo::setFilePath(m_env.writeFile(QStringLiteral("allurl.ini"), keys.join(QLatin1Char('\n')).toUtf8()));
        CBusRecorder::installEach({ QLatin1String(PLUGIN_ID_DOVREL), QLatin1String(PLUGIN_ID_MOSTRAK),
                                    QLatin1String(PLUGIN_ID_QUELLIN) });
        m_account.setJid(QStringLiteral("wbuser"));
        m_user->globalData()->setUserProfile(&m_account);
        return CUrlInfo::getSubmitIappStatLoggerUrl() == url(StatPath)
               && DB::initByUserName(QStringLiteral("wbuser"), m_user->userSetting()->getDataRootPath(), true);
    }

    QString url(const char *path) const { return m_server.url(QLatin1String(path)); }
    CTestHttpServer &server() { return m_server; }

    // The codes whose use reached the server, in order.
    QStringList reportedCodes() const
    {
        QStringList codes;
        for (const auto &request : m_server.requests(QLatin1String(StatPath)))
            codes.append(formValue(request.body, "appCode"));
        return codes;
    }

    static QString formValue(const QByteArray &body, const char *key)
    {
        for (const QByteArray &pair : body.split('&')) {
            if (pair.startsWith(QByteArray(key) + '='))
                return QUrl::fromPercentEncoding(pair.mid(int(qstrlen(key)) + 1));
        }
        return {};
    }

    CRecordingVotes votes;

private:
    CTestEnvironment m_env;
    std::unique_ptr<CTestSignedInUser> m_user;
    CTestHttpServer m_server;
    ProxyConfig m_account;
};

// Runs the action on the next pop-up menu once its own event loop runs it
// (a context menu waits in exec()), then closes the menu. Watching ends when
// the returned flag is cleared: a menu that never opened must not be waited
// for by the tests after.
inline std::shared_ptr<bool> whenMenuShows(const std::function<void(QMenu *menu)> &action,
                                           std::shared_ptr<bool> watching = std::make_shared<bool>(true))
{
    QTimer::singleShot(0, [action, watching]() {
        if (!*watching)
            return;
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            *watching = false;
            action(menu);
            menu->close();
        } else {
            whenMenuShows(action, watching);
        }
    });
    return watching;
}

// What a context menu showed: its entries as they stood while it was open.
struct CShownMenu
{
    bool shown = false;
    QStringList visible;
    QVector<bool> enabled;
};

// Opens the view's context menu at a point of its viewport and notes what
// it showed; with a trigger, the entry of that text is clicked.
inline CShownMenu openContextMenu(QAbstractItemView *view, const QPoint &at, const QString &trigger = QString())
{
    CShownMenu seen;
    const std::shared_ptr<bool> watching = whenMenuShows([&seen, trigger](QMenu *menu) {
        seen.shown = true;
        for (QAction *action : menu->actions()) {
            if (!action->isVisible())
                continue;
            seen.visible.append(action->text());
            seen.enabled.append(action->isEnabled());
            if (action->text() == trigger)
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &event);
    *watching = false;
    return seen;
}
