#pragma once

#include "CUserSetting.h"

#include <QString>

// What the chat-record renderer reads of the world around it: the signed-in
// user, the user's folders and chat font, the skin, and the chat window's
// one-line text for a rendered record. The program renders with
// CLiveChatRecordEnvironment; a renderer without the program around it (the
// fuzz target) is given fixed answers.
class CChatRecordEnvironment
{
public:
    virtual ~CChatRecordEnvironment() = default;

    virtual QString myJid() const = 0;
    virtual QString myShowName() const = 0;
    // The chat font as the settings' getters give it (defaults applied).
    virtual CUserSetting::ChatFontData chatFont() const = 0;
    // The colour of mention links.
    virtual QString selectedTextColor() const = 0;

    // Absolute folders, each ending in "/".
    virtual QString pictureFolder() const = 0;
    virtual QString videoFolder() const = 0;
    virtual QString voiceFolder() const = 0;
    virtual QString systemAvatarFolder() const = 0;
    virtual QString headImageFolder() const = 0;
    // The favourite pictures' folder as the viewer's page refers to it.
    virtual QString relativePictureFolder() const = 0;
    // The absolute path of the picture shown while a picture is missing.
    virtual QString loadingPicture() const = 0;
    // The web map's marker page that a location links to.
    virtual QString mapMarkerPage() const = 0;

    // The list text the chat window makes of a rendered record's HTML.
    virtual QString chatRecordText(const QString &html) const = 0;
};
