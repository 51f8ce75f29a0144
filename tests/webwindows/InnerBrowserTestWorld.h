#pragma once

#include "CGlobalData.h"
#include "CPassportLoginServer.h"
#include "CTestEnvironment.h"
#include "CTestHttpServer.h"
#include "CUrlInfo.h"
#include "CommonFun.h"
#include "InnerBrowserWithNoBtn.h"

#include <QPointer>
#include <QSignalSpy>
#include <QWebView>
#include <QtTest>

#include <memory>

// The inner browser's world in a test: a loopback server in place of the
// service, an allurl.ini that points the sign-on addresses at it and the
// global data with a holder of sign-on values. The sign-on address names the
// server as 127.0.0.1, the passport address as localhost: two hosts for the
// cookies, one server.
class InnerBrowserTestWorld
{
public:
    bool setUp()
    {
        if (!m_env.isValid() || !m_server.start())
            return false;
        m_server.setDefaultReply(html("<html><body>page</body></html>"));
        const QByteArray ini = QStringLiteral("[Passport]\n"
                                              "impassportloginurl=%1\n"
                                              "internalpassporturl=%2\n"
                                              "[activity]\n"
                                              "sendblessingsUrl=%3\n")
                                   .arg(signOnUrl(QStringLiteral("/center/handshake.do")),
                                        passportUrl(QStringLiteral("/ids/login")),
                                        signOnUrl(QStringLiteral("/res/wish/index.html")))
                                   .toUtf8();
        CUrlInfo::setFilePath(m_env.writeFile(QStringLiteral("program/allurl.ini"), ini));
        setPassport(QStringLiteral("AUTH"), QStringLiteral("TGC"), QStringLiteral("RME"));
        CommonFun::setGlobalData(&m_data);
        return true;
    }

    ~InnerBrowserTestWorld()
    {
        CommonFun::setGlobalData(nullptr);
        CUrlInfo::setFilePath(QString());
    }

    // A fresh holder: its setters keep a stored value when given an empty one.
    void setPassport(const QString &authId, const QString &tgc, const QString &idsRMe)
    {
        auto passport = std::make_unique<CPassportLoginServer>();
        passport->setImAuthId(authId);
        passport->setIMTGC(tgc);
        passport->setImIdsRMe(idsRMe);
        m_data.setPassportLoginServer(passport.get());
        m_passport = std::move(passport);
    }

    static CTestHttpServer::Reply html(const QByteArray &page)
    {
        CTestHttpServer::Reply reply = CTestHttpServer::Reply::text(page);
        reply.contentType = "text/html; charset=utf-8";
        return reply;
    }

    // A page that is one large link to href, opening in a new window when asked.
    static CTestHttpServer::Reply linkPage(const QString &href, bool newWindow)
    {
        const QString page = QStringLiteral("<html><body style='margin:0'><a id='link' href='%1'%2 "
                                            "style='display:block;width:200px;height:50px'>link</a></body></html>")
                                 .arg(href, newWindow ? QStringLiteral(" target='_blank'") : QString());
        return html(page.toUtf8());
    }

    CPassportLoginServer *passport() const { return m_passport.get(); }
    CTestHttpServer &server() { return m_server; }
    const CTestEnvironment &env() const { return m_env; }

    QString signOnUrl(const QString &path) const { return m_server.url(path); }
    QString passportUrl(const QString &path) const
    {
        return QStringLiteral("http://localhost:%1%2").arg(m_server.port()).arg(path);
    }

private:
    CTestEnvironment m_env;
    CGlobalData m_data;
    std::unique_ptr<CPassportLoginServer> m_passport;
    CTestHttpServer m_server;
};

// A window of a test, deleted at the end of the test unless it closed
// (and so deleted) itself.
class InnerBrowserTestWindow
{
public:
    explicit InnerBrowserTestWindow(bool exportMode)
        : m_window(new InnerBrowserWithNoBtn(exportMode))
    {
    }
    ~InnerBrowserTestWindow() { delete m_window.data(); }

    InnerBrowserWithNoBtn *operator->() const { return m_window.data(); }
    InnerBrowserWithNoBtn *get() const { return m_window.data(); }
    QWebView *webView() const { return m_window->findChild<QWebView *>(QStringLiteral("webView")); }

    // Loads url in a window of the given size and waits for the page.
    bool open(const QString &url, const QSize &size = QSize(400, 300))
    {
        QSignalSpy loaded(webView(), &QWebView::loadFinished);
        m_window->openUrl(size.height(), size.width(), url);
        return waitForLoad(loaded);
    }

    // A page may finish loading before the call that loads it returns.
    static bool waitForLoad(QSignalSpy &loaded) { return !loaded.isEmpty() || loaded.wait(10000); }

private:
    QPointer<InnerBrowserWithNoBtn> m_window;
};
