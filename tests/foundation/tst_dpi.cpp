/*
 * Checks the DPI helpers, which read a screen DPI through CScreenDpi, settle a stepped scale
 * factor and apply it to numbers, geometry, style sheets and widget trees. init installs a
 * FakeScreenDpi and clears the cached factor. Each test then either sets a DPI and lets the first
 * helper call compute the factor, or fixes the factor with dpiSetFactor. How the helpers behave
 * before an application exists can be observed only once per process. runTests therefore records
 * those answers before creating QApplication and passes them to the test object.
 */
#include "CScreenDpi.h"
#include "CTestRunner.h"
#include "DpiScale.h"
#include "FakePlatformProbes.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// What the helpers answered before the application object existed.
struct EarlyAnswersData
{
    // Each field starts at a value that differs from the expected answer (0, true, 0), so a helper
    // that was never called would fail the checks.
    double factor = 0;
    bool isScaled = true;
    int scaled15 = 0;
    // The first use once the application exists, on a 144-DPI screen.
    double factorWithApplication = 0;
};

// A fixed size sets the minimum and the maximum alike, so reading either one shows whether scaling
// reached the child.
QWidget *fixedChild(QWidget *parent, const QString &name, int side)
{
    auto *child = new QWidget(parent);
    child->setObjectName(name);
    child->setFixedSize(side, side);
    return child;
}

} // namespace

class TstDpi : public QObject
{
    Q_OBJECT

public:
    explicit TstDpi(const EarlyAnswersData &early)
        : m_early(early)
    {
    }

private slots:
    void earlyUseSettlesNothing();
    void init();
    void cleanup();

    void factorSteps_data();
    void factorSteps();
    void factorIsKeptOnceKnown();
    void numbersAtOnePointFive();
    void sizes_data();
    void sizes();
    void factorOneChangesNothing();
    void styleSheet_data();
    void styleSheet();
    void widgetTree();
    void widgetTreeScaledTwice();

private:
    // Copied in the constructor from the answers runTests collected before the test object
    // existed.
    EarlyAnswersData m_early;
    // Fake backend whose dpi field each test sets; init installs it before every test.
    FakeScreenDpi m_screen;
};

void TstDpi::earlyUseSettlesNothing()
{
    QCOMPARE(m_early.factor, 1.0);
    QCOMPARE(m_early.isScaled, false);
    QCOMPARE(m_early.scaled15, 15);
    // The early calls did not freeze 96 DPI: the first use with an
    // application read the screen.
    QCOMPARE(m_early.factorWithApplication, 1.5);
}

void TstDpi::init()
{
    CScreenDpi::setBackend(&m_screen);
    // Forgets any factor a previous test computed or set, so the next helper call reads the screen
    // again.
    dpiResetFactor();
}

void TstDpi::cleanup()
{
    CScreenDpi::setBackend(nullptr);
    // Uninstalls the fake, which is destroyed with the test object, and clears the factor so no
    // settled value outlives the test.
    dpiResetFactor();
}

void TstDpi::factorSteps_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<double>("factor");
    // Each pair is a DPI and the factor it must give. From 144 upward the factor rises by 0.5
    // every 48 DPI and stops at 4.0 from 384. From 116 to 143 it is 1.2, and at 115 and below,
    // including 0, it is 1.0.
    const QList<QPair<int, double>> rows = {
        {0, 1.0},   {96, 1.0},  {115, 1.0}, {116, 1.2}, {120, 1.2}, {143, 1.2}, {144, 1.5},
        {191, 1.5}, {192, 2.0}, {239, 2.0}, {240, 2.5}, {287, 2.5}, {288, 3.0}, {335, 3.0},
        {336, 3.5}, {383, 3.5}, {384, 4.0}, {400, 4.0}, {1000, 4.0},
    };
    for (const auto &row : rows)
        QTest::addRow("%d dpi", row.first) << row.first << row.second;
}

void TstDpi::factorSteps()
{
    QFETCH(int, dpi);
    QFETCH(double, factor);
    m_screen.dpi = dpi;
    // Before any factor is settled, dpiIsScaled must report false whatever the DPI.
    // dpiComputeFactor returns the raw DPI read from the backend, dpiFactor then settles the
    // stepped factor, and after that dpiIsScaled follows it.
    QCOMPARE(dpiIsScaled(), false);
    QCOMPARE(dpiComputeFactor(), dpi);
    QCOMPARE(dpiFactor(), factor);
    QCOMPARE(dpiIsScaled(), factor > 1.0);
}

