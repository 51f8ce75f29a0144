#pragma once

#include "CProgramHandOver.h"
#include "LauncherServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

// The folder the client starts its outside programs from, made in a
// temporary place with the stand-in program installed under the names given
// ("Ferrow", "Hoprun"); a name left out gives the failed start. The stand-in
// writes how it was started into a record file of this object.
class CStandInPrograms
{
public:
    explicit CStandInPrograms(const QStringList &names)
        : m_record(m_dir.filePath(QStringLiteral("started.json")))
    {
        QDir().mkpath(folder());
        for (const QString &name : names) {
            QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/orvane_fakeprogram"),
                        QDir(folder()).filePath(name));
        }
        CProgramHandOver::setProgramFolder(folder());
        qputenv("ORVANE_FAKE_PROGRAM_OUT", QFile::encodeName(m_record));
    }

    ~CStandInPrograms()
    {
        CProgramHandOver::setProgramFolder(QString());
        qunsetenv("ORVANE_FAKE_PROGRAM_OUT");
    }

    CStandInPrograms(const CStandInPrograms &) = delete;
    CStandInPrograms &operator=(const CStandInPrograms &) = delete;

    QString folder() const { return m_dir.filePath(QStringLiteral("program")); }

    // The arguments the stand-in was started with, once it has written them
    // down; a failure when it never does.
    QStringList waitForArguments() const
    {
        const bool written = QTest::qWaitFor([this] { return QFile::exists(m_record); }, 10000);
        if (!written)
            return {QStringLiteral("<not started>")};
        QFile file(m_record);
        file.open(QIODevice::ReadOnly);
        QStringList arguments;
        for (const QJsonValue &value : QJsonDocument::fromJson(file.readAll()).object().value("arguments").toArray())
            arguments << value.toString();
        return arguments;
    }

private:
    QTemporaryDir m_dir;
    QString m_record;
};

// Starts programs for real and counts the ends of the client instead of
// ending the test run.
class CCountingLauncher : public LauncherServices
{
public:
    int starts = 0;
    int quits = 0;
    // Runs before each start, to see what the client left behind for it.
    std::function<void()> beforeStart;

    bool startDetached(const QString &program, const QStringList &arguments) override
    {
        ++starts;
        if (beforeStart)
            beforeStart();
        return LauncherServices::startDetached(program, arguments);
    }
    void quit() override { ++quits; }
};
