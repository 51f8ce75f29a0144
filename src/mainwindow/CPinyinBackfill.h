#pragma once

#include <QList>
#include <QMap>
#include <QString>

// The pinyin of stored names that arrived without it (contacts, groups,
// service accounts, channels, remark names, group nicknames): which kinds
// have names waiting, and where a kind's computed pinyin is written. The
// computing runs on the database library's threads.
class CPinyinBackfill
{
public:
    CPinyinBackfill() = delete;

    // The kinds, numbered as the library's back-fill numbers them.
    enum Kind {
        FriendName = 0,
        GroupName = 1,
        ServiceName = 2,
        ChannelName = 3,
        RemarkName = 4,
        GroupNickname = 5,
    };

    // The kinds whose table has names without pinyin, in kind order.
    static QList<int> kindsToFill();
    // Stores key -> pinyin in the kind's table, the values bound; false for
    // a kind outside the list.
    static bool write(int kind, const QMap<QString, QString> &pinyins);
};