void TstDpi::factorIsKeptOnceKnown()
{
    m_screen.dpi = 144;
    // The first scaling call settles 1.5 from 144 DPI, so 10 × 1.5 = 15.
    QCOMPARE(dpiScaleInt(10), 15);
    // A DPI change while the program runs is not followed.
    m_screen.dpi = 192;
    // Still 15 rather than 20: a settled factor is kept until dpiResetFactor is called.
    QCOMPARE(dpiScaleInt(10), 15);
    QCOMPARE(dpiFactor(), 1.5);
}

void TstDpi::numbersAtOnePointFive()
{
    dpiSetFactor(1.5);
    // Ints, points and margins drop the fraction toward zero. 22.5 gives 22, -4.5 gives -4, and
    // unscaling 25 gives 16.67, so 16.
    QCOMPARE(dpiScaleInt(15), 22);
    QCOMPARE(dpiScaleInt(-3), -4);
    QCOMPARE(dpiScaleInt(0), 0);
    QCOMPARE(dpiUnscaleInt(25), 16);
    QCOMPARE(dpiUnscaleInt(-25), -16);
    QCOMPARE(dpiScaleDouble(2.5), 3.75);
    QCOMPARE(dpiScalePoint(QPoint(3, -3)), QPoint(4, -4));
    QCOMPARE(dpiScaleMargins(QMargins(1, 2, 3, 4)), QMargins(1, 3, 4, 6));
    // A rect keeps its position and scales only its size, which rounds the way dpiScaleSize does:
    // 31 × 1.5 = 46.5 becomes 47. QWIDGETSIZE_MAX means unbounded and is passed through.
    QCOMPARE(dpiScaleRect(QRect(10, 20, 100, 31)), QRect(10, 20, 150, 47));
    QCOMPARE(dpiScaleRect(QRect(10, 20, QWIDGETSIZE_MAX, 30)), QRect(10, 20, QWIDGETSIZE_MAX, 45));
    // Beyond int's range the product stops at the edge instead of wrapping.
    QCOMPARE(dpiScaleInt(std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
}

void TstDpi::sizes_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("expected");
    const int max = QWIDGETSIZE_MAX;
    // Sizes round to the nearest integer: 15 × 1.5 = 22.5 gives 23 here, where dpiScaleInt gives
    // 22.
    QTest::newRow("rounded, not truncated") << 1.5 << QSize(15, 15) << QSize(23, 23);
    // QWIDGETSIZE_MAX in either dimension is kept as it is, so an unbounded maximum stays
    // unbounded while the other dimension still scales.
    QTest::newRow("unbounded width") << 1.5 << QSize(max, 30) << QSize(max, 45);
    QTest::newRow("unbounded height") << 1.5 << QSize(30, max) << QSize(45, max);
    QTest::newRow("unbounded both") << 1.5 << QSize(max, max) << QSize(max, max);
    QTest::newRow("empty") << 1.5 << QSize(0, 0) << QSize(0, 0);
    // 25 × 1.2 = 30, and 11 × 1.2 = 13.2 rounds to 13.
    QTest::newRow("at 1.2") << 1.2 << QSize(25, 11) << QSize(30, 13);
    QTest::newRow("at 2") << 2.0 << QSize(7, 300) << QSize(14, 600);
}

void TstDpi::sizes()
{
    QFETCH(double, factor);
    QFETCH(QSize, size);
    QFETCH(QSize, expected);
    dpiSetFactor(factor);
    QCOMPARE(dpiScaleSize(size), expected);
}

void TstDpi::factorOneChangesNothing()
{
    // At factor 1.0 every helper must return its input unchanged. This includes the style sheet's
    // pt value, which at other factors can be converted to px.
    dpiSetFactor(1.0);
    QCOMPARE(dpiScaleInt(15), 15);
    QCOMPARE(dpiUnscaleInt(15), 15);
    QCOMPARE(dpiScaleSize(QSize(15, 15)), QSize(15, 15));
    const QString sheet = QStringLiteral("font: 12pt; margin: 4px;");
    QCOMPARE(dpiScaleStyleSheet(sheet), sheet);

    QWidget widget;
    auto *layout = new QVBoxLayout(&widget);
    layout->setContentsMargins(10, 10, 10, 10);
    widget.setMinimumSize(100, 30);
    widget.setStyleSheet(sheet);
    dpiScaleWidget(&widget);
    QCOMPARE(layout->contentsMargins(), QMargins(10, 10, 10, 10));
    QCOMPARE(widget.minimumSize(), QSize(100, 30));
    QCOMPARE(widget.styleSheet(), sheet);
}

void TstDpi::styleSheet_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char *name, double factor, const char *input, const char *expected) {
        QTest::newRow(name) << factor << QString::fromUtf8(input) << QString::fromUtf8(expected);
    };
    row("pixels", 1.5, "font: 12px;", "font: 18px;");
    // A 1px value is left as 1px, and the colour's hex digits are not read as a number.
    row("one pixel stays", 1.5, "border: 1px solid #e1e2e1;", "border: 1px solid #e1e2e1;");
    row("colour digits untouched", 1.5, "color: #4290f4; padding: 4px 8px;", "color: #4290f4; padding: 6px 12px;");
    // Points are converted only when the sheet also holds a px value. 12pt is 16px at 96 DPI,
    // times 1.5 gives 24px, and the only-points row below keeps 12pt as written.
    row("points beside pixels", 1.5, "font: 12pt; margin: 2px;", "font: 24px; margin: 3px;");
    row("9pt", 1.5, "font: 9pt; margin: 2px;", "font: 17px; margin: 3px;");
    row("points at 2", 2.0, "font: 12pt; margin: 1px;", "font: 32px; margin: 2px;");
    row("only points", 1.5, "font: 12pt;", "font: 12pt;");
    // The unit needs a lowercase p: Px and PX are left alone, pX is scaled and written back as
    // lowercase px, and PT is not taken as points.
    row("capital P", 1.5, "width: 10Px; height: 10PX;", "width: 10Px; height: 10PX;");
    row("capital X", 1.5, "width: 10pX;", "width: 15px;");
    row("capital PT", 1.5, "font: 12PT; margin: 2px;", "font: 12PT; margin: 3px;");
    row("fraction", 1.5, "border: 1.5px;", "border: 1.7px;");
    row("negative", 1.5, "margin-left: -4px;", "margin-left: -6px;");
    // Digits before px inside a resource name are scaled as well, so the url then names the 24px
    // image.
    row("image name", 1.5, "image: url(:/img/close_16px.png);", "image: url(:/img/close_24px.png);");
    row("selector", 1.5, "QWidget#a12 { width: 20px }", "QWidget#a12 { width: 30px }");
    // When the text before px is not a number, or the number overflows, the whole value becomes
    // 0px.
    row("not a number", 1.5, "width: 10ppx;", "width: 0px;");
    row("too large", 1.5, "width: 99999999999px;", "width: 0px;");
    // A unit fragment or bare digits at the very end must not be read past the end of the text;
    // they are copied through unchanged.
    row("run at the end", 1.5, "margin: 2px; size: 12p", "margin: 3px; size: 12p");
    row("digits at the end", 1.5, "margin: 2px; 12", "margin: 3px; 12");
    row("CJK around", 1.5, "font-family: 微软雅黑; font-size: 14px;", "font-family: 微软雅黑; font-size: 21px;");
    row("empty", 1.5, "", "");
    row("at 1.2", 1.2, "height: 30px;", "height: 36px;");
}

