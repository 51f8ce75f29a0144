/*
 * Parses a birthday text and computes whole-year ages; a blank or unparsable text falls back to
 * today with age 0.
 */
#include "CBirthdayAge.h"

namespace {

const QString kFormat = QStringLiteral("yyyy-M-d");

} // namespace

CBirthdayAge::CBirthdayAge(const QString &birthdayText, const QDate &today)
{
    const QDate parsed = birthdayText.trimmed().isEmpty() ? QDate() : QDate::fromString(birthdayText, kFormat);
    m_birthday = parsed.isValid() ? parsed : today;
    m_age = parsed.isValid() ? ageOn(parsed, today) : 0;
}

QString CBirthdayAge::birthdayText() const
{
    return m_birthday.toString(kFormat);
}

int CBirthdayAge::ageOn(const QDate &birthday, const QDate &today)
{
    const int years = today.year() - birthday.year();
    if (years < 0)
        return 0;
    // For someone born 2000-06-15, the age is 23 on 2024-06-14 and 24 on 2024-06-15; a later birth
    // year gives 0.
    const bool hadBirthday = today.month() > birthday.month()
                             || (today.month() == birthday.month() && today.day() >= birthday.day());
    if (hadBirthday)
        return years;
    return years == 0 ? 0 : years - 1;
}
