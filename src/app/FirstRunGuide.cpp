#include "FirstRunGuide.h"

#include "CHostServices.h"
#include "CProductPaths.h"
#include "CommonFun.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace {

const char kShowGuideKey[] = "/ShowGuide/showGuide";

} // namespace

bool needShowGuide()
{
    return needShowGuide(CProductPaths::getVersionIniPath(), QCoreApplication::applicationDirPath());
}

bool needShowGuide(const QString &versionIniPath, const QString &programFolder)
{
    QSettings version(versionIniPath, QSettings::IniFormat);
    version.setIniCodec("UTF-8");
    if (version.value(QLatin1String(kShowGuideKey)).toString() == QLatin1String("1"))
        return false;
    const QDir pictures(programFolder + QLatin1String("/Resources/images/GuideWidget"));
    return !pictures.entryList({QStringLiteral("*.png")}, QDir::Files | QDir::NoSymLinks).isEmpty();
}

void showGuideIfNeeded()
{
    showGuideIfNeeded(CProductPaths::getVersionIniPath(), QCoreApplication::applicationDirPath());
}

void showGuideIfNeeded(const QString &versionIniPath, const QString &programFolder)
{
    if (!needShowGuide(versionIniPath, programFolder))
        return;
    CHostServices::instance().mainWindow->showGuidePage();
    CommonFun::setConfigValue(versionIniPath, QLatin1String(kShowGuideKey), QStringLiteral("1"), 1);
}
