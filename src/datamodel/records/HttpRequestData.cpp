/*
 * Records the transfer kind and chooses the server URL for it from the shared service addresses.
 */
#include "HttpRequestData.h"

#include "CRecordServices.h"

void HttpRequestData::setFileType(int type)
{
    fileType = type;
    switch (type) {
    case 1:
    case 2:
    case 3:
    case 9:
    case 13:
        url = CRecordServices::uploadFileUrl();
        break;
    case 4:
    case 5:
    case 6:
    case 14:
        url = CRecordServices::downloadPointUrl();
        break;
    case 10:
        url = CRecordServices::cloudDownloadUrl();
        break;
    default:
        break;
    }
}
