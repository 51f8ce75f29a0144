// The main window's arrival: the real program in a temporary installation
// with the stand-in sign-in and page plug-ins, each run in a fresh home
// folder. Measured per run: from starting the process to the main window's
// first paint, and the process's resident memory three seconds after it
// (the stand-in notes both and then ends the program).
//
// Run it under an X server (scripts/bench uses xvfb-run); without DISPLAY
// the program draws on Qt's offscreen platform, which the figures then say.

#include "CProgramInstallation.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

qint64 benchNowNs()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return qint64(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

std::unique_ptr<CProgramInstallation> makeInstallation()
{
    auto program = std::make_unique<CProgramInstallation>(QStringLiteral(ORVANE_PROGRAM_FILE),
                                                          QStringLiteral(ORVANE_STANDIN_SIGNIN_FILE),
                                                          QStringLiteral("StandInSignIn"));
    const bool pages = program->addPlugin(QStringLiteral(ORVANE_STANDIN_CHAT_FILE), QStringLiteral("StandInKestoview"))
                       && program->addPlugin(QStringLiteral(ORVANE_STANDIN_CONTACTS_FILE),
                                             QStringLiteral("StandInPellitview"));
    // The web windows' library lies beside the program, as installed, though
    // start-up does not load it.
    if (!pages || !program->linkResources(QStringLiteral(ORVANE_RESOURCES_FOLDER))
        || !program->addBesideProgram(QStringLiteral(ORVANE_WEBWINDOWS_FILE)))
        return nullptr;
    const bool onX = qEnvironmentVariableIsSet("DISPLAY");
    program->setEnvironment(QStringLiteral("QT_QPA_PLATFORM"), onX ? QStringLiteral("xcb") : QStringLiteral("offscreen"));
    return program;
}

CProgramInstallation *installation()
{
    static const std::unique_ptr<CProgramInstallation> instance = makeInstallation();
    return instance && instance->isValid() ? instance.get() : nullptr;
}

QJsonObject readReport(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

void BM_MainWindowFirstPaint(benchmark::State &state)
{
    CProgramInstallation *program = installation();
    if (!program) {
        state.SkipWithError("the temporary installation could not be made");
        return;
    }
    const QString reportPath = program->runtimeFolder() + QStringLiteral("/report.json");
    program->setEnvironment(QStringLiteral("ORVANE_STANDIN_REPORT"), reportPath);
    double residentMb = 0;
    for (auto _ : state) {
        QFile::remove(reportPath);
        if (!program->makeHomeFresh()) {
            state.SkipWithError("the home folder could not be emptied");
            return;
        }
        const qint64 started = benchNowNs();
        if (program->run({}) != 0) {
            qWarning("program stderr: %s", program->standardError().constData());
            state.SkipWithError("the program did not end normally");
            return;
        }
        const QJsonObject report = readReport(reportPath);
        const qint64 firstPaint = report.value(QStringLiteral("firstPaintNs")).toString().toLongLong();
        if (firstPaint <= started) {
            state.SkipWithError("the main window was not painted");
            return;
        }
        state.SetIterationTime(double(firstPaint - started) / 1e9);
        residentMb = qMax(residentMb, report.value(QStringLiteral("residentKb")).toString().toDouble() / 1024.0);
    }
    state.counters["peak_resident_MB"] = residentMb;
    state.SetLabel(qEnvironmentVariableIsSet("DISPLAY") ? "X server" : "offscreen");
}

} // namespace

BENCHMARK(BM_MainWindowFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
