/*
 * Tests the helpers behind CPU, memory, disk, idle, full-screen, DPI and crash-address queries, as
 * well as MyRubberBand's painting. Most helpers read through a swappable backend. init installs a
 * fresh FakeProcessStats and clears the stored CPU samples, and single tests install fakes for the
 * other probes. cleanup resets every backend to nullptr and clears the samples again, so no fake
 * outlives its test. With no backend set, the helpers answer from real probes, and the
 * temporary-folder, offscreen and DPI checks rely on that.
 */
#include "CDiskSpace.h"
#include "CFullScreenCheck.h"
#include "CIdleTime.h"
#include "CProcessStats.h"
#include "CScreenDpi.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "FakePlatformProbes.h"
#include "CrashAddressText.h"
#include "MyRubberBand.h"
#include "SystemProbes.h"
#include "WinHelper.h"

#include <QImage>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>

namespace {

// Process figures the test controls: a clock and a CPU counter it moves by
// hand, or that move by a fixed step on every sample.
class FakeProcessStats final : public CProcessStats::Backend
{
public:
    // Each successful call first advances cpu by cpuStepPerSample and then reports it, so a zero
    // step leaves the counter wherever the test put it; failing returns false and leaves cpu
    // alone.
    bool processCpuTime(qint64, quint64 &cpuTime100ns) override
    {
        if (failing)
            return false;
        cpu += cpuStepPerSample;
        cpuTime100ns = cpu;
        return true;
    }
    // Advances by wallStepPerSample on every call; with the default zero step, consecutive samples
    // see the same time unless the test moves wall by hand.
    quint64 wallTime100ns() override
    {
        wall += wallStepPerSample;
        return wall;
    }
    int processorCount() override { return processors; }
    // Fixed 16 GiB expressed in KiB, and 200 MiB of process memory in KiB; processorsAndMemory
    // expects exactly these.
    quint64 totalPhysicalMemoryKb() override { return 16ULL * 1024 * 1024; }
    quint32 processMemoryKb() override { return 204800; }

    // Non-zero, as a real clock and a running process are.
    quint64 wall = 1000000;
    quint64 cpu = 5000;
    // Zero steps by default, so time and CPU move only when a test adds to wall or cpu.
    quint64 wallStepPerSample = 0;
    quint64 cpuStepPerSample = 0;
    int processors = 1;
    bool failing = false;
};

// Written by the signal handler and read after raise returns; it is a global because a sigaction
// handler gets no user pointer.
CrashContextData signalContext;

void recordContext(int, siginfo_t *, void *context)
{
    signalContext = crashContextFromSignal(context);
}

// Renders into a transparent ARGB image of the band's size. A region is painted at its own
// top-left, so the image keeps band coordinates, and an empty region renders the whole band.
QImage renderBand(const QSize &size, const QRegion &region = QRegion())
{
    MyRubberBand band(QRubberBand::Rectangle);
    band.resize(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    band.render(&image, region.boundingRect().topLeft(), region, QWidget::RenderFlags());
    return image;
}

// Counts pixels with any alpha inside the rectangle; QRect's right() and bottom() are the last
// pixel inside it, hence the <= bounds.
int paintedPixels(const QImage &image, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += qAlpha(image.pixel(x, y)) != 0;
    }
    return count;
}

} // namespace

class TstWinhelper : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstCpuUsageIsZero();
    void cpuUsageAveragesThreeSamples();
    void cpuSampleRounding_data();
    void cpuSampleRounding();
    void sampleAtTheSameTimeKeepsTheStoredOne();
    void failedCpuQueryIsMinusOne();
    void processorsAndMemory();

    void diskFreeOfTemporaryFolder();
    void diskFreeOfMissingPathIsLogged();
    void diskFreeUnits();

    void idleAndFullScreen();
    void screenDpi();

    void crashText_data();
    void crashText();
    void crashContextFromSignalHandler();

    void rubberBandStrips();
    void rubberBandPartialRepaint();
    void rubberBandIsARectangle();

private:
    FakeProcessStats m_stats;
};

