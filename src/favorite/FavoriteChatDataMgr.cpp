/*
 * Turns one saved chat message into display data, in place. handleChatMsg picks a renderer by the
 * record's body kind; the renderer parses the JSON body and writes the display kind, the HTML, the
 * list word and the typed fields. handleSenderInfo then sets the title colour and the sender name
 * and turns the list word into list text. Body text goes through preparedText (escaping, double
 * spaces, links, group mentions) before it is wrapped in styled spans or paragraphs. Each picture
 * goes through pictureTags, which gives a page-relative tag and a local tag and collects the names
 * and the files missing on disk.
 */
#include "FavoriteChatDataMgr.h"

#include "CChatRecordEnvironment.h"
#include "CFavoriteFileName.h"
#include "CFavoritePageText.h"
#include "CLogManger.h"
#include "ChatBodyData.h"
#include "CommonHtmlText.h"
#include "CommonSizeTexts.h"
#include "CommonUserFolders.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace {

// Title colours of the sender line: one for the user's own messages, one for others' messages
// unless they are type 3, which keep whatever colour they had.
const QString kOwnTitleColor = QStringLiteral("#368760");
const QString kOtherTitleColor = QStringLiteral("#446B87");
// Prefixed to the picture names of burn-after-reading messages; the viewer refuses to copy or save
// a file whose name starts with it.
const QString kBurnPrefix = QStringLiteral("burn_");
const QString kBurnListText = QStringLiteral("[阅后即焚消息]");
const QString kDefaultFamily = QStringLiteral("微软雅黑");
// Stands in for an empty line, so that the blank paragraph keeps a line's height.
const QString kEmptyParagraph = QStringLiteral("<p><br/></p>");
const QString kPictureMarker = QStringLiteral("{@img}");
// The mention id that means every member, and the name shown for it in place of the token's own
// name.
const QString kAllMembersId = QStringLiteral("all");
const QString kAllMembersName = QStringLiteral("全体成员");
const QString kNoticeSpan =
    QStringLiteral("<span style=\" font-family:'微软雅黑'; font-size:9pt; color:#7d7d7d;\">");

// The two handler ends differ in the blanks around the error handler's "=",
// as the viewer's page has always received them.
const QString kRelativeTagEnd =
    QStringLiteral(" onload=\"javascript:resizeImg(this);\" onerror = \"javascript:replaceErrImg(this);\"/>");
const QString kLocalTagEnd =
    QStringLiteral(" onload=\"javascript:resizeImg(this);\" onerror=\"javascript:replaceErrImg(this);\"/>");

// Values written to showKind. Plain, font, picture and rich text all share TextKind; the gaps in
// the numbering are kept as given.
enum DisplayKind {
    TextKind = 0,
    OfflineFileKind = 1,
    LocationKind = 2,
    VoiceKind = 3,
    VideoKind = 4,
    ContactCardKind = 5,
    CloudFileKind = 14,
    SharedFileKind = 17,
    FileReceiptKind = 21,
    ServiceCardKind = 40,
    RecallKind = 41,
    VoteKind = 42,
    UnsupportedKind = 43,
};

// The kinds whose list text is their word in square brackets.
const QSet<int> kBracketedSubTypes { 3, 12, 13, 14, 21, 22, 23, 31, 32, 33 };

