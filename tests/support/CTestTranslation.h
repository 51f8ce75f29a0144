#pragma once

#include <QString>
#include <QTranslator>

// One of the program's translations, as the build puts it beside the test
// programs (Resources/Language/IM_<language>.qm), installed until removed or
// until this object goes, so that a window's texts can be read as a user of
// that language sees them.
class CTestTranslation
{
public:
    CTestTranslation() = default;
    ~CTestTranslation();

    CTestTranslation(const CTestTranslation &) = delete;
    CTestTranslation &operator=(const CTestTranslation &) = delete;

    // Loads the language ("en", "zh_CN") and installs it in the application;
    // false when its file is missing or cannot be installed.
    bool install(const QString &language);
    void remove();

private:
    QTranslator m_translator;
    bool m_installed = false;
};
