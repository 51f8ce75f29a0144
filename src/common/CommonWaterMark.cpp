/*
 * Renders the slanted water-mark tile and caches it as a PNG named after the own id and the skin
 * colour. makeWaterMark picks the colour and builds the cache path from sanitised name parts. It
 * returns at once when that file already exists; otherwise it composes the texts and sizes the
 * canvas from the primary screen's available area. drawWaterMark paints rotated rows of word and
 * name-line pairs on an oversized transparent canvas, then crops one tile from it.
 */
#include "CommonWaterMark.h"

#include "CommonFun.h"
#include "DpiScale.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStandardPaths>
#include <QTransform>

#include <cmath>

namespace {

const char DEFAULT_COLOR[] = "#e1e2e1";
const char FONT_FAMILY[] = "Microsoft YaHei";
const int FONT_PIXEL_SIZE = 14;

// The slant, in degrees, and in radians as the deployed pictures were drawn
// (with 3.14 for pi, so that tiles keep their geometry).
const double ANGLE_DEGREES = 16;
const double ANGLE = ANGLE_DEGREES * 3.14 / 180;
const int GAP = 100;            // between the word and the name line
const int ROW_SPACING = 50;     // added to the line height
const int COLUMN_OVERLAP = 90;  // cells per row are counted this much narrower
const int ODD_ROW_INDENT = 60;
const int CUT_OFFSET = 3;

// One part of the cache file's name. Ids and skin-pack colour texts come from
// outside, so everything but letters, digits and "@#._-+" becomes "_": with
// no separator left the name cannot reach another folder. Ordinary ids and
// "#rrggbb" stay as they are, so existing cache files keep their names.
QString fileNamePart(const QString &text)
{
    QString part;
    part.reserve(text.size());
    for (const QChar ch : text) {
        // Letters and digits in any script are kept, as Qt classifies them.
        const bool plain = ch.isLetterOrNumber() || QStringLiteral("@#._-+").contains(ch);
        part.append(plain ? ch : QChar(u'_'));
    }
    return part;
}

QString cacheFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
               .absolutePath() +
           QStringLiteral("/waterMark/");
}

struct WaterMarkTexts
{
    QString word;
    QString nameLine;
};

QPixmap drawWaterMark(const WaterMarkTexts &texts, const QColor &color, const QSize &screen)
{
    QFont font(QString::fromLatin1(FONT_FAMILY));
    font.setPixelSize(dpiScaleInt(FONT_PIXEL_SIZE));
    const QFontMetrics metrics(font);
    const int wordWidth = metrics.horizontalAdvance(texts.word);
    const int nameWidth = metrics.horizontalAdvance(texts.nameLine);
    // One cell holds both texts and the two gaps that separate them and the next cell.
    const int cellWidth = wordWidth + nameWidth + 2 * GAP;
    const int cellHeight = metrics.height() + ROW_SPACING;
    const double tanA = std::tan(ANGLE);
    const double sinA = std::sin(ANGLE);
    const double cosA = std::cos(ANGLE);
    // The canvas is enlarged so the rotated rows still cover the screen. With the 3.14-based
    // angle, a 1920×1080 screen gives about 1997×1630.
    const int canvasWidth = static_cast<int>(screen.width() / cosA);
    const int canvasHeight = static_cast<int>(screen.height() + screen.width() * tanA);

    QPixmap canvas(canvasWidth, canvasHeight);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setFont(font);
    painter.setPen(color);
    QTransform transform;
    // The negative rotation slants the text upward to the right.
    transform.rotate(-ANGLE_DEGREES, Qt::ZAxis);
    painter.setWorldTransform(transform);

    const int rows = canvasHeight / cellHeight;
    // Columns are counted with a cell 90 pixels narrower, so more columns are drawn than fit at
    // full width. The text itself is still placed at full cellWidth steps.
    const int columns = canvasWidth / (cellWidth - COLUMN_OVERLAP);
    for (int row = 0; row < rows; ++row) {
        // The first baseline starts canvasHeight·tan down to make up for the upward rotation. Each
        // row's leftward shift of cellHeight·tan lines the columns up along the slant.
        const int y = static_cast<int>(canvasHeight * tanA + row * cellHeight);
        const double shift = row * cellHeight * tanA;
        for (int column = 0; column < columns; ++column) {
            const double left = double(column) * cellWidth - shift;
            // Odd rows are indented by 60 and put the word first, so neighbouring rows are
            // staggered.
            if (row % 2) {
                painter.drawText(static_cast<int>(ODD_ROW_INDENT + left), y, texts.word);
                painter.drawText(static_cast<int>(ODD_ROW_INDENT + left + wordWidth + GAP), y,
                                 texts.nameLine);
            } else {
                painter.drawText(static_cast<int>(left), y, texts.nameLine);
                painter.drawText(static_cast<int>(left + nameWidth + GAP), y, texts.word);
            }
        }
    }
    transform.rotate(ANGLE_DEGREES, Qt::ZAxis);
    painter.setWorldTransform(transform);
    painter.end();

    // The crop is moved into the rotated, filled area, three cells wide scaled by cos and one
    // screen high.
    const QRect tile(static_cast<int>(canvasHeight * tanA * sinA) - CUT_OFFSET,
                     static_cast<int>(canvasWidth * sinA), static_cast<int>(3 * cellWidth * cosA),
                     screen.height());
    return canvas.copy(tile);
}

} // namespace

bool CommonWaterMark::makeWaterMark(const QString &note, const QString &name, QString &filePath)
{
    // The colour comes from the skin data, with the default used for an empty value.
    QString color = CommonFun::getSysUIData().getWaterMarkColor();
    if (color.isEmpty())
        color = QString::fromLatin1(DEFAULT_COLOR);

    const QString folder = cacheFolder();
    QDir().mkpath(folder);
    // Both name parts are sanitised, and filePath is set before the existence check, so the caller
    // receives it even when drawing later fails.
    filePath = QFileInfo(folder + fileNamePart(CommonFun::getMyJid()) + QLatin1Char('_') +
                         fileNamePart(color) + QStringLiteral(".png"))
                   .absoluteFilePath();
    // A cached file is reused whatever note and name are passed now.
    if (QFileInfo::exists(filePath))
        return true;

    WaterMarkTexts texts;
    texts.word = QCoreApplication::translate("QObject", "plimsa");
    texts.nameLine = note.isEmpty() ? name : name + QLatin1Char('(') + note + QLatin1Char(')');
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen or an empty available area, nothing is drawn or saved.
    const QSize screenSize = screen ? screen->availableGeometry().size() : QSize();
    if (screenSize.isEmpty())
        return false;
    return drawWaterMark(texts, QColor(color), screenSize).save(filePath, "png");
}