void TstWinhelper::init()
{
    // Assigning a fresh fake resets the counters and flags in place, keeping the same address for
    // the backend.
    m_stats = FakeProcessStats();
    CProcessStats::setBackend(&m_stats);
    // Without this, the first sample of a test would be measured against one left by the previous
    // test.
    CProcessStats::resetSamples();
}

void TstWinhelper::cleanup()
{
    CProcessStats::setBackend(nullptr);
    CProcessStats::resetSamples();
    CDiskSpace::setBackend(nullptr);
    CIdleTime::setBackend(nullptr);
    CFullScreenCheck::setBackend(nullptr);
    CScreenDpi::setBackend(nullptr);
}

void TstWinhelper::firstCpuUsageIsZero()
{
    // Three samples within one tick of the clock: -1 each, which averages to 0.
    QCOMPARE(getCpuUsage(), 0);
}

void TstWinhelper::cpuUsageAveragesThreeSamples()
{
    // Each sample moves wall by 1000 and cpu by 500, so on one processor every measured sample is
    // 500/1000, which is 50 per cent.
    m_stats.wallStepPerSample = 1000;
    m_stats.cpuStepPerSample = 500;
    // The first sample has nothing to compare with: (-1 + 50 + 50) / 3.
    QCOMPARE(getCpuUsage(), 33);
    // By now every one of the three samples has a predecessor, so (50 + 50 + 50) / 3 = 50.
    QCOMPARE(getCpuUsage(), 50);
}

void TstWinhelper::cpuSampleRounding_data()
{
    QTest::addColumn<int>("processors");
    QTest::addColumn<int>("cpuDelta");
    QTest::addColumn<int>("wallDelta");
    QTest::addColumn<int>("percent");
    // Percent is cpuDelta / (wallDelta * processors) * 100, rounded half up: 334/1000 is 33.4 and
    // gives 33, 335/1000 is 33.5 and gives 34, and 670 over two processors is again 33.5 and gives
    // 34.
    QTest::newRow("idle") << 1 << 0 << 1000 << 0;
    QTest::newRow("one third, down") << 1 << 333 << 1000 << 33;
    QTest::newRow("just below half, down") << 1 << 334 << 1000 << 33;
    QTest::newRow("half, up") << 1 << 335 << 1000 << 34;
    QTest::newRow("busy") << 1 << 1000 << 1000 << 100;
    QTest::newRow("split over two processors") << 2 << 670 << 1000 << 34;
    QTest::newRow("all of four processors") << 4 << 4000 << 1000 << 100;
}

void TstWinhelper::cpuSampleRounding()
{
    QFETCH(int, processors);
    QFETCH(int, cpuDelta);
    QFETCH(int, wallDelta);
    QFETCH(int, percent);
    m_stats.processors = processors;
    const int pid = int(QCoreApplication::applicationPid());
    // The first sample only stores the reading and returns -1; the second is measured against it
    // after the deltas are added by hand.
    QCOMPARE(sampleCpuUsage(pid), -1);
    m_stats.cpu += quint64(cpuDelta);
    m_stats.wall += quint64(wallDelta);
    QCOMPARE(sampleCpuUsage(pid), percent);
}

void TstWinhelper::sampleAtTheSameTimeKeepsTheStoredOne()
{
    const int pid = int(QCoreApplication::applicationPid());
    QCOMPARE(sampleCpuUsage(pid), -1);
    m_stats.cpu += 200;
    // Wall time has not moved, so the answer is -1, and the earlier sample must stay the
    // reference.
    QCOMPARE(sampleCpuUsage(pid), -1);
    // Measured against the first sample: had the second replaced it, 0.
    m_stats.wall += 1000;
    // 200 units of CPU over 1000 of wall time on one processor gives 20.
    QCOMPARE(sampleCpuUsage(pid), 20);
}

void TstWinhelper::failedCpuQueryIsMinusOne()
{
    m_stats.failing = true;
    // A failed query gives -1, and getCpuUsage built from such samples still reports 0.
    QCOMPARE(sampleCpuUsage(int(QCoreApplication::applicationPid())), -1);
    QCOMPARE(getCpuUsage(), 0);
}