// Font values of a body go into a style attribute; only values that are
// what they claim to be get there.
bool isFontFamily(const QString &family)
{
    // Letters and digits of any script, space, underscore, dot and hyphen, 1 to 50 characters, so
    // no quote or semicolon can reach the style. For example, "Arial Black" passes and
    // "x';color:red" fails.
    static const QRegularExpression pattern(QStringLiteral("^[\\p{L}\\p{N} _.-]{1,50}$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern.match(family).hasMatch();
}

bool isFontSize(const QString &size)
{
    // One to three digits with up to two decimals, for example "14" or "10.5". sizeDeclaration
    // adds the unit, so "14px" fails here.
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,3}(\\.[0-9]{1,2})?$"));
    return pattern.match(size).hasMatch();
}

bool isColor(const QString &color)
{
    // A three- or six-digit hex colour, or a bare word of up to 20 letters: "#f00", "#336699" and
    // "red" pass; "rgb(1,2,3)" fails.
    static const QRegularExpression pattern(QStringLiteral("^(#[0-9A-Fa-f]{3}|#[0-9A-Fa-f]{6}|[A-Za-z]{1,20})$"));
    return pattern.match(color).hasMatch();
}

QString familyDeclaration(const QString &family)
{
    // Callers check the family with isFontFamily first; it goes inside single quotes.
    return QStringLiteral("font-family:'") + family + QStringLiteral("';");
}

QString sizeDeclaration(const QString &size)
{
    // Sizes are always taken as pixels: "14" gives " font-size:14px;".
    return QStringLiteral(" font-size:") + size + QStringLiteral("px;");
}

QString colorDeclaration(const QString &color)
{
    return QStringLiteral(" color:") + color + QLatin1Char(';');
}

const QString kBoldDeclaration = QStringLiteral(" font-weight:600;");
const QString kItalicDeclaration = QStringLiteral(" font-style:italic;");
const QString kUnderlineDeclaration = QStringLiteral(" text-decoration: underline;");

// An element's opening with the style, or without one when it is empty.
QString styledOpening(const char *element, const QString &style)
{
    // For example, ("span", "") gives "<span>", and ("span", " color:red;") gives "<span style="
    // color:red;">".
    const QString name = QLatin1String(element);
    if (style.isEmpty())
        return QLatin1Char('<') + name + QLatin1Char('>');
    return QLatin1Char('<') + name + QStringLiteral(" style=\"") + style + QStringLiteral("\">");
}

// Copies only the font fields of a rich body, so getMsgFontStyle judges them by the same checks as
// a font-text body.
FontTextBodyData fontPartOf(const RichTextBodyData &rich)
{
    FontTextBodyData font;
    font.setFontFamily(rich.getFontFamily());
    font.setFontSize(rich.getFontSize());
    font.setColor(rich.getColor());
    font.setFontWeight(rich.getFontWeight());
    font.setFontStyle(rich.getFontStyle());
    font.setTextDecoration(rich.getTextDecoration());
    return font;
}

// The start of a picture tag whose attribute values come from peers; the
// caller closes it.
QString FavoriteChatDataMgr_imageTag(const QString &source, const QString &name)
{
    // Both values are escaped for a quoted attribute value before they are joined into the tag.
    return QStringLiteral("<img src=\"") + CFavoritePageText::attribute(source) + QStringLiteral("\" name=\"")
        + CFavoritePageText::attribute(name) + QLatin1Char('"');
}

QString FavoriteChatDataMgr_fileIdAttribute(const QString &fileId)
{
    return QStringLiteral(" fileid=\"") + CFavoritePageText::attribute(fileId) + QLatin1Char('"');
}

} // namespace

// Only a reference is kept, so the environment must outlive this object.
FavoriteChatDataMgr::FavoriteChatDataMgr(const CChatRecordEnvironment &environment, QObject *parent)
    : QObject(parent)
    , m_environment(environment)
{
}

