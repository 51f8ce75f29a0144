#include "CTestRunner.h"
#include "CityDelegate.h"
#include "CityListRoles.h"
#include "CityListView.h"
#include "SearchCityListView.h"

#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

const QStringList kCities{QStringLiteral("Beijing"), QStringLiteral("Shanghai"), QStringLiteral("Guangzhou")};

// A city list as its owner would build it: one 30-pixel row per city, drawn
// by the delegate. Shown without a screen, so the rows are painted exactly
// when a test paints them.
class CityListFixture
{
public:
    explicit CityListFixture(int cities)
    {
        for (const QString &city : kCities.mid(0, cities)) {
            auto *item = new QStandardItem(city);
            item->setSizeHint(QSize(180, 30));
            model.appendRow(item);
        }
        view.setItemDelegate(new CityDelegate(&view));
        view.setModel(&model);
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.resize(200, 120);
        view.show();
    }

    // In the viewport's coordinates, those of the rows.
    QImage paint() { return view.viewport()->grab().toImage(); }

    QModelIndex row(int row) const { return model.index(row, 0); }
    // Inside both the close icon's painted place and its hit rectangle.
    QPoint onIcon(int row) const
    {
        const QRect rect = view.visualRect(this->row(row));
        return QPoint(rect.right() - 15, rect.top() + 12);
    }
    QPoint onName(int row) const { return view.visualRect(this->row(row)).topLeft() + QPoint(20, 15); }

    void send(QEvent::Type type, const QPoint &at)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, view.viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &event);
    }
    void moveTo(const QPoint &at) { send(QEvent::MouseMove, at); }

    // The rows whose close icon is flagged as under the pointer.
    QList<int> hoverFlags() const
    {
        QList<int> flagged;
        for (int i = 0; i < model.rowCount(); ++i) {
            if (model.index(i, 0).data(CityCloseHoverRole).toBool())
                flagged << i;
        }
        return flagged;
    }

    QStandardItemModel model;
    CityListView view;
};

// The search results as their owner would show them.
class SearchListFixture
{
public:
    SearchListFixture()
    {
        for (const QString &city : kCities)
            model.appendRow(new QStandardItem(city));
        view.setModel(&model);
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.resize(200, 200);
        view.show();
    }

    // The middle of a row; below the last row for -1.
    QPoint at(int row) const
    {
        return row < 0 ? QPoint(20, view.viewport()->height() - 2) : view.visualRect(model.index(row, 0)).center();
    }

    void moveTo(const QPoint &at)
    {
        QMouseEvent event(QEvent::MouseMove, at, view.viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &event);
    }

    QStandardItemModel model;
    SearchCityListView view;
};

// Whether any pixel of the rectangle differs from the background colour.
bool hasInk(const QImage &image, const QRect &rect, QRgb background)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixel(x, y) != background)
                return true;
        }
    }
    return false;
}

// The same, taking the rectangle's top-left pixel, which the tests pick on
// plain background, for the background.
bool hasInk(const QImage &image, const QRect &rect)
{
    return hasInk(image, rect, image.pixel(rect.topLeft()));
}

// How many pixel rows of the rectangle lie between its first and its last
// row with ink, both included.
int inkHeight(const QImage &image, const QRect &rect)
{
    const QRgb background = image.pixel(rect.topLeft());
    int first = -1;
    int last = -1;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        if (hasInk(image, QRect(rect.left(), y, rect.width(), 1), background)) {
            first = first < 0 ? y : first;
            last = y;
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

} // namespace

class TstCityListView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void removeSignal_data();
    void removeSignal();
    void closeIconOnlyWhileMoreThanOneCity_data();
    void closeIconOnlyWhileMoreThanOneCity();
    void longNameIsDrawnAtTheSizeItWasCutFor();
    void hoverFlagFollowsThePointer();
    void leavingClearsTheHoverFlag();
    void hoverFlagStaysWithItsCityWhenRowsMove();
    void searchListFollowsThePointer();
    void searchListReportsTheClickedCity_data();
    void searchListReportsTheClickedCity();
};

void TstCityListView::initTestCase()
{
    // The close icon is read from the program folder's resources.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
}

void TstCityListView::removeSignal_data()
{
    QTest::addColumn<int>("cities");
    QTest::addColumn<bool>("painted");
    QTest::addColumn<bool>("pressOnIcon");
    QTest::addColumn<bool>("releaseOnIcon");
    QTest::addColumn<bool>("remove");
    QTest::addColumn<bool>("selected");

    QTest::newRow("many, icon clicked") << 3 << true << true << true << true << false;
    QTest::newRow("many, name clicked") << 3 << true << false << false << false << true;
    QTest::newRow("many, pressed on the icon, released on the name") << 3 << true << true << false << false << false;
    QTest::newRow("many, pressed on the name, released on the icon") << 3 << true << false << true << true << true;
    QTest::newRow("one, where the icon would be") << 1 << true << true << true << false << false;
    QTest::newRow("one, name clicked") << 1 << true << false << false << false << true;
    QTest::newRow("many, never painted, on the icon's place") << 3 << false << true << true << false << false;
}

