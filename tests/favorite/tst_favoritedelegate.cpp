/*
 * Tests FavoriteDelegate by painting one model row onto an image and sampling chosen pixels, and
 * by checking how its static wrappedText splits text into lines. initTestCase saves a red picture
 * into a temporary folder, and every row case points its picture roles at it. paintRow builds a
 * one-item model from a role map and has the delegate paint it over a magenta canvas. Each case in
 * rows_data names colours; expected() turns those names into real colours for the row's state.
 * dpiDoublesEveryOffset raises the DPI factor, and cleanup puts it back to 1 after every test.
 */
#include "CTestRunner.h"
#include "CommonGlobalAccess.h"
#include "DpiScale.h"
#include "FavoriteDelegate.h"
#include "FavoriteItemRoles.h"
#include "SysUIData.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtMath>
#include <QtTest>

using namespace FavoriteItemRoles;

namespace {

// What the canvas holds before a row is painted: a pixel still this colour
// was not painted.
const QColor kUntouched(Qt::magenta);
// Fill of the only picture the rows use, so a red sample proves a picture was drawn at that point.
const QColor kRed(Qt::red);
// Background of a row that is neither hovered nor selected.
const QColor kIdle(QStringLiteral("#ffffff"));
const QColor kCardFill(QStringLiteral("#f0f0f0"));
// Lies inside the square around the head picture (centre 22,22) but in its corner; rows() checks
// it after every case.
const QPoint headCornerPoint(12, 12);
const int kRowWidth = 249;
// Room for two lines of text over a picture.
const int kRowHeight = 2 * 20 + 167;

// A point of the row in design pixels and the colour it must have; the
// names stand for colours the test knows only at run time.
struct PixelData
{
    QPoint at;
    // Either a keyword known to expected() or any name QColor accepts, such as the red's
    // "#ff0000".
    QString color;
};
using Pixels = QVector<PixelData>;

} // namespace

// Lets QTest::addColumn<Pixels> and QFETCH carry the vector as test data.
Q_DECLARE_METATYPE(Pixels)

class TstFavoriteDelegate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void rows_data();
    void rows();
    void dpiDoublesEveryOffset();
    void textBreaksBetweenWords_data();
    void textBreaksBetweenWords();

private:
    QImage paintRow(const QMap<int, QVariant> &roles, QStyle::State state, int width, int height) const;
    QColor expected(const QString &name, QStyle::State state) const;
    // Valid only while m_folder exists; the file is written in initTestCase.
    QString redPicture() const { return m_folder.filePath(QStringLiteral("red.png")); }

    QTemporaryDir m_folder;
};

// Runs once before all tests and makes relative paths resolve from the executable's folder.
void TstFavoriteDelegate::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    QImage red(64, 64, QImage::Format_ARGB32);
    red.fill(kRed);
    // Saved as a 64x64 PNG, with the format taken from the file suffix.
    QVERIFY(red.save(redPicture()));
}

// Runs after every test function, so a failing DPI test cannot leave factor 2 for the tests after
// it.
void TstFavoriteDelegate::cleanup()
{
    dpiSetFactor(1.0);
}

QImage TstFavoriteDelegate::paintRow(const QMap<int, QVariant> &roles, QStyle::State state, int width,
                                     int height) const
{
    QStandardItemModel model;
    // The model owns the item once appendRow has run.
    auto *item = new QStandardItem;
    // Roles missing from the map read back as invalid QVariants.
    for (auto role = roles.cbegin(); role != roles.cend(); ++role)
        item->setData(role.value(), role.key());
    model.appendRow(item);

    QImage canvas(width, height, QImage::Format_ARGB32);
    // Any pixel the delegate leaves alone keeps this colour, which the "untouched" name checks.
    canvas.fill(kUntouched);
    QPainter painter(&canvas);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, width, height);
    option.state = state;
    FavoriteDelegate delegate;
    delegate.paint(&painter, option, model.index(0, 0));
    // Ends painting before the image is returned, so no painter is still active on it.
    painter.end();
    return canvas;
}