void TstDpi::styleSheet()
{
    QFETCH(double, factor);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    dpiSetFactor(factor);
    QCOMPARE(dpiScaleStyleSheet(input), expected);
}

namespace {

// A small form: a named label in the top layout, a nested layout, an unnamed
// frame and one of Qt's own inner widgets, each with a named child.
struct WidgetTreeData
{
    // Every widget and the helper QObject are children of root, and the nested layout belongs to
    // top, so destroying the struct frees the whole tree. The named non-widget helper checks that
    // the scaling walk copes with objects that are not widgets.
    WidgetTreeData()
    {
        top = new QVBoxLayout(&root);
        top->setContentsMargins(10, 10, 10, 10);
        top->setSpacing(6);
        root.setMinimumSize(100, 30);
        root.setMaximumSize(200, QWIDGETSIZE_MAX);
        root.setStyleSheet(QStringLiteral("QLabel { font: 12px; }"));

        title = new QLabel(&root);
        title->setObjectName(QStringLiteral("titleLabel"));
        title->setFixedSize(20, 20);
        title->setStyleSheet(QStringLiteral("padding: 2px;"));
        top->addWidget(title);

        nested = new QHBoxLayout;
        nested->setContentsMargins(4, 4, 4, 4);
        nested->setSpacing(2);
        top->addLayout(nested);

        unnamed = new QFrame(&root);
        unnamed->setFixedSize(40, 40);
        underUnnamed = fixedChild(unnamed, QStringLiteral("inner"), 10);

        // This object name has the form Qt gives its own inner widgets. The test expects this
        // widget and the child below it to be left unscaled.
        qtInner = fixedChild(&root, QStringLiteral("qt_scrollarea_viewport"), 8);
        underQtInner = fixedChild(qtInner, QStringLiteral("deep"), 10);

        auto *helper = new QObject(&root);
        helper->setObjectName(QStringLiteral("helper"));
    }

