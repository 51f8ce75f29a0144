#pragma once

#include <QString>

// What the sign-up form accepts in its two named fields, checked while the
// user types and again when he registers. Texts are taken trimmed.
//
// The enterprise name is made of ASCII letters and digits, "-", "_", ASCII
// and full-width parentheses and CJK ideographs (U+4E00..U+9FA5), at least
// 4 of them. The short name, sent as the enterprise's code, is ASCII letters
// and digits only, at least 2 of them.
class CEnterpriseFieldRules
{
public:
    enum Verdict { Empty, Invalid, TooShort, Valid };

    // Lengths in display units (an ideograph counts 2), bound on every change.
    static constexpr int NameUnits = 50;
    static constexpr int ShortNameUnits = 11;
    static constexpr int PasswordUnits = 20;

    static constexpr int NameMinimum = 4;
    static constexpr int ShortNameMinimum = 2;

    CEnterpriseFieldRules() = delete;

    static Verdict checkName(const QString &name);
    static Verdict checkShortName(const QString &shortName);
};