// Selected beats mouse-over for "background": selected|hover gives the select colour, while an
// idle row gives white. "hover" is always the hover colour, whatever the state.
QColor TstFavoriteDelegate::expected(const QString &name, QStyle::State state) const
{
    const SysUIData skin = CommonGlobalAccess::getSysUIData();
    if (name == QLatin1String("background")) {
        if (state & QStyle::State_Selected)
            return QColor(skin.getListSelectColor());
        return (state & QStyle::State_MouseOver) ? QColor(skin.getListHoverColor()) : kIdle;
    }
    if (name == QLatin1String("hover"))
        return QColor(skin.getListHoverColor());
    if (name == QLatin1String("untouched"))
        return kUntouched;
    if (name == QLatin1String("card"))
        return kCardFill;
    if (name == QLatin1String("white"))
        return QColor(Qt::white);
    // Any other name goes straight to QColor, e.g. the red's "#ff0000".
    return QColor(name);
}

// Points away from any text: the row's left margin below the header
// (background), the bottom line, the centre of the head picture and of the
// content pictures, the video mark's centre and the card.
void TstFavoriteDelegate::rows_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("attachType");
    QTest::addColumn<QString>("text");
    // Kept as an int and turned back into QStyle::State in rows().
    QTest::addColumn<int>("state");
    QTest::addColumn<Pixels>("pixels");

    const int idle = QStyle::State_None;
    const int hover = QStyle::State_MouseOver;
    const int selected = QStyle::State_Selected;
    const QPoint margin(4, 38);
    const QPoint bottomLine(4, kRowHeight - 2);
    const QPoint head(22, 22);
    const QPoint picture(60, 90);
    // x = 249 - 1 - 31 + 6 = 223 and y = 121 + 8 = 129.
    const QPoint videoMark(kRowWidth - 1 - 31 + 6, 121 + 8);
    const QPoint cardEdge(62, 50);
    const QPoint cardPicture(35, 73);
    const QString red = QColor(kRed).name();

    // 16 rows: each kind at layout 9 in each of four states must show the state's background, the
    // hover-coloured bottom line and a red head.
    for (const QString &kind : { QStringLiteral("serviceMessage"), QStringLiteral("webMessage"),
                                 QStringLiteral("chatMessage"), QStringLiteral("dynamicMessage") }) {
        for (int state : { idle, hover, selected, selected | hover }) {
            QTest::addRow("%s state %d", qPrintable(kind), state)
                << kind << 9 << "" << "" << state
                << Pixels{ { margin, "background" }, { bottomLine, "hover" }, { head, red } };
        }
    }
    QTest::newRow("service picture") << "serviceMessage" << 0 << "" << "t" << idle
                                     << Pixels{ { QPoint(40, 74), red } };
    // An empty kind, an unknown kind and a wrong-case kind: even when selected, the margin and the
    // head stay magenta, but the bottom line is still drawn.
    for (const char *kind : { "", "invalidMessage", "ChatMessage" }) {
        QTest::addRow("plain '%s'", kind) << kind << 1 << "" << "text" << selected
                                          << Pixels{ { margin, "untouched" }, { head, "untouched" },
                                                     { bottomLine, "hover" } };
    }
    // (60,41) lies just above the picture and still shows the background.
    QTest::newRow("chat picture") << "chatMessage" << 2 << "" << "" << idle
                                  << Pixels{ { picture, red }, { QPoint(60, 41), "background" } };
    // Layout 3 places two text lines (2 * 20) above the picture, so its sample moves down to y =
    // 90.
    QTest::newRow("chat text and picture") << "chatMessage" << 3 << "" << "" << idle
                                           << Pixels{ { QPoint(60, 2 * 20 + 50), red } };
    // rows() prefixes the picture path, so "<>first<>second" becomes three "<>"-separated parts,
    // and the card shows the red picture.
    QTest::newRow("chat card") << "chatMessage" << 4 << "" << "<>first<>second" << idle
                               << Pixels{ { cardEdge, "card" }, { cardPicture, red } };
    QTest::newRow("selected card") << "chatMessage" << 4 << "" << "<>first<>second" << selected
                                   << Pixels{ { cardEdge, "card" }, { margin, "background" } };
    // With two or four parts no red picture is drawn inside the card.
    QTest::newRow("card of two parts") << "chatMessage" << 4 << "" << "<>only" << idle
                                       << Pixels{ { cardEdge, "card" }, { cardPicture, "card" } };
    QTest::newRow("card of four parts") << "chatMessage" << 4 << "" << "<>a<>b<>c" << idle
                                        << Pixels{ { cardPicture, "card" } };
    // The same card text on a post draws no card.
    QTest::newRow("card code on a post") << "dynamicMessage" << 4 << "" << "<>first<>second" << idle
                                         << Pixels{ { cardEdge, "background" } };
    // Attach type "2" leaves the mark point red from the picture; "3" paints it white.
    QTest::newRow("post picture") << "dynamicMessage" << 2 << "2" << "" << idle
                                  << Pixels{ { picture, red }, { videoMark, red } };
    QTest::newRow("post video") << "dynamicMessage" << 2 << "3" << "" << idle
                                << Pixels{ { picture, red }, { videoMark, "white" } };
    // With two text lines above, the mark centre moves to y = 40 + 126 + 8 = 174.
    QTest::newRow("post text and video") << "dynamicMessage" << 3 << "3" << "" << idle
                                         << Pixels{ { QPoint(videoMark.x(), 2 * 20 + 126 + 8), "white" } };
}

