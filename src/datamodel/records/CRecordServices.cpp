/*
 * Routes record helpers through one static table of function pointers; each wrapper calls the
 * installed function when set and otherwise gives its plain answer.
 */
#include "CRecordServices.h"

namespace {

CRecordServices::Functions s_functions;

} // namespace

void CRecordServices::install(const Functions &functions)
{
    // The whole table is copied, so a second install replaces every entry, and any entry it leaves
    // null returns to the plain answer.
    s_functions = functions;
}

QString CRecordServices::headImagePath(const QString &name)
{
    return s_functions.headImagePath ? s_functions.headImagePath(name) : name;
}

QString CRecordServices::pinyin(const QString &text)
{
    return s_functions.pinyin ? s_functions.pinyin(text) : text;
}

QString CRecordServices::fourDigitNumber(int number)
{
    // Without an installed function, 7 gives "0007", and 12345 stays "12345" since rightJustified
    // pads but does not cut.
    return s_functions.fourDigitNumber
               ? s_functions.fourDigitNumber(number)
               : QString::number(number).rightJustified(4, QLatin1Char('0'));
}

void CRecordServices::linkifyUrls(QString &text, const QString &style)
{
    if (s_functions.linkifyUrls)
        s_functions.linkifyUrls(text, style);
}

void CRecordServices::replaceDoubleSpaces(QString &text)
{
    if (s_functions.replaceDoubleSpaces)
        s_functions.replaceDoubleSpaces(text);
}

namespace {

// Shared by the five services that take no argument; a missing function gives the empty text.
QString callOrEmpty(QString (*function)())
{
    return function ? function() : QString();
}

} // namespace

QString CRecordServices::myCompanyCode()
{
    return callOrEmpty(s_functions.myCompanyCode);
}

QString CRecordServices::myEmployeeCode()
{
    return callOrEmpty(s_functions.myEmployeeCode);
}

QString CRecordServices::uploadFileUrl()
{
    return callOrEmpty(s_functions.uploadFileUrl);
}

QString CRecordServices::downloadPointUrl()
{
    return callOrEmpty(s_functions.downloadPointUrl);
}

QString CRecordServices::cloudDownloadUrl()
{
    return callOrEmpty(s_functions.cloudDownloadUrl);
}
