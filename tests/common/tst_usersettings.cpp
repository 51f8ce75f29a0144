#include <QtTest>

class TstUsersettings : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(TstUsersettings)
#include "tst_usersettings.moc"