void FavoriteChatDataMgr::handleChatMsg(MessageData &message) const
{
    using Renderer = void (FavoriteChatDataMgr::*)(MessageData &) const;
    // Built once, on the first call. Any body kind that is not listed falls through to
    // handleUnsupportedMsg.
    static const QHash<int, Renderer> renderers {
        { 1, &FavoriteChatDataMgr::handleTextMsg },        { 2, &FavoriteChatDataMgr::handleFontTextMsg },
        { 3, &FavoriteChatDataMgr::handlePicMsg },         { 4, &FavoriteChatDataMgr::handleRichTextMsg },
        { 12, &FavoriteChatDataMgr::handleLocationMsg },   { 13, &FavoriteChatDataMgr::handleVideoMsg },
        { 14, &FavoriteChatDataMgr::handleVoiceMsg },      { 21, &FavoriteChatDataMgr::handleShareFileMsg },
        { 22, &FavoriteChatDataMgr::handleOfflineFileMsg }, { 23, &FavoriteChatDataMgr::handleCloudFileMsg },
        { 25, &FavoriteChatDataMgr::handleFileReceiptMsg }, { 31, &FavoriteChatDataMgr::handleVcardMsg },
        { 32, &FavoriteChatDataMgr::handleServiceVcardMsg }, { 33, &FavoriteChatDataMgr::handleVoteMsg },
    };
    const Renderer render = renderers.value(message.getSubType(), &FavoriteChatDataMgr::handleUnsupportedMsg);
    (this->*render)(message);
    // Runs after the renderer because it turns the display text the renderer set into list text,
    // or replaces it for burn-after-reading.
    handleSenderInfo(message);
}

void FavoriteChatDataMgr::handleTextMsg(MessageData &message) const
{
    message.setShowKind(TextKind);
    // Only the user's own plain texts take the user's chat font; others' texts get no style.
    textToHtml(message, isOwn(message) ? getUserFontStyle() : QString());
    // chatRecordText receives the HTML that textToHtml has just written into content.
    message.setDisplayText(m_environment.chatRecordText(message.getContent()));
}

void FavoriteChatDataMgr::handleFontTextMsg(MessageData &message) const
{
    message.setShowKind(TextKind);
    FontTextBodyData font;
    // Until here content holds the JSON body; it is replaced by the plain text so that textToHtml
    // works on text.
    font.fromJson(message.getContent());
    message.setContent(font.getText());
    textToHtml(message, getMsgFontStyle(font));
    message.setDisplayText(m_environment.chatRecordText(message.getContent()));
}

void FavoriteChatDataMgr::handlePicMsg(MessageData &message) const
{
    message.setShowKind(TextKind);
    PictureBodyData picture;
    picture.fromJson(message.getContent());
    QStringList names;
    MessagePictureMap missing;
    // names and missing start empty here, so the picture map can hold at most this one picture.
    const PictureTags tags = pictureTags(message, picture, names, missing);
    message.setContent(tags.localTag);
    message.setRelativeContent(tags.relativeTag);
    // handleSenderInfo later brackets this word, because kind 3 is one of the bracketed kinds.
    message.setDisplayText(QObject::tr("pic"));
    message.setPictureIds(names.join(QLatin1Char(',')));
    if (!missing.isEmpty())
        message.setPictureMap(missing);
}

// Each "{@img}" of the text stands for the next picture. A body with fewer
// markers than pictures or the other way round still shows all of its text
// and all of its pictures, in their order.
void FavoriteChatDataMgr::handleRichTextMsg(MessageData &message) const
{
    message.setShowKind(TextKind);
    RichTextBodyData rich;
    rich.fromJson(message.getContent());
    const QString style = getMsgFontStyle(fontPartOf(rich));
    // The marker contains none of the characters that HTML escaping changes, and the mention
    // pattern excludes braces, so the marker survives preparedText and still splits the text.
    const QStringList parts =
        preparedText(message, rich.getText(), style).split(kPictureMarker, Qt::KeepEmptyParts);
    const QString spanOpening = styledOpening("span", style);
    const QList<PictureBodyData> pictures = rich.getPictures();

    QString relative;
    QString local;
    QStringList names;
    MessagePictureMap missing;
    // For example, "a{@img}b" with one picture gives the parts "a" and "b": step 0 emits span a
    // and then picture 0, and step 1 emits span b. Text without a marker and two pictures gives
    // the part "x": step 0 emits span x and picture 0, and step 1 emits picture 1 alone.
    for (int i = 0; i < qMax(parts.size(), pictures.size()); ++i) {
        // Empty parts, from a marker at either end or two markers in a row, make no empty span.
        if (i < parts.size() && !parts.at(i).isEmpty()) {
            const QString span = spanOpening + parts.at(i) + QStringLiteral("</span>");
            relative += span;
            local += span;
        }
        if (i < pictures.size()) {
            const PictureTags tags = pictureTags(message, pictures.at(i), names, missing);
            relative += tags.relativeTag;
            local += tags.localTag;
        }
    }
    // Done after the tags are joined, so the text's newlines become breaks in both forms alike.
    CommonHtmlText::newlinesToBreaks(relative);
    CommonHtmlText::newlinesToBreaks(local);

    message.setContent(local);
    message.setRelativeContent(relative);
    // Unlike handleTextMsg, the list text is built from the local form, which holds the picture
    // tags.
    message.setDisplayText(m_environment.chatRecordText(local));
    message.setPictureIds(names.join(QLatin1Char(',')));
    if (!missing.isEmpty())
        message.setPictureMap(missing);
}

