// Hands the records the common helpers they use, as soon as this library is
// loaded: every program and plug-in that links the common helpers gets
// records that resolve head pictures, pinyin and the user's codes the same
// way.

#include "CChCharacterToPP.h"
#include "CRecordServices.h"
#include "CUrlInfo.h"
#include "CommonFun.h"

namespace {

QString fullPinyin(const QString &text)
{
    return CChCharacterToPP::getPinyin(text);
}

// From the signed-in user's own card; empty before sign-in.
QString myEmployeeCode()
{
    return CommonFun::getEmoticonData().card.getEmployeeCode();
}

void installRecordServices()
{
    CRecordServices::Functions functions;
    functions.headImagePath = &CommonFun::getHeadImagePath;
    functions.pinyin = &fullPinyin;
    functions.fourDigitNumber = &CommonFun::getFourDigitNumber;
    functions.myCompanyCode = &CommonFun::getMyCompanyCode;
    functions.myEmployeeCode = &myEmployeeCode;
    functions.linkifyUrls = &CommonFun::linkifyUrls;
    functions.replaceDoubleSpaces = &CommonFun::replaceDoubleSpaces;
    functions.uploadFileUrl = &CUrlInfo::getUploadFileUrl;
    functions.downloadPointUrl = &CUrlInfo::getDownloadPointUrl;
    functions.cloudDownloadUrl = &CUrlInfo::getDownCloudFileUrl;
    CRecordServices::install(functions);
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(installRecordServices)
