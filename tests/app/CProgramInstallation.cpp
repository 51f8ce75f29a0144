/*
 * Sets up a throw-away copy of the program for test runs and runs it. The constructor copies the
 * program into a temporary folder, makes its plugins folder and puts the probe plug-in there, then
 * writes an allurl.ini whose whitelist names every plug-in added so far. It also exports a
 * private, owner-only XDG_RUNTIME_DIR for this process, which the destructor puts back. run()
 * starts the copy offscreen with the record path, the optional burst path and the extra variables,
 * and the getters read what that run left under the private root.
 */
#include "CProgramInstallation.h"

#include "CTestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>

namespace {

// The probe reads these two variables to learn where to write its JSON record and where its
// configuration burst goes; run() sets or clears them on every start.
const char kRecordVariable[] = "ORVANE_PROBE_LOGIN_OUT";
const char kBurstVariable[] = "ORVANE_PROBE_LOGIN_INI";

// The smallest valid PNG: one transparent pixel.
const QByteArray kPixel = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII=");

} // namespace

// Members initialise in declaration order and m_env comes first, so makeFolder() and rootPath()
// can already be used here; m_previousRuntime stays null when the variable was unset, which the
// destructor checks.
CProgramInstallation::CProgramInstallation(const QString &programFile, const QString &probeFile,
                                           const QString &pluginName)
    : m_probeFile(probeFile)
    , m_pluginName(pluginName)
    , m_pluginNames{pluginName}
    , m_programFolder(m_env.makeFolder(QStringLiteral("program")))
    , m_programPath(m_programFolder + QStringLiteral("/OrvaneIM"))
    , m_runtimeFolder(m_env.makeFolder(QStringLiteral("runtime")))
    , m_recordPath(m_env.rootPath() + QStringLiteral("/probe.json"))
    , m_previousRuntime(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR") ? qgetenv("XDG_RUNTIME_DIR") : QByteArray())
{
    // Owner-only (0700) before the folder is exported, as the XDG base directory rules require of
    // a runtime folder.
    QFile::setPermissions(m_runtimeFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtimeFolder));
    // The && chain stops at the first failure, so m_valid is false and the later steps are
    // skipped; the whitelist comes last and at this point names only the constructor's plug-in.
    m_valid = m_env.isValid() && QFile::copy(programFile, m_programPath) && QDir().mkpath(m_programFolder + QStringLiteral("/plugins"))
              && restoreProbe() && writeWhitelist();
}

CProgramInstallation::~CProgramInstallation()
{
    if (m_previousRuntime.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", m_previousRuntime);
}

QString CProgramInstallation::probePath() const
{
    return pluginPath(m_pluginName);
}

QString CProgramInstallation::pluginPath(const QString &pluginName) const
{
    // With "Probelogin" this gives <program>/plugins/libProbelogin.so, while the whitelist names
    // the same plug-in Probelogin.dll.
    return m_programFolder + QStringLiteral("/plugins/lib") + pluginName + QStringLiteral(".so");
}

bool CProgramInstallation::writeWhitelist() const
{
    // Rewrites the whole file each time: with names A and B, join() puts ".dll," between them and
    // the final ".dll" closes the list, giving "dlls=A.dll,B.dll".
    return writeTestFile(m_programFolder + QStringLiteral("/allurl.ini"),
                     "[plugins]\ndlls=" + m_pluginNames.join(QStringLiteral(".dll,")).toUtf8() + ".dll\n");
}

bool CProgramInstallation::addPlugin(const QString &pluginFile, const QString &pluginName)
{
    m_pluginNames.append(pluginName);
    return QFile::copy(pluginFile, pluginPath(pluginName)) && writeWhitelist();
}

bool CProgramInstallation::addBesideProgram(const QString &file) const
{
    // QFile::copy never overwrites, so adding a file whose name is already there returns false.
    return QFile::copy(file, m_programFolder + QLatin1Char('/') + QFileInfo(file).fileName());
}

bool CProgramInstallation::linkResources(const QString &resourcesFolder) const
{
    return QFile::link(resourcesFolder, m_programFolder + QStringLiteral("/Resources"));
}

bool CProgramInstallation::makeHomeFresh() const
{
    // removeRecursively() also returns true when the folder does not exist, so this works before
    // any run.
    QDir home(m_env.rootPath() + QStringLiteral("/home"));
    if (!home.removeRecursively())
        return false;
    for (const char *folder : {".config", ".local/share", ".cache"}) {
        if (!home.mkpath(QLatin1String(folder)))
            return false;
    }
    return true;
}

bool CProgramInstallation::removeProbe() const
{
    return QFile::remove(probePath());
}

bool CProgramInstallation::restoreProbe() const
{
    // A probe already in place counts as success, so the constructor can call this and a test can
    // put a removed probe back.
    return QFile::exists(probePath()) || QFile::copy(m_probeFile, probePath());
}

bool CProgramInstallation::addGuidePicture() const
{
    const QString folder = m_programFolder + QStringLiteral("/Resources/images/GuideWidget");
    return QDir().mkpath(folder) && writeTestFile(folder + QStringLiteral("/guide1.png"), kPixel);
}

int CProgramInstallation::run(const QStringList &arguments, int timeoutMs)
{
    // Cleared first so probeRecord() and the burst file show only this run, not one left over from
    // an earlier run.
    QFile::remove(m_recordPath);
    QFile::remove(burstIniPath());
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QLatin1String(kRecordVariable), m_recordPath);
    // Removed when off, so a value inherited from this process's environment cannot turn the burst
    // on.
    if (m_configBurst)
        environment.insert(QLatin1String(kBurstVariable), burstIniPath());
    else
        environment.remove(QLatin1String(kBurstVariable));
    // Inserted last, so a test's variable overrides anything set above.
    for (auto it = m_environment.cbegin(); it != m_environment.cend(); ++it)
        environment.insert(it.key(), it.value());
    process.setProcessEnvironment(environment);
    process.setProgram(m_programPath);
    process.setArguments(arguments);
    process.start();
    const bool finished = process.waitForFinished(timeoutMs);
    if (!finished) {
        // Killed and then waited for, so the child is reaped before its standard error is read.
        process.kill();
        process.waitForFinished();
    }
    m_standardError = process.readAllStandardError();
    return finished && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QString CProgramInstallation::burstIniPath() const
{
    return m_env.rootPath() + QStringLiteral("/burst.ini");
}

QJsonObject CProgramInstallation::probeRecord() const
{
    // Text that is not a JSON object, including an empty file, gives an empty object.
    return QJsonDocument::fromJson(CTestEnvironment::readFile(m_recordPath)).object();
}

QString CProgramInstallation::logPath() const
{
    // Qt's data location of a program named OrvaneIM.
    return m_env.rootPath() + QStringLiteral("/home/.local/share/OrvaneIM/IMLog/Debug.log");
}

QStringList CProgramInstallation::logLines() const
{
    return QString::fromUtf8(CTestEnvironment::readFile(logPath())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString CProgramInstallation::versionIniPath() const
{
    return m_env.rootPath() + QStringLiteral("/home/Documents/OrvaneIm/Version.ini");
}