void FavoriteChatDataMgr::handleLocationMsg(MessageData &message) const
{
    message.setShowKind(LocationKind);
    message.setDisplayText(QObject::tr("personlocation"));
    LocationBodyData location;
    location.fromJson(message.getContent());
    // Six decimals, so 31.2304 becomes "31.230400". The same strings go into the record and into
    // the link.
    const QString latitude = QString::number(location.getLatitude(), 'f', 6);
    const QString longitude = QString::number(location.getLongitude(), 'f', 6);
    // Percent-encoded so that "&", "=" or spaces in a nick or an address cannot split the query of
    // the map link.
    const QByteArray title = QUrl::toPercentEncoding(message.getNickName() + QObject::tr("locations"));
    const QByteArray address = QUrl::toPercentEncoding(location.getAddress());
    message.setAddress(location.getAddress());
    message.setLongitudeText(longitude);
    message.setLatitudeText(latitude);
    message.setMapLink(QStringLiteral("web://urllink//") + m_environment.mapMarkerPage()
                       + QStringLiteral("?location=") + latitude + QLatin1Char(',') + longitude
                       + QStringLiteral("&title=") + QString::fromLatin1(title) + QStringLiteral("&content=")
                       + QString::fromLatin1(address) + QStringLiteral("&output=html"));
}

void FavoriteChatDataMgr::handleVideoMsg(MessageData &message) const
{
    message.setShowKind(VideoKind);
    message.setDisplayText(QObject::tr("video"));
    VideoBodyData video;
    video.fromJson(message.getContent());
    // The video and its cover are both placed in the one video folder by pathInFolder.
    const QString folder = m_environment.videoFolder();
    message.setMediaId(video.getId());
    message.setMediaName(video.getName());
    message.setMediaSizeText(CommonSizeTexts::getFileSizeText(video.getSize()));
    message.setMediaDuration(QString::number(video.getDuration()));
    message.setMediaRotation(QString::number(video.getRotation()));
    message.setCoverId(video.getPictureId());
    message.setCoverName(video.getPictureName());
    message.setMediaLocalPath(CFavoriteFileName::pathInFolder(folder, video.getName()));
    message.setCoverLocalPath(CFavoriteFileName::pathInFolder(folder, video.getPictureName()));
}

void FavoriteChatDataMgr::handleVoiceMsg(MessageData &message) const
{
    message.setShowKind(VoiceKind);
    message.setDisplayText(QObject::tr("voiceAudio"));
    VoiceBodyData voice;
    voice.fromJson(message.getContent());
    message.setMediaId(voice.getId());
    message.setMediaName(voice.getName());
    // The voice body carries no size the reader takes.
    message.setMediaSizeText(CommonSizeTexts::getFileSizeText(0));
    message.setMediaDuration(QString::number(voice.getDuration()));
    message.setMediaLocalPath(CFavoriteFileName::pathInFolder(m_environment.voiceFolder(), voice.getName()));
}

