#include "CGlobalData.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "CommonFun.h"
#include "ContactBtn.h"
#include "DpiScale.h"
#include "MainSignalSender.h"
#include "SysUIData.h"

#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// The colour a navigation image of a test skin is filled with: one per
// image and skin, so the label shows which image it was given.
QRgb colorOf(const QString &name, int skin)
{
    return QColor::fromHsv(int(qHash(name) % 360), 200, skin == 1 ? 250 : 120).rgb();
}

QPixmap pixmapOf(const QLabel *label)
{
    return label->pixmap(Qt::ReturnByValue);
}

QRgb centreOf(const QLabel *label)
{
    return pixmapOf(label).toImage().pixel(16, 16);
}

void release(QWidget *target, Qt::MouseButton button)
{
    QMouseEvent event(QEvent::MouseButtonRelease, QPointF(3, 3), target->mapToGlobal(QPoint(3, 3)), button,
                      Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

QString styleWithPixels(int pixels)
{
    return QStringLiteral("QLabel#iconLabel{background:transparent;color:#ffffff;font-size:%1px;}").arg(pixels);
}

const QStringList kImageNames{QStringLiteral("message"),   QStringLiteral("messageHover"),
                              QStringLiteral("contact"),   QStringLiteral("contactHover"),
                              QStringLiteral("appManage"), QStringLiteral("appManageHover"),
                              QStringLiteral("dynamic"),   QStringLiteral("dynamicHover")};

} // namespace

class TstContactBtn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void look_data();
    void look();
    void glyphsScaleWithTheScreen();
    void typeOutsideTheTableKeepsTheLabel();
    void followsTheSkin();
    void onlyALeftReleaseClicks();

private:
    // A skin whose eight navigation images are 64-pixel squares of their own colours.
    SysUIData makeSkin(int number);
    QLabel *iconOf(ContactBtn &button) { return button.findChild<QLabel *>(QStringLiteral("iconLabel")); }

    CTestEnvironment m_env;
    std::unique_ptr<CGlobalData> m_data;
};

void TstContactBtn::initTestCase()
{
    QVERIFY(m_env.isValid());
}

void TstContactBtn::init()
{
    dpiSetFactor(1.0);
    m_data = std::make_unique<CGlobalData>();
    CommonFun::setGlobalData(m_data.get());
    CommonFun::setSysUIData(makeSkin(1));
}

void TstContactBtn::cleanup()
{
    dpiResetFactor();
    CommonFun::setGlobalData(nullptr);
    m_data.reset();
}

SysUIData TstContactBtn::makeSkin(int number)
{
    SysUIData skin = CommonFun::getSysUIData();
    const QString folder = m_env.makeFolder(QStringLiteral("skin%1").arg(number));
    QStringList paths;
    for (const QString &name : kImageNames) {
        QImage image(64, 64, QImage::Format_ARGB32);
        image.fill(colorOf(name, number));
        paths << folder + QLatin1Char('/') + name + QStringLiteral(".png");
        image.save(paths.last());
    }
    skin.setMessageIcon(paths.at(0));
    skin.setMessageHoverIcon(paths.at(1));
    skin.setContactIcon(paths.at(2));
    skin.setContactHoverIcon(paths.at(3));
    skin.setAppManageIcon(paths.at(4));
    skin.setAppManageHoverIcon(paths.at(5));
    skin.setDynamicIcon(paths.at(6));
    skin.setDynamicHoverIcon(paths.at(7));
    return skin;
}

