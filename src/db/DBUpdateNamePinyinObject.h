#pragma once

#include <QObject>
#include <QString>

class DBSignalSender;

// The work of one pinyin back-fill run, on the calling thread. The kinds:
//   0 contacts' nicknames (key jid)      3 customer-service channels (channelId)
//   1 group names (roomJid)              4 contacts' remark names (jid)
//   2 service accounts (servicecode)     5 group nicknames (memberJid^roomJid)
class DBUpdateNamePinyinObject : public QObject
{
    Q_OBJECT

public:
    explicit DBUpdateNamePinyinObject(QObject *parent = nullptr);
    ~DBUpdateNamePinyinObject() override;

    // Reads the kind's names without pinyin from the file over a private
    // read-only connection and announces the map through the sender when it
    // is not empty. A file that does not open, a kind outside 0 to 5 or a
    // failing read announce nothing; a missing file is never created.
    void updateNamePinyin(const QString &dataBasePath, DBSignalSender *sender, int type);
};
