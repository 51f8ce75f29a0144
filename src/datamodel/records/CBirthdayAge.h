#pragma once

#include <QDate>
#include <QString>

// A birthday given as "yyyy-M-d" and the age it gives on a day. A blank text,
// or one that is no date, stands for a person born today.
class CBirthdayAge
{
public:
    CBirthdayAge(const QString &birthdayText, const QDate &today);

    QDate birthday() const { return m_birthday; }
    // "yyyy-M-d", without leading zeros.
    QString birthdayText() const;
    // Whole years, never below 0, as decimal text.
    QString ageText() const { return QString::number(m_age); }

    static int ageOn(const QDate &birthday, const QDate &today);

private:
    QDate m_birthday;
    int m_age = 0;
};
