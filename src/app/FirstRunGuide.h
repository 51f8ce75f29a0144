#pragma once

#include <QString>

// The first-run guide: shown once per installation, when the program comes
// with guide pictures.

// False once Version.ini says "/ShowGuide/showGuide" = "1"; otherwise whether
// "Resources/images/GuideWidget" of the program folder holds a "*.png" file
// (files only, not links).
bool needShowGuide();
bool needShowGuide(const QString &versionIniPath, const QString &programFolder);

// Shows the guide when it is needed and records in Version.ini that it was
// shown; the key is written only then.
void showGuideIfNeeded();
void showGuideIfNeeded(const QString &versionIniPath, const QString &programFolder);