void FavoriteChatDataMgr::handleShareFileMsg(MessageData &message) const
{
    // QT_TRANSLATE_NOOP only marks the word for extraction; fillFileMessage translates it at run
    // time with QObject::tr, in the same context.
    fillFileMessage(message, SharedFileKind, QT_TRANSLATE_NOOP("QObject", "shareFile"));
}

void FavoriteChatDataMgr::handleOfflineFileMsg(MessageData &message) const
{
    fillFileMessage(message, OfflineFileKind, QT_TRANSLATE_NOOP("QObject", "offlineFile"));
}

void FavoriteChatDataMgr::handleCloudFileMsg(MessageData &message) const
{
    fillFileMessage(message, CloudFileKind, QT_TRANSLATE_NOOP("QObject", "cloudFile"));
    // Must follow fillFileMessage, which is what stored the body's id in fileId.
    message.setCloudFileId(message.getFileId());
}

void FavoriteChatDataMgr::fillFileMessage(MessageData &message, int showKind, const char *listWord) const
{
    message.setShowKind(showKind);
    message.setDisplayText(QObject::tr(listWord));
    FileBodyData file;
    file.fromJson(message.getContent());
    message.setFileId(file.getId());
    message.setFileName(file.getName());
    // The raw byte count as text, not a formatted size; the receipt's notice is where a size gets
    // formatted.
    message.setFileSizeText(QString::number(file.getSize()));
    // Whatever notice text the record already holds becomes the file's extra text.
    message.setFileExtra(message.getNoticeText());
}

// Only the receiver of a file is told that the sender got it; the notice
// goes into the page as HTML and into the list as plain text.
void FavoriteChatDataMgr::handleFileReceiptMsg(MessageData &message) const
{
    message.setShowKind(FileReceiptKind);
    FileReceiptBodyData receipt;
    receipt.fromJson(message.getContent());
    message.setFileId(receipt.getFileId());
    message.setFileName(receipt.getName());
    message.setFileSizeText(QString::number(receipt.getSize()));
    message.setFileExtra(message.getNoticeText());
    // A receipt always starts in file state "0".
    message.setFileState(QStringLiteral("0"));

    QString notice;
    // For the user's own receipt the notice stays empty, so both the content and the list text are
    // empty. For another's receipt of "a.txt", the notice is the translated sentence, then
    // :"a.txt", then the formatted size in brackets.
    if (!isOwn(message)) {
        notice = QObject::tr("otherGetYourFileSuccess") + QStringLiteral(":\"") + receipt.getName() + QStringLiteral("\"(")
            + CommonSizeTexts::getFileSizeText(receipt.getSize()) + QLatin1Char(')');
    }
    message.setContent(CFavoritePageText::html(notice));
    message.setDisplayText(notice);
}

void FavoriteChatDataMgr::handleVcardMsg(MessageData &message) const
{
    message.setShowKind(ContactCardKind);
    message.setDisplayText(QObject::tr("cardcase"));
    ContactCardBodyData card;
    card.fromJson(message.getContent());
    // Only the value 1 means a built-in avatar; any other value looks in the head-image folder.
    const bool builtIn = card.getBuiltInAvatar() == 1;
    const QString folder = builtIn ? m_environment.systemAvatarFolder() : m_environment.headImageFolder();
    message.setCardHeadPath(CFavoriteFileName::pathInFolder(folder, card.getAvatar()));
    message.setCardBuiltInHead(builtIn);
    message.setCardName(card.getName());
    message.setCardEmployeeCode(card.getEmployeeCode());
    message.setCardUserId(card.getUserId());
}

void FavoriteChatDataMgr::handleServiceVcardMsg(MessageData &message) const
{
    message.setShowKind(ServiceCardKind);
    message.setDisplayText(QObject::tr("serviceVcard"));
    ServiceCardBodyData card;
    card.fromJson(message.getContent());
    message.setCardUserId(card.getServiceCode());
    message.setCardName(card.getTitle());
    // The service card's photo stays a server id; it is fetched by id.
    message.setCardHeadPath(card.getFileId());
}

