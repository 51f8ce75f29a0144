/*
 * Installs one translation file into the application and takes it out again on removal or
 * destruction. Because install removes any earlier one first, each object has at most one
 * translation active.
 */
#include "CTestTranslation.h"

#include <QCoreApplication>

CTestTranslation::~CTestTranslation()
{
    remove();
}

bool CTestTranslation::install(const QString &language)
{
    remove();
    const QString file = QCoreApplication::applicationDirPath()
        + QStringLiteral("/Resources/Language/IM_%1.qm").arg(language);
    // m_installed becomes true only when both loading and installing succeed, so remove never
    // takes out a translator that was not installed.
    m_installed = m_translator.load(file) && QCoreApplication::installTranslator(&m_translator);
    return m_installed;
}

void CTestTranslation::remove()
{
    if (m_installed)
        QCoreApplication::removeTranslator(&m_translator);
    m_installed = false;
}
