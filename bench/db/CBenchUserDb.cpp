/*
 * Publishes its own global data object through CommonFun for its lifetime, and opens or closes one
 * user's file through the DB library under a temporary root.
 */
#include "CBenchUserDb.h"

#include "CommonFun.h"
#include "DBConnection.h"

CBenchUserDb::CBenchUserDb(const QString &userName, bool open)
    : m_userName(userName)
{
    CommonFun::setGlobalData(&m_data);
    if (open)
        this->open();
}

CBenchUserDb::~CBenchUserDb()
{
    close();
    CommonFun::setGlobalData(nullptr);
}

bool CBenchUserDb::open()
{
    return DB::initByUserName(m_userName, m_root.path(), true);
}

void CBenchUserDb::close()
{
    DB::closeAllDataBase();
}

QString CBenchUserDb::filePath() const
{
    return DB::userDataBasePath(m_userName, m_root.path());
}
