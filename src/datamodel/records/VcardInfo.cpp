#include "VcardInfo.h"

#include "CHeadImageRule.h"
#include "RecordMetaType.h"

REGISTER_RECORD_METATYPE("VcardInfo", VcardInfo)

namespace {

const QString kServerPortrait = QStringLiteral("Resources/images/FriendDetail/ic_portrait_server_90.png");

} // namespace

VcardInfo::VcardInfo(const VcardInfo &other)
{
    *this = other;
    // Signatures arrive with escaped line breaks that nobody wants to see.
    sign.remove(QStringLiteral("\\n"));
}

void VcardInfo::setHeadImage(const QString &name)
{
    // The server's portrait is a program resource like the default picture.
    const QString builtIn = name == kServerPortrait ? kServerPortrait : CHeadImageRule::defaultHead();
    photoName = name.isEmpty() ? CHeadImageRule::defaultHead() : name;
    photoPath = CHeadImageRule::pathOr(name, builtIn);
}

void VcardInfo::setUniqueWords(const QString &text)
{
    if (text.isEmpty()) {
        uniqueWords = text;
        return;
    }
    const QStringList words = text.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    QString result = words.first();
    for (const QString &word : words) {
        if (!word.isEmpty() && !result.contains(word, Qt::CaseSensitive))
            result += QLatin1Char(' ') + word;
    }
    uniqueWords = result.trimmed();
}
