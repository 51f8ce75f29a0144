#pragma once

#include <QString>

// The emoticon loader that the main window starts once after sign-in. Until
// the emoticons register with CShellServices, nothing is loaded.
class EmoticonServices
{
public:
    virtual ~EmoticonServices() = default;

    // Loads the built-in emoticon packs for the user, on the loader's thread.
    virtual void loadSysEmoticons(const QString &) {}
};
