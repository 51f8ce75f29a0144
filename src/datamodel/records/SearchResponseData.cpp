/*
 * Fills a person found by search. Photo members go through the shared head-image rule, and the
 * birthday and age texts come from CBirthdayAge for a given day. Users are appended, and their
 * count is kept in step.
 */
#include "SearchResponseData.h"

#include "CBirthdayAge.h"
#include "CHeadImageRule.h"

void SearchResponseData::setHeadImage(const QString &name)
{
    CHeadImageRule::applyPersonPhoto(name, photoName, localHeadPath);
}

void SearchResponseData::setBirthday(const QString &text)
{
    // Uses the current date; the two-argument form lets a caller fix the day.
    setBirthday(text, QDate::currentDate());
}

void SearchResponseData::setBirthday(const QString &text, const QDate &today)
{
    const CBirthdayAge birthdayAge(text, today);
    birthday = birthdayAge.birthdayText();
    age = birthdayAge.ageText();
}

void SearchResponseData::addUser(const SearchUserData &user)
{
    users << user;
    // The count is only ever raised here, so it stays equal to the list's size.
    ++userCount;
}