void TstWinhelper::processorsAndMemory()
{
    m_stats.processors = 8;
    QCOMPARE(getProcessorCount(), 8);
    QCOMPARE(getTotalPhysicalMemoryKb(), 16ULL * 1024 * 1024);
    QCOMPARE(getProcessMemoryKb(), 204800u);
}

void TstWinhelper::diskFreeOfTemporaryFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Expected free space in whole MiB from QStorageInfo; the 256 MiB tolerance allows for other
    // writes to the disk between the two reads.
    const qint64 expected = QStorageInfo(dir.path()).bytesFree() / 1024 / 1024;
    const qint64 free = getDiskFreeMb(dir.path());
    QVERIFY(free > 0);
    QVERIFY2(qAbs(free - expected) < 256, qPrintable(QStringLiteral("%1 vs %2").arg(free).arg(expected)));
}

void TstWinhelper::diskFreeOfMissingPathIsLogged()
{
    CTestLog log;
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("no/such/folder"));
    // A missing path gives 20000 and logs a warning naming that path.
    QCOMPARE(getDiskFreeMb(missing), 20000);
    const QString text = log.finish();
    QVERIFY2(text.contains(QStringLiteral("[WARN]")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("getDiskFreeMb ERROR,")), qPrintable(text));
    QVERIFY2(text.contains(missing), qPrintable(text));
}

void TstWinhelper::diskFreeUnits()
{
    FakeDiskSpace disk;
    CDiskSpace::setBackend(&disk);
    // Whole MiB, the part of one cut off.
    disk.bytes = 5LL * 1024 * 1024 * 1024 + 1024 * 1024 - 1;
    // 5 GiB plus 1 MiB minus one byte is 5120 MiB and 1048575 bytes; the remainder is dropped,
    // giving 5120.
    QCOMPARE(getDiskFreeMb(QStringLiteral("/data")), 5120);
    disk.bytes = 0;
    QCOMPARE(getDiskFreeMb(QStringLiteral("/data")), 0);
    // An empty optional stands for a failed probe and yields kUnknownDiskFreeMb.
    disk.bytes.reset();
    QCOMPARE(getDiskFreeMb(QStringLiteral("/data")), kUnknownDiskFreeMb);
}

void TstWinhelper::idleAndFullScreen()
{
    // Offscreen there is no X display to ask: harmless answers.
    const WinHelper helper;
    QCOMPARE(helper.getIdleSeconds(), 0);
    QCOMPARE(helper.isFullScreenAppActive(), false);

    FakeIdleTime idle;
    FakeFullScreenCheck fullScreen;
    CIdleTime::setBackend(&idle);
    CFullScreenCheck::setBackend(&fullScreen);
    // The fakes, left at their defaults, answer 125 seconds and true.
    QCOMPARE(helper.getIdleSeconds(), 125);
    QCOMPARE(helper.isFullScreenAppActive(), true);
}

void TstWinhelper::screenDpi()
{
    // The real probe must give a positive value before the fake's 144 takes over.
    QVERIFY(getScreenLogicalDpi() > 0);
    FakeScreenDpi dpi;
    dpi.dpi = 144;
    CScreenDpi::setBackend(&dpi);
    QCOMPARE(getScreenLogicalDpi(), 144);
}

void TstWinhelper::crashText_data()
{
    QTest::addColumn<quint64>("instruction");
    QTest::addColumn<quint64>("frame");
    QTest::addColumn<QString>("text");
    // The expected text is the fixed prefix followed by both numbers in decimal with no separator
    // between them; the last row proves that a 64-bit value prints as unsigned.
    QTest::newRow("zeros") << quint64(0) << quint64(0)
                           << QStringLiteral("程序崩溃，AddrPC_Offset=0AddrFrame.Offset=0");
    QTest::newRow("typical") << quint64(4198400) << quint64(140737488347136)
                             << QStringLiteral("程序崩溃，AddrPC_Offset=4198400AddrFrame.Offset=140737488347136");
    QTest::newRow("unsigned, not negative")
        << std::numeric_limits<quint64>::max() << quint64(1)
        << QStringLiteral("程序崩溃，AddrPC_Offset=18446744073709551615AddrFrame.Offset=1");
}

