/*
 * Names pictures by their content: the whole byte stream is hashed with MD5, and the first eight
 * bytes pick the suffix through detectImageType, mapped by a small table.
 */
#include "CEmoticonImageName.h"

#include "CommonImageFiles.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

constexpr int kEmoticonHeadSize = 8;

QString emoticonImageTypeName(int code)
{
    static const char *const names[] = {nullptr, "bmp", "jpg", "gif", "png"};
    // Index 0 and any code outside the table give the empty text, and suffixFor then keeps the
    // given suffix.
    return code > 0 && code < int(std::size(names)) ? QString::fromLatin1(names[code]) : QString();
}

} // namespace

bool CEmoticonImageName::isPackageImageSuffix(const QString &suffix)
{
    static const QStringList suffixes = {QStringLiteral("gif"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                         QStringLiteral("bmp"), QStringLiteral("png"), QStringLiteral("ico")};
    return suffixes.contains(suffix.toLower());
}

QString CEmoticonImageName::suffixFor(const QByteArray &head, const QString &suffix)
{
    const QString type = emoticonImageTypeName(detectImageType(head));
    // Example: with a head mapped to "png", the suffix "jpg" gives "png", and so does "PNG"
    // because the comparison counts case. "JPEG" with a head mapped to "jpg" is kept by the next
    // test.
    if (type.isEmpty() || suffix == type)
        return suffix;
    if (suffix.toLower() == QLatin1String("jpeg") && type == QLatin1String("jpg"))
        return suffix;
    return type;
}

QString CEmoticonImageName::nameFor(const QString &md5Hex, const QString &suffix)
{
    return suffix.isEmpty() ? QString() : md5Hex + QLatin1Char('.') + suffix;
}

QString CEmoticonImageName::nameOfBytes(const QByteArray &bytes, const QString &suffix)
{
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
    return nameFor(md5, suffixFor(bytes.left(kEmoticonHeadSize), suffix));
}

QString CEmoticonImageName::nameOfFile(const QString &path, const QString &suffix)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // peek leaves the read position at the start, so the digest below covers every byte, the head
    // included. An empty file stops here.
    const QByteArray head = file.peek(kEmoticonHeadSize);
    if (head.isEmpty())
        return QString();
    QCryptographicHash md5(QCryptographicHash::Md5);
    if (!md5.addData(&file))
        return QString();
    return nameFor(QString::fromLatin1(md5.result().toHex().toUpper()), suffixFor(head, suffix));
}
