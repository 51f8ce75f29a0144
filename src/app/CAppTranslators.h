#pragma once

#include <QList>
#include <QString>

class QTranslator;

// The two translators of the program: Qt's own texts and the program's.
class CAppTranslators
{
public:
    CAppTranslators() = delete;

    // Loads "qt_<language>.qm" and "IM_<language>.qm" from the folder and
    // installs both; one whose file does not load is installed empty. The
    // translators have no parent: they live until the end of the process.
    static QList<QTranslator *> install(const QString &languageFolder, const QString &language);
};