void TstWinhelper::crashText()
{
    QFETCH(quint64, instruction);
    QFETCH(quint64, frame);
    QFETCH(QString, text);
    QCOMPARE(getCrashAddressText(CrashContextData{instruction, frame}), text);
}

void TstWinhelper::crashContextFromSignalHandler()
{
    // A null context gives zero in both fields, the same text as the zeros row.
    QCOMPARE(getCrashAddressText(crashContextFromSignal(nullptr)),
             QStringLiteral("程序崩溃，AddrPC_Offset=0AddrFrame.Offset=0"));

    // SA_SIGINFO selects the three-argument handler, so recordContext receives the machine
    // context; the previous handler is put back right after raise.
    struct sigaction action {};
    struct sigaction previous {};
    action.sa_sigaction = recordContext;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    QCOMPARE(sigaction(SIGUSR1, &action, &previous), 0);
    // Cleared first, so a non-zero instruction pointer can only have come from the handler.
    signalContext = CrashContextData();
    raise(SIGUSR1);
    sigaction(SIGUSR1, &previous, nullptr);

    // Where the signal interrupted the program: somewhere real.
    QVERIFY(signalContext.instructionPointer != 0);
    // The instruction pointer must have no leading zero, so it is non-zero; the frame offset may
    // be any number.
    const QRegularExpression shape(QStringLiteral("^程序崩溃，AddrPC_Offset=[1-9]\\d*AddrFrame\\.Offset=\\d+$"));
    QVERIFY(shape.match(getCrashAddressText(signalContext)).hasMatch());
}

void TstWinhelper::rubberBandStrips()
{
    const QImage image = renderBand(QSize(100, 50));
    // Strips 5 pixels deep along each edge of the 100x50 band; these rectangles cover only x 0 to
    // 98 and y 0 to 48, so nothing may be painted in column 99 or row 49.
    const QRect top(0, 0, 99, 5);
    const QRect left(0, 0, 5, 49);
    const QRect bottom(0, 44, 99, 5);
    const QRect right(94, 0, 5, 49);
    const QRegion strips = QRegion(top) + left + bottom + right;

    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Only painted pixels are checked, and each must lie in a strip and be opaque black.
            if (qAlpha(pixel) == 0)
                continue;
            QVERIFY2(strips.contains(QPoint(x, y)), qPrintable(QStringLiteral("painted at %1,%2").arg(x).arg(y)));
            QCOMPARE(pixel, qRgba(0, 0, 0, 255));
        }
    }
    // Each strip is hatched: every other pixel.
    for (const QRect &strip : {top, left, bottom, right}) {
        const int area = strip.width() * strip.height();
        // About half of each strip is painted, within one pixel for odd areas; for top, 99x5 =
        // 495, so 246 to 248 pixels pass.
        QVERIFY2(qAbs(paintedPixels(image, strip) - area / 2) <= 1,
                 qPrintable(QStringLiteral("%1 of %2").arg(paintedPixels(image, strip)).arg(area)));
    }
}

void TstWinhelper::rubberBandPartialRepaint()
{
    // Repainting a piece of the inside draws nothing there.
    const QImage image = renderBand(QSize(100, 50), QRegion(20, 10, 60, 30));
    // The region spans x 20 to 79 and y 10 to 39, inside the strips' inner edges, so not one pixel
    // is painted.
    QCOMPARE(paintedPixels(image, image.rect()), 0);
}

void TstWinhelper::rubberBandIsARectangle()
{
    const MyRubberBand band(QRubberBand::Line);
    // Asked for a Line, the band still reports Rectangle.
    QCOMPARE(band.shape(), QRubberBand::Rectangle);
    QVERIFY(band.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(band.windowFlags().testFlag(Qt::FramelessWindowHint));
}

ORVANE_TEST_MAIN(TstWinhelper)
#include "tst_winhelper.moc"