void TstFavoriteDelegate::rows()
{
    QFETCH(QString, kind);
    QFETCH(int, layout);
    QFETCH(QString, attachType);
    QFETCH(QString, text);
    QFETCH(int, state);
    QFETCH(Pixels, pixels);

    // Only card texts starting with "<>" get the picture path as their first part.
    const QString cardText = text.startsWith(QLatin1String("<>")) ? redPicture() + text : text;
    // LineCountRole 2 matches the two text lines kRowHeight leaves room for.
    const QImage row = paintRow({ { FavoriteKindRole, kind },
                                  { LayoutRole, layout },
                                  { AttachTypeRole, attachType },
                                  { LineCountRole, 2 },
                                  { TextRole, cardText },
                                  { HeadImageRole, redPicture() },
                                  { PictureRole, redPicture() },
                                  { NameRole, QStringLiteral("Ann (7)") },
                                  { TimeRole, QStringLiteral("12:00") } },
                                QStyle::State(state), kRowWidth, kRowHeight);
    for (const PixelData &pixel : pixels) {
        const QColor want = expected(pixel.color, QStyle::State(state));
        // On failure, prints the point and both colours by name.
        QVERIFY2(row.pixelColor(pixel.at) == want,
                 qPrintable(QStringLiteral("(%1,%2) is %3, not %4")
                                .arg(pixel.at.x())
                                .arg(pixel.at.y())
                                .arg(row.pixelColor(pixel.at).name(), want.name())));
    }
    // A head picture is round: its corner is never the picture's.
    QVERIFY(row.pixelColor(headCornerPoint) != kRed);
}

