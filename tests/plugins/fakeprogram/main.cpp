// Stands in for an external program the client starts (log uploader, repair
// tool, updater): records how it was started as JSON
// ({"program", "arguments", "workingDirectory"}) in the file that the
// environment variable ORVANE_FAKE_PROGRAM_OUT names, then exits.

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString outPath = qEnvironmentVariable("ORVANE_FAKE_PROGRAM_OUT");
    if (outPath.isEmpty())
        return 2;
    const QJsonObject record{
        {QStringLiteral("program"), QCoreApplication::applicationFilePath()},
        {QStringLiteral("arguments"), QJsonArray::fromStringList(app.arguments().mid(1))},
        {QStringLiteral("workingDirectory"), QDir::currentPath()},
    };
    // Written whole or not at all: the test polls for the file.
    QSaveFile out(outPath);
    if (!out.open(QIODevice::WriteOnly))
        return 3;
    out.write(QJsonDocument(record).toJson());
    return out.commit() ? 0 : 3;
}