void FavoriteChatDataMgr::handleVoteMsg(MessageData &message) const
{
    message.setShowKind(VoteKind);
    message.setDisplayText(QObject::tr("vote"));
    VoteMessageData vote;
    vote.fromJson(message.getContent());
    message.setVoteCard(vote);
}

void FavoriteChatDataMgr::handleUnsupportedMsg(MessageData &message) const
{
    // No body is parsed; content stays as it came.
    message.setShowKind(UnsupportedKind);
    message.setDisplayText(QObject::tr("unsupportedMessage"));
}

void FavoriteChatDataMgr::handleJsonTextMsg(MessageData &message) const
{
    message.setShowKind(TextKind);
    // A leading brace is taken as a font-text JSON body. Any other content is left raw in content,
    // and only relativeContent gets its escaped form, without paragraphs or links.
    if (message.getContent().startsWith(QLatin1Char('{'))) {
        FontTextBodyData font;
        font.fromJson(message.getContent());
        message.setContent(font.getText());
        textToHtml(message, getMsgFontStyle(font));
    } else {
        message.setRelativeContent(CFavoritePageText::html(message.getContent()));
    }
    message.setDisplayText(m_environment.chatRecordText(message.getContent()));
}

void FavoriteChatDataMgr::handleRecallMsg(MessageData &message) const
{
    message.setShowKind(RecallKind);
    // The user's own recall notice is made only of translated words, so it goes into content
    // unescaped.
    if (isOwn(message)) {
        const QString notice = QObject::tr("youNormal") + QObject::tr("recallOneMsg");
        message.setContent(notice);
        message.setDisplayText(notice);
        return;
    }
    // The nick is peer text: it is escaped for the HTML but stays plain in the list text.
    const QString nick = QLatin1Char('"') + message.getNickName() + QLatin1Char('"');
    message.setContent(CFavoritePageText::html(nick) + QObject::tr("recallOneMsg"));
    message.setDisplayText(nick + QObject::tr("recallOneMsg"));
}

QString FavoriteChatDataMgr::getFileNoticeText(const MessageData &message, const QString &thing) const
{
    // Only thing is escaped; the grey span and the sentence, which differs for own and others'
    // messages, are fixed markup.
    const QString sentence = isOwn(message) ? QStringLiteral("您发送了一个") : QStringLiteral("给您发送了一个");
    return kNoticeSpan + sentence + CFavoritePageText::html(thing) + QStringLiteral("！</span>");
}

void FavoriteChatDataMgr::textToHtml(MessageData &message, const QString &style) const
{
    const QString opening = styledOpening("span", style);
    // Split on plain newlines after escaping; each line becomes one paragraph. For example,
    // "hi\n\nyo" gives three paragraphs, the middle one the empty paragraph, each followed by a
    // newline.
    const QStringList lines =
        preparedText(message, message.getContent(), style).split(QLatin1Char('\n'), Qt::KeepEmptyParts);
    QString html;
    for (const QString &line : lines) {
        html += line.isEmpty() ? kEmptyParagraph : QStringLiteral("<p>") + opening + line + QStringLiteral("</span></p>");
        html += QLatin1Char('\n');
    }
    message.setContent(html);
    // Plain text holds no pictures, so the relative and the local form are the same.
    message.setRelativeContent(html);
}

QString FavoriteChatDataMgr::getUserFontStyle() const
{
    const CUserSetting::ChatFontData font = m_environment.chatFont();
    const int size = int(font.size);
    const QString color = font.color.name();
    QString style;
    // Only settings that differ from the defaults (the fixed family, 14 pixels, black, no bold,
    // italic or underline) add declarations. A default font therefore gives an empty style, and
    // textToHtml writes bare spans.
    if (font.family != kDefaultFamily && isFontFamily(font.family))
        style += familyDeclaration(font.family);
    if (size != 14)
        style += sizeDeclaration(QString::number(size));
    if (color != QLatin1String("#000000"))
        style += colorDeclaration(color);
    if (font.bold)
        style += kBoldDeclaration;
    if (font.italic)
        style += kItalicDeclaration;
    if (font.underline)
        style += kUnderlineDeclaration;
    return style;
}

