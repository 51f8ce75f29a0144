#pragma once

#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

// Window tests paint what they check into a picture; a developer who wants to
// look at those pictures names a folder in ORVANE_TEST_SHOTS and finds them
// there as <name>.png. Without it nothing is written, so test runs leave no
// files behind. False when the picture is empty or could not be saved.
inline bool keepTestShot(const QImage &picture, const QString &name)
{
    if (picture.isNull())
        return false;
    const QString folder = qEnvironmentVariable("ORVANE_TEST_SHOTS");
    return folder.isEmpty()
        || (QDir().mkpath(folder) && picture.save(QDir(folder).filePath(name + QStringLiteral(".png"))));
}

inline bool keepTestShot(QWidget *widget, const QString &name)
{
    return keepTestShot(widget->grab().toImage(), name);
}
