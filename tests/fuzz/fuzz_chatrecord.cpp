// Feeds arbitrary bodies of a saved chat message, as a peer may have written
// them, through the favourites' chat-record renderer. The first byte picks
// the body kind, the second whether the message is the user's own, from a
// group and read-once; the rest is the body. Besides crashes, sanitizer
// reports and time-outs it checks what the viewer's page relies on:
// - both HTML forms are well-formed markup made only of the renderer's own
//   elements and attributes (so no peer text became markup or left its
//   attribute), with the picture handlers and link schemes it writes;
// - every local path lies in the folder of its kind, and every picture
//   still missing has a plain file name.
// The renderer answers from a fixed environment whose folders lie in a
// temporary folder that holds no pictures.
#include "CChatRecordEnvironment.h"
#include "CConfinedPath.h"
#include "FavoriteChatDataMgr.h"
#include "FuzzCheck.h"

#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

using FuzzCheck::require;

class FixedEnvironment : public CChatRecordEnvironment
{
public:
    explicit FixedEnvironment(const QString &root)
        : m_root(root + QLatin1Char('/'))
    {
    }

    QString myJid() const override { return QStringLiteral("me@x"); }
    QString myShowName() const override { return QStringLiteral("Me <b>'\"</b>"); }
    CUserSetting::ChatFontData chatFont() const override
    {
        CUserSetting::ChatFontData font;
        font.family = QStringLiteral("Noto Sans");
        font.size = 16;
        font.bold = true;
        return font;
    }
    QString selectedTextColor() const override { return QStringLiteral("#33af56"); }
    QString pictureFolder() const override { return m_root + QStringLiteral("picFavorite/"); }
    QString videoFolder() const override { return m_root + QStringLiteral("VideoMsgRec/"); }
    QString voiceFolder() const override { return m_root + QStringLiteral("AudioMsgRec/"); }
    QString systemAvatarFolder() const override { return m_root + QStringLiteral("SystemAvatar/"); }
    QString headImageFolder() const override { return m_root + QStringLiteral("designHeadImage/"); }
    QString relativePictureFolder() const override { return QStringLiteral("../me/picFavorite/"); }
    QString loadingPicture() const override { return m_root + QStringLiteral("loading.gif"); }
    QString mapMarkerPage() const override { return QStringLiteral("https://map.example/marker"); }
    QString chatRecordText(const QString &) const override { return QStringLiteral("text"); }

private:
    QString m_root;
};

const int kSubTypes[] = { 1, 2, 3, 4, 12, 13, 14, 21, 22, 23, 25, 31, 32, 33, 0 };

// The characters XML refuses are the peer's to send and the page's to
// show; they do not make markup, so they are blanked before the check.
QString withoutXmlRefusedCharacters(QString html)
{
    for (QChar &c : html) {
        const ushort code = c.unicode();
        if ((code < 0x20 && code != '\n' && code != '\t' && code != '\r') || code == 0xFFFE || code == 0xFFFF)
            c = QLatin1Char(' ');
    }
    return html.replace(QLatin1String("&nbsp;"), QLatin1String("&#160;"));
}

void checkMarkup(const QString &html, const char *which)
{
    static const QSet<QString> elements { "root", "p", "span", "br", "img", "a" };
    static const QSet<QString> attributes { "src", "name", "fileid", "onload", "onerror", "onfocus",
                                            "href", "target", "style", "class", "color" };
    QXmlStreamReader reader(QStringLiteral("<root>") + withoutXmlRefusedCharacters(html) + QStringLiteral("</root>"));
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        require(elements.contains(reader.name().toString()), which, html);
        for (const QXmlStreamAttribute &attribute : reader.attributes()) {
            const QString name = attribute.name().toString();
            const QString value = attribute.value().toString();
            require(attributes.contains(name), which, html);
            if (name == QLatin1String("onload"))
                require(value == QLatin1String("javascript:resizeImg(this);"), which, html);
            if (name == QLatin1String("onerror"))
                require(value == QLatin1String("javascript:replaceErrImg(this);"), which, html);
            if (name == QLatin1String("onfocus"))
                require(value == QLatin1String("this.blur()"), which, html);
            if (name == QLatin1String("href")) {
                require(value.startsWith(QLatin1String("web://urllink//"))
                            || value.startsWith(QLatin1String("metion://urllink//")),
                        which, html);
            }
        }
    }
    require(!reader.hasError(), which, html);
}

void checkInFolder(const QString &path, const QString &folder, const QString &body)
{
    require(path.isEmpty() || CConfinedPath::isInside(path, folder), "path outside its folder", body);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir root;
    static const FixedEnvironment environment(root.path());
    static const FavoriteChatDataMgr renderer(environment);
    if (size < 2)
        return 0;

    const QString body = FuzzCheck::textOf(data + 2, size - 2);
    MessageData message;
    message.setSubType(kSubTypes[data[0] % (sizeof(kSubTypes) / sizeof(kSubTypes[0]))]);
    message.setContent(body);
    message.setFromJid((data[1] & 1) ? environment.myJid() : QStringLiteral("ann@x"));
    message.setMsgType((data[1] & 2) ? 3 : 2);
    message.setBurnAfterRead(data[1] & 4);
    message.setNickName(QStringLiteral("Ann"));
    renderer.handleChatMsg(message);

    // The other kinds leave the body where it is; the viewer shows them by
    // their typed values, never as HTML.
    const int subType = message.getSubType();
    if ((subType >= 1 && subType <= 4) || subType == 25) {
        checkMarkup(message.getContent(), "content is not the renderer's markup");
        checkMarkup(message.getRelativeContent(), "relative content is not the renderer's markup");
    }
    checkInFolder(message.getMediaLocalPath(), message.getSubType() == 14 ? environment.voiceFolder()
                                                                          : environment.videoFolder(),
                  body);
    checkInFolder(message.getCoverLocalPath(), environment.videoFolder(), body);
    if (message.getSubType() == 31) {
        checkInFolder(message.getCardHeadPath(), message.isCardBuiltInHead() ? environment.systemAvatarFolder()
                                                                              : environment.headImageFolder(),
                      body);
    }
    for (const QString &name : message.getPictureMap())
        require(CConfinedPath::isPlainName(name), "missing picture without a plain name", body);
    return 0;
}
