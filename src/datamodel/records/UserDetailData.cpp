/*
 * Sets the birthday and age text through CBirthdayAge, by default measured from today.
 */
#include "UserDetailData.h"

#include "CBirthdayAge.h"

void UserDetailData::setBirthday(const QString &text)
{
    setBirthday(text, QDate::currentDate());
}

// Taking the day as a parameter lets the age be computed for a fixed date.
void UserDetailData::setBirthday(const QString &text, const QDate &today)
{
    const CBirthdayAge birthdayAge(text, today);
    birthday = birthdayAge.birthday();
    age = birthdayAge.ageText();
}
