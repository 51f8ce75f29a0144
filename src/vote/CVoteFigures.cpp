/*
 * Turns a vote's service data into display values: option shares, count texts, export lines, page
 * completion and joined translated texts. Every function is static and independent of the others;
 * exportLines builds on countText, and choiceRuleText on joined.
 */
#include "CVoteFigures.h"

#include <QObject>

#include <cmath>

// "33.3" gives 0.333 and "150" gives 1, while "-5", "abc", "inf" or "nan" give 0.
double CVoteFigures::shareOf(const QString &totalPercentage)
{
    bool ok = false;
    const double percent = totalPercentage.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(percent) || percent <= 0)
        return 0;
    return percent >= 100 ? 1 : percent / 100;
}

QString CVoteFigures::countText(int selectNum, int voteNum, const QString &totalPercentage)
{
    return QString::number(selectNum) + QLatin1Char('/') + QString::number(voteNum) + QLatin1Char('(')
        + totalPercentage + QStringLiteral("%)");
}

QStringList CVoteFigures::exportLines(const VoteInfoData &vote)
{
    QStringList lines{ vote.voteTitle };
    for (const VoteOptionData &option : vote.sublist)
        lines << option.title + QStringLiteral("    ")
                + countText(option.selectNum, vote.voteNum, option.totalPercentage);
    return lines;
}

bool CVoteFigures::completesList(int pageNumber, int pageSize, int received, int totalCount)
{
    // Widened to 64 bits before multiplying. Page 3 of size 20 with 5 received gives 40 + 5 = 45,
    // which completes a total of 45.
    const qint64 before = (qint64(pageNumber) - 1) * qint64(pageSize);
    return before + qint64(received) >= qint64(totalCount);
}

QString CVoteFigures::choiceRuleText(int voteType)
{
    // Any other type reads as the at-most count: 3 gives forceVoteMax, "3" and forceVoteItem,
    // joined.
    if (voteType == 1)
        return QObject::tr("singleChoice");
    return joined({ QObject::tr("forceVoteMax"), QString::number(voteType), QObject::tr("forceVoteItem") });
}

namespace {

bool CVoteFigures_isLatin(QChar c)
{
    return c.unicode() < 0x80 && c.isLetterOrNumber();
}

} // namespace

QString CVoteFigures::joined(const QStringList &parts)
{
    const QString fullWidthColon = QStringLiteral("：");
    QString text;
    for (const QString &part : parts) {
        if (part.isEmpty())
            continue;
        // Decided per part from the last character so far. "Add" then "choice" gets a blank, while
        // a part starting with a non-ASCII character gets none.
        const bool afterLatin = !text.isEmpty() && CVoteFigures_isLatin(text.back());
        if (part == fullWidthColon && afterLatin) {
            text += QLatin1Char(':');
            continue;
        }
        if (afterLatin && CVoteFigures_isLatin(part.front()))
            text += QLatin1Char(' ');
        text += part;
    }
    // A Latin sum starts a sentence of its own.
    if (!text.isEmpty() && CVoteFigures_isLatin(text.front()))
        text[0] = text.front().toUpper();
    return text;
}