// Any text in the weight, style or decoration key switches it on, "0" too:
// the chat plug-ins write the key only when the font has it.
QString FavoriteChatDataMgr::getMsgFontStyle(const FontTextBodyData &font) const
{
    QString style;
    if (isFontFamily(font.getFontFamily()))
        style += QLatin1Char(' ') + familyDeclaration(font.getFontFamily());
    if (isFontSize(font.getFontSize()))
        style += sizeDeclaration(font.getFontSize());
    if (isColor(font.getColor()))
        style += colorDeclaration(font.getColor());
    if (!font.getFontWeight().isEmpty())
        style += kBoldDeclaration;
    if (!font.getFontStyle().isEmpty())
        style += kItalicDeclaration;
    if (!font.getTextDecoration().isEmpty())
        style += kUnderlineDeclaration;
    return style;
}

QString FavoriteChatDataMgr::getRelativeImgTag(const QString &path, const QString &name, const QString &fileId) const
{
    // The relative tag always carries the file id and both handlers, whether or not the file is on
    // disk.
    return FavoriteChatDataMgr_imageTag(path, name) + FavoriteChatDataMgr_fileIdAttribute(fileId) + kRelativeTagEnd;
}

QString FavoriteChatDataMgr::getLocalImgTag(const QString &path, const QString &name, const QString &fileId) const
{
    // An empty path (a name that could not be placed) or a missing file shows the loading picture.
    // Only the name is kept, with no file id and no handlers.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return FavoriteChatDataMgr_imageTag(CommonUserFolders::toFileUrl(m_environment.loadingPicture()), name)
            + QStringLiteral("/>");
    return FavoriteChatDataMgr_imageTag(CommonUserFolders::toFileUrl(path), name)
        + FavoriteChatDataMgr_fileIdAttribute(fileId) + kLocalTagEnd;
}

QString FavoriteChatDataMgr::getListText(const MessageData &message, const QString &text) const
{
    QString listText = text;
    // For example, kind 13 with the word "video" becomes "[video]"; a type-3 message from someone
    // else becomes the nick, a full-width colon, then "[video]".
    if (kBracketedSubTypes.contains(message.getSubType()))
        listText = QLatin1Char('[') + listText + QLatin1Char(']');
    if (message.getMsgType() == 3 && !isOwn(message))
        listText = message.getNickName() + QStringLiteral("：") + listText;
    return listText;
}

// The text is HTML already escaped, so peer text holds no "<", ">" or quote
// of either kind; those come only from the links made of its addresses. A
// token never reaches across such a link, nor across lines or picture
// markers, which cut the text later, so its link stays whole and its id and
// name hold no markup.
bool FavoriteChatDataMgr::handleMetion(QString &html) const
{
    // Inverted greediness makes each quantifier lazy, so two tokens on one line are matched apart.
    // For example, "{{@u1|Ann}}" captures the id "u1" and the name "Ann".
    static const QRegularExpression token(QStringLiteral("\\{\\{@([^<>{}\\n]*)\\|([^<>{}\\n]*)\\}\\}"),
                                          QRegularExpression::InvertedGreedinessOption);
    // Both values are escaped, because they are compared with or placed into text that is already
    // escaped.
    const QString color = CFavoritePageText::html(m_environment.selectedTextColor());
    const QString myId = CFavoritePageText::html(m_environment.myJid());
    bool mentionsMe = false;
    QString result;
    int done = 0;
    for (QRegularExpressionMatchIterator it = token.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString id = match.captured(1);
        QString replacement = QLatin1Char('@') + match.captured(2);
        // An empty id leaves "@" and the name as plain text, with no link.
        if (!id.isEmpty()) {
            QString shown = match.captured(2);
            // A mention of everyone or of the user shows the fixed name or the user's own name
            // instead of the token's name, and marks the message as mentioning the user.
            if (id == kAllMembersId || id == myId) {
                shown = id == kAllMembersId ? kAllMembersName : CFavoritePageText::html(m_environment.myShowName());
                mentionsMe = true;
            }
            LOG_INFO << "handleMetion:" << shown;
            replacement = QStringLiteral("<a href='metion://urllink//") + id + QStringLiteral("' class='UNITECLASS' color='")
                + color + QStringLiteral("'>@") + shown + QStringLiteral(" </a>");
        }
        // Appends the text between the previous match and this one, then the replacement; done
        // holds the end of the last match.
        result += html.midRef(done, match.capturedStart() - done) + replacement;
        done = match.capturedEnd();
    }
    // Appends the rest after the last match; with no match, result is empty and html comes back
    // unchanged.
    html = result + html.midRef(done);
    return mentionsMe;
}

