#pragma once

#include "FriendData.h"

#include <QString>

#include <functional>

// How the conference views reach the contacts: the member lookup (names and
// head pictures) and the contact card beside a view. Unset, they go to the
// plug-in's events (the contact cache, else the contacts plug-in; the card
// plug-in); tests set them to answer and record in-process.
struct CQuellinContactHooks
{
    std::function<FriendData(const QString &userId)> friendData;
    // Show the card of userId at the global point (x, y) beside a view of
    // the given width; the two flags are handed on unchanged.
    std::function<void(const QString &userId, int x, int y, int width, bool, bool)> showUserCard;
    std::function<void()> hideUserCard;

    static CQuellinContactHooks &instance();

    // The member's record, or an empty one when nobody knows the id.
    static FriendData lookUp(const QString &userId);
    static void showCard(const QString &userId, int x, int y, int width, bool flag1, bool flag2);
    static void hideCard();

    // The picture a member's head shows: the photo when it can be read, else
    // the default head picture.
    static QString headPicture(const FriendData &member);
    static QString headPicture(const VcardInfo &card);
};