void TstContactBtn::look_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("image");
    QTest::addColumn<int>("glyph");

    QTest::newRow("0 messages") << 0 << false << "message" << 0;
    QTest::newRow("0 messages selected") << 0 << true << "messageHover" << 0;
    QTest::newRow("1 contacts") << 1 << false << "contact" << 0;
    QTest::newRow("1 contacts selected") << 1 << true << "contactHover" << 0;
    QTest::newRow("2 applications") << 2 << false << "appManage" << 0;
    QTest::newRow("2 applications selected") << 2 << true << "appManageHover" << 0;
    QTest::newRow("3 feed") << 3 << false << "dynamic" << 0;
    QTest::newRow("3 feed selected") << 3 << true << "dynamicHover" << 0;
    QTest::newRow("4 favourites") << 4 << false << "" << 0xE685;
    QTest::newRow("4 favourites selected") << 4 << true << "" << 0xF685;
    QTest::newRow("5 new workbench") << 5 << false << "appManage" << 0;
    QTest::newRow("5 new workbench selected") << 5 << true << "appManageHover" << 0;
    QTest::newRow("6 more menu") << 6 << false << "" << 0xE605;
    QTest::newRow("6 more menu selected") << 6 << true << "" << 0xF605;
    QTest::newRow("7 message history") << 7 << false << "" << 0xE615;
    QTest::newRow("7 message history selected") << 7 << true << "" << 0xF615;
    QTest::newRow("8 customer service") << 8 << false << "" << 0xE733;
    QTest::newRow("8 customer service selected") << 8 << true << "" << 0xF733;
    QTest::newRow("9 file manager") << 9 << false << "" << 0xE677;
    QTest::newRow("9 file manager selected") << 9 << true << "" << 0xF677;
}

void TstContactBtn::look()
{
    QFETCH(int, type);
    QFETCH(bool, selected);
    QFETCH(QString, image);
    QFETCH(int, glyph);
    ContactBtn button;
    button.setIconType(type);
    button.setSelected(selected);
    // The setters alone change nothing.
    QVERIFY(iconOf(button)->text().isEmpty() && pixmapOf(iconOf(button)).isNull());
    button.updateIcon();

    const QLabel *icon = iconOf(button);
    QCOMPARE(icon->font().family(), CommonFun::getIconFont().family());
    if (image.isEmpty()) {
        QCOMPARE(icon->text(), QString(QChar(glyph)));
        QCOMPARE(icon->styleSheet(), styleWithPixels(16));
        QVERIFY(pixmapOf(icon).isNull());
    } else {
        QCOMPARE(pixmapOf(icon).size(), QSize(32, 32));
        QCOMPARE(centreOf(icon), colorOf(image, 1));
        QVERIFY(icon->text().isEmpty());
    }
}

void TstContactBtn::glyphsScaleWithTheScreen()
{
    dpiSetFactor(2.0);
    ContactBtn glyphButton;
    glyphButton.setIconType(6);
    glyphButton.updateIcon();
    QCOMPARE(iconOf(glyphButton)->styleSheet(), styleWithPixels(32));

    ContactBtn imageButton;
    imageButton.updateIcon();
    QCOMPARE(pixmapOf(iconOf(imageButton)).size(), QSize(64, 64));
}

void TstContactBtn::typeOutsideTheTableKeepsTheLabel()
{
    ContactBtn button;
    button.setIconType(4);
    button.updateIcon();
    for (int type : {10, -1}) {
        button.setIconType(type);
        button.setSelected(true);
        button.updateIcon();
        QCOMPARE(iconOf(button)->text(), QString(QChar(0xE685)));
    }
}

void TstContactBtn::followsTheSkin()
{
    ContactBtn button;
    button.setIconType(1);
    button.setSelected(true);
    button.show();
    QCOMPARE(centreOf(iconOf(button)), colorOf(QStringLiteral("contactHover"), 1));

    // The new skin is read again; the one in the signal does not matter.
    CommonFun::setSysUIData(makeSkin(2));
    emit MainSignalSender::instance()->signal_skinChange(SysUIData());
    QCOMPARE(centreOf(iconOf(button)), colorOf(QStringLiteral("contactHover"), 2));
}

void TstContactBtn::onlyALeftReleaseClicks()
{
    ContactBtn button;
    button.setIconType(7);
    QSignalSpy clicked(&button, &ContactBtn::sign_btnClicked);
    QLabel *icon = iconOf(button);

    QTest::mousePress(icon, Qt::RightButton);
    release(icon, Qt::RightButton);
    QTest::mousePress(icon, Qt::LeftButton);
    QCOMPARE(clicked.count(), 0);
    release(icon, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 7);
    // A release on the button beside its icon is not a click.
    release(&button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
}

ORVANE_TEST_MAIN(TstContactBtn)
#include "tst_contactbtn.moc"