void FavoriteChatDataMgr::handleSenderInfo(MessageData &message) const
{
    if (isOwn(message)) {
        message.setTitleColor(kOwnTitleColor);
        message.setSenderName(m_environment.myShowName());
    } else {
        // Others' type-3 messages keep the title colour they already had.
        if (message.getMsgType() != 3)
            message.setTitleColor(kOtherTitleColor);
        message.setSenderName(QString());
    }
    // Burn-after-reading messages never show their text in the list; getListText is skipped for
    // them.
    if (message.isBurnAfterRead())
        message.setDisplayText(kBurnListText);
    else
        message.setDisplayText(getListText(message, message.getDisplayText()));
}

bool FavoriteChatDataMgr::isOwn(const MessageData &message) const
{
    // A message counts as the user's own only by its sender jid equalling the user's jid.
    return message.getFromJid() == m_environment.myJid();
}

QString FavoriteChatDataMgr::preparedText(MessageData &message, const QString &text, const QString &style) const
{
    // Escaping comes first, so the later steps add the only markup. The style goes into each
    // link's attribute, so links match the text around them.
    QString html = CFavoritePageText::html(text);
    CommonHtmlText::replaceDoubleSpaces(html);
    CommonHtmlText::linkifyUrls(html, QStringLiteral("style=\"") + style + QLatin1Char('"'));
    // Mentions are resolved only for type 3. A mention of the user sets the flag here; nothing
    // here clears it.
    if (message.getMsgType() == 3 && handleMetion(html))
        message.setHasMention(true);
    return html;
}

FavoriteChatDataMgr::PictureTags FavoriteChatDataMgr::pictureTags(const MessageData &message,
                                                                  const PictureBodyData &picture,
                                                                  QStringList &names,
                                                                  MessagePictureMap &missing) const
{
    // The picture id becomes a base name, and burn-after-reading pictures get the prefix once:
    // "abc.jpg" becomes "burn_abc.jpg", but "burn_abc.jpg" stays as it is.
    QString name = CFavoriteFileName::safeBaseName(picture.getId());
    if (message.isBurnAfterRead() && !name.isEmpty() && !name.startsWith(kBurnPrefix))
        name = kBurnPrefix + name;
    // A name that would lead out of the folder is shown loading and never
    // listed for download.
    const QString localPath = CFavoriteFileName::pathInFolder(m_environment.pictureFolder(), name);
    // The name is listed even when it is empty or could not be placed, which keeps names in step
    // with the pictures.
    names.append(name);
    // A server file id already in missing is not added twice, so the first name stays.
    if (!localPath.isEmpty() && !QFileInfo::exists(localPath) && !missing.contains(picture.getFileId()))
        missing.insert(picture.getFileId(), name);
    // The relative tag joins the name to the relative folder as given; only the local path is
    // checked on disk.
    return { getRelativeImgTag(m_environment.relativePictureFolder() + name, name, picture.getFileId()),
             getLocalImgTag(localPath, name, picture.getFileId()) };
}
