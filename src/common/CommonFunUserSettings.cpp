/*
 * Reads and writes per-user settings in the signed-in user's config file. Each setting is
 * described by a key, a Kind and a Fallback: the Kind fixes how the value is converted on read and
 * on write, and the Fallback supplies a value when the user path or the key is missing.
 * readUserSetting and storedForm are mirror switches, so a value set through one kind reads back
 * through the same kind. writeUserSetting refuses to write when no user path exists. A macro
 * generates a typed get/set pair for each entry of COMMONFUN_USER_SETTINGS, and the new-window
 * size is kept as two Integer keys.
 */
#include "CommonFun.h"

#include "CLogManger.h"
#include "CProductPaths.h"
#include "CUserSetting.h"

#include <QSettings>
#include <QStandardPaths>

namespace {

// Each kind pairs a read conversion in readUserSetting with a write conversion in storedForm, so a
// new kind needs a case in both switches; without one, both functions return an invalid QVariant.
enum class Kind {
    Text,
    FontFamily,
    Integer,
    DecimalTextNow,
    Flag,
    OneZeroFlag,
    List,
    Base64Text,
    Base64List
};
// Chooses what readUserSetting uses when there is no user path or the key is absent; NoDefault
// gives an invalid QVariant, which converts to 0, false or an empty value.
enum class Fallback { NoDefault, DocumentsFolder, DesktopFolder };

struct UserSettingData
{
    const char *key;
    Kind kind;
    Fallback fallback;
};

// Longer families come from damaged files or careless plug-ins; the chat
// windows would otherwise build a font from them.
constexpr int kMaxFontFamilyLength = 50;

// Empty when no CUserSetting is available, and both readUserSetting and writeUserSetting treat
// that as no signed-in user.
QString userConfigPath()
{
    const CUserSetting *setting = CommonFun::getUserSetting();
    return setting ? setting->getNewConfigPath() : QString();
}

QVariant fallbackValue(Fallback fallback)
{
    switch (fallback) {
    case Fallback::DocumentsFolder:
        return CProductPaths::getDocumentsFolder();
    case Fallback::DesktopFolder:
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    case Fallback::NoDefault:
        break;
    }
    return QVariant();
}

// Example: a 51-character family is replaced by the default chat family, while a 50-character one
// is kept; the check runs on both read and write.
QString boundedFontFamily(const QString &family)
{
    return family.size() > kMaxFontFamilyLength ? CUserSetting::defaultChatFontFamily() : family;
}

// The stored value converted to the kind's type.
QVariant readUserSetting(const UserSettingData &row)
{
    const QString path = userConfigPath();
    const QVariant fallback = fallbackValue(row.fallback);
    // Without a path the file is not touched, and the fallback is converted exactly as if it had
    // been stored.
    const QVariant stored =
        path.isEmpty() ? fallback : CommonFun::getConfigValue(path, QLatin1String(row.key), fallback);
    switch (row.kind) {
    case Kind::Text:
        return stored.toString();
    case Kind::FontFamily:
        return boundedFontFamily(stored.toString());
    case Kind::Integer:
        return stored.toInt();
    // Example: a stored "42" gives 42, while "4x" or a missing key gives 0, because toInt reports
    // failure as 0.
    case Kind::DecimalTextNow:
        return stored.toString().toInt(nullptr, 10);
    case Kind::Flag:
        return stored.toBool();
    // Only the exact text "1" counts as true, so "true" or "yes" read as false.
    case Kind::OneZeroFlag:
        return stored.toString() == QLatin1String("1");
    case Kind::List:
        return stored.toStringList();
    case Kind::Base64Text:
        return CUserSetting::decodeStoredText(stored.toString());
    case Kind::Base64List:
        return CUserSetting::decodeStoredList(stored.toStringList());
    }
    return QVariant();
}

// The value as the kind stores it in the file.
QVariant storedForm(const UserSettingData &row, const QVariant &value)
{
    switch (row.kind) {
    case Kind::Text:
        return value.toString();
    case Kind::FontFamily:
        return boundedFontFamily(value.toString());
    case Kind::Integer:
        return value.toInt();
    case Kind::DecimalTextNow:
        return QString::number(value.toInt(), 10);
    case Kind::Flag:
        return value.toBool();
    case Kind::OneZeroFlag:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case Kind::List:
        return value.toStringList();
    case Kind::Base64Text:
        return CUserSetting::encodeStoredText(value.toString());
    case Kind::Base64List:
        return CUserSetting::encodeStoredList(value.toStringList());
    }
    return QVariant();
}

// Opens the file directly, flushes it with sync and then checks the status, so the value is on
// disk once the call returns; a failed write is only logged.
void writeNow(const QString &path, const QString &key, const QVariant &value)
{
    QSettings settings(path, QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    settings.setValue(key, value);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        LOG_WARN << "CommonFun::writeUserSetting ERROR,cannot write " << key << " to " << path;
}

void writeUserSetting(const UserSettingData &row, const QVariant &value)
{
    const QString path = userConfigPath();
    const QString key = QLatin1String(row.key);
    if (path.isEmpty()) {
        LOG_WARN << "CommonFun::writeUserSetting ERROR,no user is signed in, " << key << " not written";
        return;
    }
    // DecimalTextNow values go through writeNow for an immediate flush; every other kind goes
    // through CommonFun::setConfigValue.
    if (row.kind == Kind::DecimalTextNow)
        writeNow(path, key, storedForm(row, value));
    else
        CommonFun::setConfigValue(path, key, storedForm(row, value), 1);
}

// No fallback is given, so a missing key reads as 0.
const UserSettingData kRectNewWidth { "/RectNew/width", Kind::Integer, Fallback::NoDefault };
const UserSettingData kRectNewHeight { "/RectNew/height", Kind::Integer, Fallback::NoDefault };

} // namespace

// For each entry the list macro passes, this defines getX, which converts the read QVariant to the
// declared type, and setX, which wraps the value so storedForm can convert it for its kind.
#define COMMONFUN_USER_SETTING_DEFINE(name, type, key, kind, fallback)                            \
    type CommonFun::get##name()                                                                   \
    {                                                                                             \
        return readUserSetting({ key, Kind::kind, Fallback::fallback }).value<type>();            \
    }                                                                                             \
    void CommonFun::set##name(type value)                                                         \
    {                                                                                             \
        writeUserSetting({ key, Kind::kind, Fallback::fallback }, QVariant::fromValue(value));    \
    }
COMMONFUN_USER_SETTINGS(COMMONFUN_USER_SETTING_DEFINE)
#undef COMMONFUN_USER_SETTING_DEFINE

QSize CommonFun::getRectNewSize()
{
    // Neither row has a fallback, so missing keys give a 0x0 size.
    const int height = readUserSetting(kRectNewHeight).toInt();
    const int width = readUserSetting(kRectNewWidth).toInt();
    return QSize(width, height);
}

void CommonFun::setRectNewSize(const QSize &size)
{
    writeUserSetting(kRectNewHeight, size.height());
    writeUserSetting(kRectNewWidth, size.width());
}
