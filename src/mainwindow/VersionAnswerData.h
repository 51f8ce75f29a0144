#pragma once

#include <QString>

// The version service's answer as the upgrade check reads it. Texts missing
// from the answer (or null there) are empty.
struct VersionAnswerData
{
    // "0" a version answer, "1000" nothing newer, anything else a failure.
    QString code;
    QString versionNo;
    QString msg;
    // "Y" forces the upgrade.
    QString isupdate;
    // Only when the answer gives a whole number; otherwise 0.
    qint64 versionSize = 0;
    QString changeLog;
    // The download addresses, first choice first: classdownurl, districtUrl,
    // url.
    QString classdownurl;
    QString districtUrl;
    QString url;
    QString imName;

    // The grey (staged) release, when the answer carries one.
    bool hasGrayRelease = false;
    QString grayVersionNo;
    QString grayImName;
    QString grayUrl;
    QString grayClassdownUrl;
    QString grayDistrictUrl;
    QString grayChangeLog;
};