// At twice the DPI the card starts 24 device pixels in and the bottom line
// is 10 device pixels high (from bottom - 8 to one below the row).
void TstFavoriteDelegate::dpiDoublesEveryOffset()
{
    dpiSetFactor(2.0);
    // Only three roles are set, and the canvas is twice the design size in each direction.
    const QImage row = paintRow({ { FavoriteKindRole, QStringLiteral("chatMessage") },
                                  { LayoutRole, 4 },
                                  { TextRole, QStringLiteral("<>a<>b") } },
                                QStyle::State_None, 2 * kRowWidth, 2 * kRowHeight);
    // 413, so the line spans 405 to 414 and 404 keeps the idle background.
    const int bottom = 2 * kRowHeight - 1;
    const QColor hover(CommonGlobalAccess::getSysUIData().getListHoverColor());
    QCOMPARE(row.pixelColor(4, bottom - 8), hover);
    QCOMPARE(row.pixelColor(4, bottom - 9), kIdle);
    // y = 2 * 47 + 20 = 114; x = 30 is inside the card, x = 20 is before its start at 24.
    QCOMPARE(row.pixelColor(30, 2 * 47 + 20), kCardFill);
    QCOMPARE(row.pixelColor(20, 2 * 47 + 20), kIdle);
    // The card ends 24 device pixels before the row's right edge.
    QCOMPARE(row.pixelColor(2 * kRowWidth - 30, 2 * 47 + 20), kCardFill);
    // 498 - 30 = 468 is inside the card, 478 is past its end at 474.
    QCOMPARE(row.pixelColor(2 * kRowWidth - 20, 2 * 47 + 20), kIdle);
}

// Row texts are cut into lines the row can hold: English between words,
// a word too long for a line and Chinese wherever needed, the last line
// allowed ending in an ellipsis.
void TstFavoriteDelegate::textBreaksBetweenWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("widthInChars");
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<QStringList>("lines");

    // With maxLines 0 every line is kept in these rows; spaces stay at the end of the line they
    // follow.
    QTest::newRow("between words") << "This favourite cannot be shown" << 12 << 0
                                   << QStringList{ "This ", "favourite ", "cannot be ", "shown" };
    QTest::newRow("fits") << "short" << 12 << 3 << QStringList{ "short" };
    // A 16-letter word on an 8-character line is cut after letter 8.
    QTest::newRow("word wider than a line") << "abcdefghijklmnop" << 8 << 0 << QStringList{ "abcdefgh", "ijklmnop" };
    // The newline is kept as a break, and no space is left on either side of it.
    QTest::newRow("line break kept") << "one\ntwo" << 12 << 0 << QStringList{ "one", "two" };
    // At most two lines, so the second is the last and ends in an ellipsis.
    QTest::newRow("rest elided") << "aaaa bbbb cccc dddd eeee" << 5 << 2
                                 << QStringList{ "aaaa ", QStringLiteral("bbbb\u2026") };
}

void TstFavoriteDelegate::textBreaksBetweenWords()
{
    QFETCH(QString, text);
    QFETCH(int, widthInChars);
    QFETCH(int, maxLines);
    QFETCH(QStringList, lines);
    // A fixed-pitch font makes widths count characters.
    QFont font(QStringLiteral("monospace"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(14);
    // Rounded up so the line fits widthInChars letters; e.g. an advance of 8.4 times 12 is 100.8,
    // giving 101.
    const int width = qCeil(QFontMetricsF(font).horizontalAdvance(QLatin1Char('x')) * widthInChars);
    // Lines come back joined by '\n'.
    const QStringList shown = FavoriteDelegate::wrappedText(text, font, width, maxLines).split(QLatin1Char('\n'));
    QCOMPARE(shown.size(), lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        // The ellipsis may come from a wider fallback font and take a letter more.
        if (lines.at(i).endsWith(QChar(0x2026))) {
            // Passes when the shown line, minus its ellipsis, is a prefix of the wanted one, so
            // "bbb…" is accepted for "bbbb…".
            QVERIFY2(shown.at(i).endsWith(QChar(0x2026)) && lines.at(i).startsWith(shown.at(i).chopped(1)),
                     qPrintable(shown.at(i)));
        } else {
            QCOMPARE(shown.at(i), lines.at(i));
        }
    }
}

// The .moc include below supplies the meta-object code the Q_OBJECT class in this .cpp needs.
ORVANE_TEST_MAIN(TstFavoriteDelegate)
#include "tst_favoritedelegate.moc"
