#pragma once

#include "CChatRecordEnvironment.h"

// The chat-record renderer's environment in the running program: the global
// data, the signed-in user's settings, the current skin and the chat-window
// plug-in over the event bus. Every answer is read at the time of the call.
class CLiveChatRecordEnvironment : public CChatRecordEnvironment
{
public:
    QString myJid() const override;
    QString myShowName() const override;
    CUserSetting::ChatFontData chatFont() const override;
    QString selectedTextColor() const override;

    QString pictureFolder() const override;
    QString videoFolder() const override;
    QString voiceFolder() const override;
    QString systemAvatarFolder() const override;
    QString headImageFolder() const override;
    QString relativePictureFolder() const override;
    QString loadingPicture() const override;
    QString mapMarkerPage() const override;

    QString chatRecordText(const QString &html) const override;
};
