/*
 * Walks HTML one piece at a time (a whole tag, a whole entity or one character) to read out its
 * shown text, measure it and cut it. nextPiece classifies the piece at a position, and cut adds up
 * each piece's cost until the limit would be passed. track keeps the list of elements opened so
 * far, so the cut can close them in reverse order.
 */
#include "CHtmlTextCut.h"

#include "CommonFun.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace {

// One step of the walk: a tag, an entity or one character (a surrogate pair
// counting as one).
struct Piece
{
    // The number of UTF-16 units the piece spans in the source HTML.
    int length = 0;
    // Empty for tags other than an opening br; for an entity, the decoded character.
    QString shown;
    QString tagName;
    bool isTag = false;
    bool closes = false;
    bool opens = false;
};

const QRegularExpression &entityPattern()
{
    // \G anchors the match at the given position, so only an entity starting right there counts.
    // Numbers are limited to 7 decimal or 6 hex digits, names to 2 to 10 characters.
    static const QRegularExpression pattern(
        QStringLiteral("\\G&(#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6}|[A-Za-z][A-Za-z0-9]{1,9});"));
    return pattern;
}

const QRegularExpression &htmlTagPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\G<(/?)([A-Za-z][A-Za-z0-9]*)[^>]*>"));
    return pattern;
}

bool isVoidElement(const QString &name)
{
    static const QStringList names = {QStringLiteral("br"), QStringLiteral("img"), QStringLiteral("hr"),
                                      QStringLiteral("input"), QStringLiteral("meta"), QStringLiteral("link"),
                                      QStringLiteral("wbr")};
    return names.contains(name);
}

QString decodeEntity(const QString &body)
{
    if (body.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const bool hex = body.size() > 1 && (body.at(1) == QLatin1Char('x') || body.at(1) == QLatin1Char('X'));
        const uint code = hex ? body.mid(2).toUInt(&ok, 16) : body.mid(1).toUInt(&ok, 10);
        // Zero, values past U+10FFFF and surrogate codes all show as U+FFFD.
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return QString(QChar::ReplacementCharacter);
        return QString::fromUcs4(&code, 1);
    }
    static const QHash<QString, QString> named = {
        {QStringLiteral("amp"), QStringLiteral("&")},   {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},    {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")},  {QStringLiteral("nbsp"), QString(QChar(0x00A0))},
    };
    // Only these six names are decoded; any other, such as "&copy;", shows as U+FFFD.
    return named.value(body, QString(QChar::ReplacementCharacter));
}

Piece textPiece(int length, const QString &shown)
{
    Piece piece;
    piece.length = length;
    piece.shown = shown;
    return piece;
}

Piece tagPiece(const QRegularExpressionMatch &tag)
{
    Piece piece;
    piece.isTag = true;
    piece.length = tag.capturedLength();
    piece.tagName = tag.captured(2).toLower();
    piece.closes = !tag.captured(1).isEmpty();
    // A closing tag, a void element or a self-closed "<x/>" opens nothing that the cut must later
    // close.
    piece.opens = !piece.closes && !isVoidElement(piece.tagName) && !tag.captured().endsWith(QLatin1String("/>"));
    if (piece.tagName == QLatin1String("br") && !piece.closes)
        piece.shown = QStringLiteral("\n");
    return piece;
}

Piece nextPiece(const QString &html, int position)
{
    const QChar first = html.at(position);
    if (first == QLatin1Char('<')) {
        const QRegularExpressionMatch tag = htmlTagPattern().match(html, position);
        if (tag.hasMatch())
            return tagPiece(tag);
    } else if (first == QLatin1Char('&')) {
        const QRegularExpressionMatch entity = entityPattern().match(html, position);
        if (entity.hasMatch())
            return textPiece(entity.capturedLength(), decodeEntity(entity.captured(1)));
    } else if (first.isHighSurrogate() && position + 1 < html.size() && html.at(position + 1).isLowSurrogate()) {
        return textPiece(2, html.mid(position, 2));
    }
    // A "<" or "&" that starts no tag or entity, and a lone surrogate, each count as one plain
    // character.
    return textPiece(1, QString(first));
}

int cost(const QString &shown, CHtmlTextCut::Measure measure)
{
    // When measuring Characters, a surrogate pair or an entity above U+FFFF costs 2.
    return measure == CHtmlTextCut::Measure::Characters ? shown.size() : CommonFun::getDisplayLength(shown);
}

// Keeps the names of the elements the kept piece has opened.
void track(QStringList &open, const Piece &piece)
{
    if (piece.opens) {
        open << piece.tagName;
    } else if (piece.closes) {
        // A closing tag drops its last matching open element and everything opened after it: with
        // open [b,i], "</b>" leaves []. A close with no match is ignored.
        const int index = open.lastIndexOf(piece.tagName);
        if (index >= 0)
            open.erase(open.begin() + index, open.end());
    }
}

} // namespace

QString CHtmlTextCut::plainText(const QString &html)
{
    QString plain;
    for (int position = 0; position < html.size();) {
        const Piece piece = nextPiece(html, position);
        plain += piece.shown;
        position += piece.length;
    }
    return plain;
}

int CHtmlTextCut::displayLength(const QString &html)
{
    return CommonFun::getDisplayLength(plainText(html));
}

QString CHtmlTextCut::cut(const QString &html, int limit, Measure measure)
{
    QStringList open;
    int used = 0;
    int position = 0;
    while (position < html.size()) {
        const Piece piece = nextPiece(html, position);
        const int pieceCost = cost(piece.shown, measure);
        // Tags cost 0, so they are kept up to the first shown character that does not fit. A
        // negative limit keeps nothing.
        if (used + pieceCost > limit)
            break;
        used += pieceCost;
        track(open, piece);
        position += piece.length;
    }
    QString kept = html.left(position);
    // For example, cut("<b>ab</b>c", 1, Characters) keeps "<b>a", stops at "b", and closes it to
    // "<b>a</b>".
    for (int i = open.size() - 1; i >= 0; --i)
        kept += QStringLiteral("</%1>").arg(open.at(i));
    return kept;
}
