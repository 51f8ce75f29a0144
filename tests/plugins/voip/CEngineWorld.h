#pragma once

#include "CQuellin.h"
#include "CTestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

// A program folder, with the stand-in engine as its "Zorrin/Zorrin" or
// without an engine, and a private runtime folder for the engine's socket.
// The engine notes every line it receives in a file of the world and
// answers from the world's script (see CFakeEngine for its lines).
class CEngineWorld
{
public:
    explicit CEngineWorld(bool withEngine, const QList<QByteArray> &script = {})
    {
        const QString runtime = m_env.makeFolder(QStringLiteral("run"));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        m_receivedPath = m_env.rootPath() + QStringLiteral("/received.txt");
        qputenv("ORVANE_FAKEENGINE_LOG", QFile::encodeName(m_receivedPath));
        qputenv("ORVANE_FAKEENGINE_SCRIPT",
                QFile::encodeName(m_env.writeFile(QStringLiteral("script.txt"), joinLines(script))));

        const QString programs = m_env.makeFolder(QStringLiteral("programs"));
        if (withEngine) {
            QDir(programs).mkpath(QStringLiteral("Zorrin"));
            m_engineCopied = QFile::copy(QStringLiteral(FAKE_ENGINE_PATH), programs + QStringLiteral("/Zorrin/Zorrin"));
        }
        CQuellin::setProgramFolder(programs);
    }

    ~CEngineWorld() { CQuellin::setProgramFolder(QString()); }

    bool isValid(bool withEngine = true) const { return m_env.isValid() && (m_engineCopied || !withEngine); }

    // The lines the engines got, in order: the command names, and "quit".
    QStringList commands() const { return fields(QStringLiteral("messagetype")); }
    // One field of each command line received, arrays joined by ",".
    QStringList fields(const QString &key) const
    {
        QStringList values;
        for (const QByteArray &line : CTestEnvironment::readFile(m_receivedPath).split('\n')) {
            if (line == "quit") {
                values << QStringLiteral("quit");
                continue;
            }
            if (line.isEmpty())
                continue;
            const QJsonValue value = QJsonDocument::fromJson(line).object().value(key);
            if (value.isArray()) {
                QStringList items;
                for (const QJsonValue &item : value.toArray())
                    items << item.toString();
                values << items.join(QLatin1Char(','));
            } else if (value.isBool()) {
                values << QLatin1String(value.toBool() ? "true" : "false");
            } else {
                values << value.toString();
            }
        }
        return values;
    }
    // Each command line received with the parameters it has, for one
    // comparison of a whole exchange: "ControlConf mute non_moderator".
    QStringList commandLines() const
    {
        const QStringList names = commands();
        QList<QStringList> params;
        for (int i = 1; i <= 6; ++i)
            params << fields(QStringLiteral("param%1").arg(i));
        QStringList lines;
        for (int row = 0; row < names.size(); ++row) {
            QStringList parts{names.at(row)};
            for (const QStringList &param : qAsConst(params)) {
                if (!param.at(row).isEmpty())
                    parts << param.at(row);
            }
            lines << parts.join(QLatin1Char(' '));
        }
        return lines;
    }

private:
    static QByteArray joinLines(const QList<QByteArray> &lines)
    {
        QByteArray text;
        for (const QByteArray &line : lines)
            text += line + '\n';
        return text;
    }

    CTestEnvironment m_env;
    QString m_receivedPath;
    bool m_engineCopied = false;
};
