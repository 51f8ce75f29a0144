/*
 * Checks the two named sign-up fields against a character rule and a minimum length, giving one of
 * four verdicts.
 */
#include "CEnterpriseFieldRules.h"

#include <QRegularExpression>

namespace {

CEnterpriseFieldRules::Verdict verdict(const QString &text, const QRegularExpression &rule, int minimum)
{
    // The order decides the verdict: a name "ab!" is Invalid even though it is also short, while
    // "ab" is TooShort because 2 < 4. size() counts UTF-16 units, so an ideograph counts 1 here.
    if (text.isEmpty())
        return CEnterpriseFieldRules::Empty;
    if (!rule.match(text).hasMatch())
        return CEnterpriseFieldRules::Invalid;
    return text.size() < minimum ? CEnterpriseFieldRules::TooShort : CEnterpriseFieldRules::Valid;
}

} // namespace

CEnterpriseFieldRules::Verdict CEnterpriseFieldRules::checkName(const QString &name)
{
    // Built once on first use; since C++11, initialising a function-local static is thread-safe.
    static const QRegularExpression rule(
        QStringLiteral("^[0-9A-Za-z\\-_()\\x{FF08}\\x{FF09}\\x{4E00}-\\x{9FA5}]+$"));
    return verdict(name, rule, NameMinimum);
}

CEnterpriseFieldRules::Verdict CEnterpriseFieldRules::checkShortName(const QString &shortName)
{
    static const QRegularExpression rule(QStringLiteral("^[0-9a-zA-Z]+$"));
    return verdict(shortName, rule, ShortNameMinimum);
}