    QWidget root;
    QVBoxLayout *top = nullptr;
    QHBoxLayout *nested = nullptr;
    QLabel *title = nullptr;
    QFrame *unnamed = nullptr;
    QWidget *underUnnamed = nullptr;
    QWidget *qtInner = nullptr;
    QWidget *underQtInner = nullptr;
};

} // namespace

void TstDpi::widgetTree()
{
    dpiSetFactor(1.5);
    WidgetTreeData tree;
    // A null widget must be accepted and change nothing.
    dpiScaleWidget(nullptr);
    dpiScaleWidget(&tree.root);

    // The top layout's margins go from 10 to 15 and its spacing from 6 to 9. The root's minimum
    // size of 100×30 becomes 150×45, and the unbounded maximum height stays unbounded.
    QCOMPARE(tree.top->contentsMargins(), QMargins(15, 15, 15, 15));
    QCOMPARE(tree.top->spacing(), 9);
    QCOMPARE(tree.root.minimumSize(), QSize(150, 45));
    QCOMPARE(tree.root.maximumSize(), QSize(300, QWIDGETSIZE_MAX));
    // Style sheets on the root and on the named label scale as in styleSheet: 12px becomes 18px
    // and 2px becomes 3px.
    QCOMPARE(tree.root.styleSheet(), QStringLiteral("QLabel { font: 18px; }"));

    QCOMPARE(tree.title->minimumSize(), QSize(30, 30));
    QCOMPARE(tree.title->maximumSize(), QSize(30, 30));
    QCOMPARE(tree.title->styleSheet(), QStringLiteral("padding: 3px;"));

    // Nested layouts, unnamed children, Qt's inner widgets and all below them stay.
    QCOMPARE(tree.nested->contentsMargins(), QMargins(4, 4, 4, 4));
    QCOMPARE(tree.nested->spacing(), 2);
    // The unnamed frame is not scaled and the walk does not go below it, so even its named child
    // keeps 10×10.
    QCOMPARE(tree.unnamed->minimumSize(), QSize(40, 40));
    QCOMPARE(tree.underUnnamed->minimumSize(), QSize(10, 10));
    QCOMPARE(tree.qtInner->minimumSize(), QSize(8, 8));
    QCOMPARE(tree.underQtInner->minimumSize(), QSize(10, 10));
}

void TstDpi::widgetTreeScaledTwice()
{
    // A second pass multiplies again, so a tree must be scaled only once. Margins go 15 → 22.5 →
    // 22 (truncated), spacing 9 → 13, and the minimum height 45 → 67.5 → 68 (rounded).
    dpiSetFactor(1.5);
    WidgetTreeData tree;
    dpiScaleWidget(&tree.root);
    dpiScaleWidget(&tree.root);
    QCOMPARE(tree.top->contentsMargins(), QMargins(22, 22, 22, 22));
    QCOMPARE(tree.top->spacing(), 13);
    QCOMPARE(tree.root.minimumSize(), QSize(225, 68));
    QCOMPARE(tree.title->maximumSize(), QSize(45, 45));
    QCOMPARE(tree.root.styleSheet(), QStringLiteral("QLabel { font: 27px; }"));
}

// Records what the helpers return while no QApplication exists. It then creates one, installs a
// 144-DPI fake and takes the first factor, and clears both afterwards so the slots start from a
// blank state. A slot cannot repeat these checks, because by then the application already exists.
static int runTests(int argc, char **argv)
{
    // Before the application exists there is no screen: the helpers answer as
    // at 96 DPI and must not keep that answer.
    EarlyAnswersData early;
    early.factor = dpiFactor();
    early.isScaled = dpiIsScaled();
    early.scaled15 = dpiScaleInt(15);

    QApplication app(argc, argv);
    FakeScreenDpi screen;
    screen.dpi = 144;
    CScreenDpi::setBackend(&screen);
    // This must be 1.5. If the calls made before the application existed had settled 1.0, this
    // would still return 1.0.
    early.factorWithApplication = dpiFactor();
    CScreenDpi::setBackend(nullptr);
    dpiResetFactor();

    TstDpi test(early);
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

ORVANE_TEST_ENTRY(runTests)
#include "tst_dpi.moc"
