// The emoticons' heavier work: importing a package of 200 pictures into a
// group (the whole job, on its thread), reading a user group of 1,000
// emoticons (the loader's part of the picker's first opening), and opening
// the picker the first time over that group.
//
// Each run works in a private home folder; the picker is drawn on Qt's
// offscreen platform.

#include "CEmoticonGroupKeys.h"
#include "CEmoticonImageName.h"
#include "CEmoticonManager.h"
#include "CEmoticonXmlFile.h"
#include "CGlobalData.h"
#include "CImageSelect.h"
#include "CImageThread.h"
#include "CommonFun.h"
#include "LoadEmotionThread.h"
#include "ProxyConfig.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <quazip5/quazip.h>
#include <quazip5/quazipfile.h>
#include <quazip5/quazipnewinfo.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// kBenchGroup is the group name written in the ini and matched against button text;
// kBenchGroupFolder is the group's folder under the user folder.
const char kBenchUser[] = "bench";
const char kBenchGroup[] = "big";
const char kBenchGroupFolder[] = "UserAdd2401011200000";

// Each index gets its own hue, saturation and black pixel. For example, index 50 gives hue 350,
// saturation 150 and a pixel at (2, 1), so pictures 0 to 999 all differ.
QByteArray benchPicture(int index)
{
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(index * 7 % 360, 150 + index % 100, 200));
    image.setPixel(index % 48, index / 48 % 48, qRgb(0, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The signed-in user of the runs, in a private home folder.
struct BenchWorld
{
    // home is declared first, so the temporary folder exists before the other members are built
    // and is removed at destruction.
    QTemporaryDir home;
    CGlobalData data;
    ProxyConfig account;

    BenchWorld()
    {
        // HOME and the test mode must be set before anything resolves a path, which is why main
        // builds world() before any benchmark runs.
        qputenv("HOME", home.path().toUtf8());
        QStandardPaths::setTestModeEnabled(true);
        CommonFun::setGlobalData(&data);
        account.setJid(QLatin1String(kBenchUser));
        data.setUserProfile(&account);
    }

    QString userFolder() const { return CEmoticonGroupKeys::userFolder(QLatin1String(kBenchUser)); }
};

BenchWorld &world()
{
    // A single world is shared by all benchmarks in the process, so files written by one run stay
    // for the next.
    static BenchWorld instance;
    return instance;
}

QString packageOf200()
{
    // The zip is built once and reused whenever it already exists.
    const QString path = world().home.filePath(QStringLiteral("200.zip"));
    if (QFileInfo::exists(path))
        return path;
    QuaZip zip(path);
    zip.open(QuaZip::mdCreate);
    for (int i = 0; i < 200; ++i) {
        QuaZipFile entry(&zip);
        entry.open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("p%1.png").arg(i)));
        entry.write(benchPicture(i));
        entry.close();
    }
    zip.close();
    return path;
}

// A user group of 1,000 pictures in the store, listed in the group ini.
void writeGroupOf1000()
{
    // Both the load and the picker benchmarks call this; the existing group xml marks the work as
    // done.
    const QString folder = world().userFolder() + QLatin1Char('/') + QLatin1String(kBenchGroupFolder);
    if (QFileInfo::exists(folder + QStringLiteral("/UserDefine.xml")))
        return;
    QDir().mkpath(folder);
    QList<EmoticonEntryData> entries;
    for (int i = 0; i < 1000; ++i) {
        const QByteArray bytes = benchPicture(i);
        // The stored file name comes from the picture's bytes via nameOfBytes.
        const QString name = CEmoticonImageName::nameOfBytes(bytes, QStringLiteral("png"));
        QFile file(folder + QLatin1Char('/') + name);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        entries << EmoticonEntryData::forImage(name, false);
    }
    CEmoticonXmlFile::append(folder + QStringLiteral("/UserDefine.xml"), entries);
    CEmoticonXmlFile::create(world().userFolder() + QStringLiteral("/UserDefine.xml"));
    QFile ini(world().userFolder() + QStringLiteral("/UserAddGroup.ini"));
    ini.open(QIODevice::WriteOnly);
    // The ini lists the group under GroupList and maps the group name to its folder under
    // GroupFolder.
    ini.write(QStringLiteral("[GroupList]\ngroupList=%1\n[GroupFolder]\n%1=%2\n")
                  .arg(QLatin1String(kBenchGroup), QLatin1String(kBenchGroupFolder))
                  .toUtf8());
}

void loadUserGroups()
{
    auto *loader = new LoadEmotionThread(QLatin1String(kBenchUser));
    bool finished = false;
    QObject receiver;
    // The flag is only set once the event loop delivers the queued signal. The loop below
    // therefore processes events in 50 ms slices until it arrives.
    QObject::connect(loader, &LoadEmotionThread::signal_loadFinished, &receiver, [&finished] { finished = true; },
                     Qt::QueuedConnection);
    loader->startLoadDefineEmo();
    while (!finished)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

void BM_ImportPackageOf200(benchmark::State &state)
{
    // The package is built outside the timed loop.
    const QString package = packageOf200();
    const QString folder = world().home.filePath(QStringLiteral("import"));
    for (auto _ : state) {
        state.PauseTiming();
        // Each import starts from an empty folder, and the removal is kept out of the measured
        // time.
        QDir(folder).removeRecursively();
        state.ResumeTiming();
        CImageThread job;
        job.setGroupInfo(QStringLiteral("g"), folder + QStringLiteral("/UserDefine.xml"), folder);
        job.startImportPackage(package, folder + QLatin1Char('/'));
        // Waiting for the job's thread puts the whole import into the iteration; UseRealTime then
        // measures wall time rather than this thread's CPU time.
        job.wait();
    }
    QList<EmoticonEntryData> entries;
    // The counter is read from the xml left by the last run.
    CEmoticonXmlFile::read(folder + QStringLiteral("/UserDefine.xml"), &entries);
    state.counters["pictures"] = double(entries.size());
}
BENCHMARK(BM_ImportPackageOf200)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadUserGroupOf1000(benchmark::State &state)
{
    writeGroupOf1000();
    for (auto _ : state)
        loadUserGroups();
    // The counter is the number of entries held for the group in the global data after loading.
    state.counters["emoticons"] = double(world().data.getEmoticonGroups().value(QLatin1String(kBenchGroup)).size());
}
BENCHMARK(BM_LoadUserGroupOf1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The picker made, shown and turned to the group of 1,000, as a chat's
// first request does once the user's groups are in.
void BM_PickerFirstOpenWith1000(benchmark::State &state)
{
    writeGroupOf1000();
    // The user groups are loaded once before timing, so that each iteration measures only the
    // picker.
    loadUserGroups();
    for (auto _ : state) {
        // Releasing the manager makes every iteration build the picker anew, as on a first
        // opening.
        CEmoticonManager::releaseInstance();
        CImageSelect *picker = CImageSelect::instance();
        picker->showForChat(QStringLiteral("chat"), 1);
        picker->refreshGroupList();
        for (QAbstractButton *button : picker->findChildren<QAbstractButton *>()) {
            if (button->text() == QLatin1String(kBenchGroup))
                button->click();
        }
        // Pending events are delivered, then repaint() draws synchronously, so drawing is counted
        // before the picker is deleted outside the timing.
        QCoreApplication::processEvents();
        picker->repaint();
        state.PauseTiming();
        delete picker;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PickerFirstOpenWith1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // The platform must be chosen before QApplication is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    world();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The manager is released once all runs are over.
    CEmoticonManager::releaseInstance();
    return 0;
}