// Which click removes a city and which only picks it. A press on the icon
// never selects the row.
void TstCityListView::removeSignal()
{
    QFETCH(int, cities);
    QFETCH(bool, painted);
    QFETCH(bool, pressOnIcon);
    QFETCH(bool, releaseOnIcon);
    QFETCH(bool, remove);
    QFETCH(bool, selected);
    CityListFixture list(cities);
    if (painted)
        list.paint();
    QSignalSpy removed(&list.view, &CityListView::signal_remove);
    const int row = cities - 1;

    list.send(QEvent::MouseButtonPress, pressOnIcon ? list.onIcon(row) : list.onName(row));
    list.send(QEvent::MouseButtonRelease, releaseOnIcon ? list.onIcon(row) : list.onName(row));

    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.first().at(0).toModelIndex(), list.row(row));
    QCOMPARE(removed.first().at(1).toBool(), remove);
    QCOMPARE(list.view.selectionModel()->isSelected(list.row(row)), selected);
}

void TstCityListView::closeIconOnlyWhileMoreThanOneCity_data()
{
    QTest::addColumn<int>("cities");
    QTest::addColumn<bool>("icon");
    QTest::newRow("one city") << 1 << false;
    QTest::newRow("two cities") << 2 << true;
}

// The last city cannot be removed, so it shows no icon; its icon's place
// is recorded all the same.
void TstCityListView::closeIconOnlyWhileMoreThanOneCity()
{
    QFETCH(int, cities);
    QFETCH(bool, icon);
    CityListFixture list(cities);

    const QImage painted = list.paint();

    const QRect place = list.row(0).data(CityCloseRectRole).toRect();
    const QRect row = list.view.visualRect(list.row(0));
    QCOMPARE(place, QRect(row.right() - 20, row.top() + 7, 11, 11));
    QCOMPARE(hasInk(painted, place), icon);
}

// Drawn at the size it was cut for, even where the view's own font is
// larger: cut for one face and drawn in a larger one, the name would lose
// its last letters and its ellipsis at the edge of its place.
void TstCityListView::longNameIsDrawnAtTheSizeItWasCutFor()
{
    CityListFixture list(1);
    QFont large = list.view.font();
    large.setPixelSize(24);
    list.view.setFont(large);
    list.model.item(0)->setText(QStringLiteral("Llanfairpwllgwyngyll near the Menai Strait"));

    const QImage painted = list.paint();

    const QRect row = list.view.visualRect(list.row(0));
    const QRect name(row.left(), row.top(), row.width() - 75, row.height());
    const int height = inkHeight(painted, name);
    QVERIFY(height > 0);
    QVERIFY2(height < 20, qPrintable(QString::number(height)));
}

void TstCityListView::hoverFlagFollowsThePointer()
{
    CityListFixture list(3);

    list.moveTo(list.onIcon(0));
    QCOMPARE(list.hoverFlags(), QList<int>{0});
    list.moveTo(list.onIcon(0) + QPoint(1, 1));
    QCOMPARE(list.hoverFlags(), QList<int>{0});
    list.moveTo(list.onIcon(1));
    QCOMPARE(list.hoverFlags(), QList<int>{1});
    list.moveTo(list.onName(1));
    QCOMPARE(list.hoverFlags(), QList<int>());
    list.moveTo(list.onIcon(2));
    list.moveTo(list.onName(0));
    QCOMPARE(list.hoverFlags(), QList<int>());
}

void TstCityListView::leavingClearsTheHoverFlag()
{
    CityListFixture list(3);
    list.moveTo(list.onIcon(1));
    QCOMPARE(list.hoverFlags(), QList<int>{1});

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&list.view, &leave);

    QCOMPARE(list.hoverFlags(), QList<int>());
}

// The owner may remove another city while the pointer rests on an icon:
// the flag that is cleared later is still that city's.
void TstCityListView::hoverFlagStaysWithItsCityWhenRowsMove()
{
    CityListFixture list(3);
    list.moveTo(list.onIcon(1));
    list.model.removeRow(0);
    QCOMPARE(list.hoverFlags(), QList<int>{0});

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&list.view, &leave);

    QCOMPARE(list.hoverFlags(), QList<int>());
}

void TstCityListView::searchListFollowsThePointer()
{
    SearchListFixture search;

    search.moveTo(search.at(1));
    QCOMPARE(search.view.currentIndex(), search.model.index(1, 0));
    search.moveTo(search.at(-1));
    QVERIFY(!search.view.currentIndex().isValid());
}

void TstCityListView::searchListReportsTheClickedCity_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("reported");
    QTest::newRow("a city") << 2 << 1;
    QTest::newRow("below the cities") << -1 << 0;
}

void TstCityListView::searchListReportsTheClickedCity()
{
    QFETCH(int, row);
    QFETCH(int, reported);
    SearchListFixture search;
    QSignalSpy added(&search.view, SIGNAL(signal_AddCity(QModelIndex, bool)));

    QTest::mouseClick(search.view.viewport(), Qt::LeftButton, Qt::NoModifier, search.at(row));

    QCOMPARE(added.size(), reported);
    if (reported) {
        QCOMPARE(added.first().at(0).toModelIndex(), search.model.index(row, 0));
        QCOMPARE(added.first().at(1).toBool(), true);
    }
}

ORVANE_TEST_MAIN(TstCityListView)
#include "tst_citylistview.moc"
