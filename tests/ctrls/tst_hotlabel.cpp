/*
 * Exercises HotLabel's default object name and size, how its text switches between a link form and
 * plain text when Enter and Leave events arrive, and which mouse clicks it reports. The click test
 * sends Enter or Leave first and only then attaches spies to signal_clickNameLabel and
 * QLabel::linkActivated. This way each row counts only what its single click produced.
 */
#include "CTestRunner.h"
#include "HotLabel.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Rich-text form the label shows while hovered. Its href is "#", which is the link target
// linkActivated must carry.
const QString LINK = QStringLiteral("<a href=\"#\">modifyhotkey</a>");

// Sends a bare Enter or Leave event without moving the real pointer. The label sees the crossing
// even though it is not shown.
void cross(QWidget *widget, QEvent::Type type)
{
    QEvent event(type);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

class TstHotLabel : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void linkOnlyUnderThePointer();
    void clicks_data();
    void clicks();
};

void TstHotLabel::form()
{
    HotLabel label;
    QCOMPARE(label.objectName(), QStringLiteral("HotLabel"));
    QCOMPARE(label.size(), QSize(400, 300));
}

void TstHotLabel::linkOnlyUnderThePointer()
{
    HotLabel label;
    cross(&label, QEvent::Enter);
    QCOMPARE(label.text(), LINK);
    cross(&label, QEvent::Leave);
    QCOMPARE(label.text(), QStringLiteral("modifyhotkey"));
}

void TstHotLabel::clicks_data()
{
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<int>("mouseButton");
    QTest::addColumn<QStringList>("reported");
    QTest::addColumn<int>("activations");

    // The reported list holds one name per signal_clickNameLabel emission, taken from the label's
    // text at click time. A hovered left click reports the link markup and also activates the link
    // once. A right click reports nothing.
    QTest::newRow("hovered, left") << true << int(Qt::LeftButton) << QStringList{ LINK } << 1;
    QTest::newRow("at rest, left") << false << int(Qt::LeftButton) << QStringList{ QStringLiteral("modifyhotkey") }
                                   << 0;
    QTest::newRow("hovered, right") << true << int(Qt::RightButton) << QStringList() << 0;
}

void TstHotLabel::clicks()
{
    QFETCH(bool, hovered);
    QFETCH(int, mouseButton);
    QFETCH(QStringList, reported);
    QFETCH(int, activations);
    HotLabel label;
    label.resize(200, 30);
    label.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    cross(&label, hovered ? QEvent::Enter : QEvent::Leave);
    // The spies start after the crossing, so the Enter or Leave sent above cannot add to either
    // count.
    QSignalSpy clicked(&label, &HotLabel::signal_clickNameLabel);
    QSignalSpy activated(&label, &QLabel::linkActivated);

    QTest::mouseClick(&label, Qt::MouseButton(mouseButton), Qt::NoModifier, QPoint(10, 15));
    QStringList names;
    for (const QList<QVariant> &arguments : clicked)
        names << arguments.at(0).toString();
    QCOMPARE(names, reported);
    QCOMPARE(activated.count(), activations);
    if (activations)
        QCOMPARE(activated.at(0).at(0).toString(), QStringLiteral("#"));
}

ORVANE_TEST_MAIN(TstHotLabel)
#include "tst_hotlabel.moc"
