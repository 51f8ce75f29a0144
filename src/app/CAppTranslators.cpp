/*
 * Creates Qt's and the program's translators in the order qt_ then IM_, installs each one, and
 * returns them in that order.
 */
#include "CAppTranslators.h"

#include <QCoreApplication>
#include <QTranslator>

QList<QTranslator *> CAppTranslators::install(const QString &languageFolder, const QString &language)
{
    QList<QTranslator *> translators;
    for (const QString &prefix : {QStringLiteral("qt_"), QStringLiteral("IM_")}) {
        auto *translator = new QTranslator;
        // The folder is joined directly, so it must end with a separator.
        translator->load(languageFolder + prefix + language + QLatin1String(".qm"));
        QCoreApplication::installTranslator(translator);
        translators.append(translator);
    }
    return translators;
}
