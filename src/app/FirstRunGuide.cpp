/*
 * Decides whether the first-run guide is due and shows it once. Each function comes in two forms:
 * one uses the version file and program folder of this installation, the other takes them as
 * arguments. showGuideIfNeeded asks needShowGuide and writes the shown flag only after the guide
 * appears.
 */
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
    // Only the exact text "1" marks the guide as shown; a missing key or any other value leaves it
    // due.
    version.setIniCodec("UTF-8");
    if (version.value(QLatin1String(kShowGuideKey)).toString() == QLatin1String("1"))
        return false;
    const QDir pictures(programFolder + QLatin1String("/Resources/images/GuideWidget"));
    // Without guide pictures there is nothing to show, so the guide is not due.
    return !pictures.entryList({QStringLiteral("*.png")}, QDir::Files | QDir::NoSymLinks).isEmpty();
}

void showGuideIfNeeded()
{
    showGuideIfNeeded(CProductPaths::getVersionIniPath(), QCoreApplication::applicationDirPath());
}

void showGuideIfNeeded(const QString &versionIniPath, const QString &programFolder)
{
    // Without a main window there is no guide to show yet; the key stays
    // unwritten so the guide still comes once there is.
    const auto &mainWindow = CHostServices::instance().mainWindow;
    if (!mainWindow.isSet() || !needShowGuide(versionIniPath, programFolder))
        return;
    mainWindow->showGuidePage();
    // The flag is written after showGuidePage, so a run that ends before this point shows the
    // guide again next time.
    CommonFun::setConfigValue(versionIniPath, QLatin1String(kShowGuideKey), QStringLiteral("1"), 1);
}
