/*
 * Builds the three built-in themes. Green is the program's default with its preview corrected;
 * blue and grey start as copies of that green, take a new id and name, recolour their accents and
 * point their pictures at their own folder. all builds green once and hands it to the other two.
 * Every picture path comes from themeFile, a relative path under Resources/NewThemes keyed by the
 * pack id.
 */
#include "CBuiltInThemes.h"

#include "CBubbleStyle.h"
#include "CommonFun.h"

#include <QCoreApplication>

namespace {

const char CBuiltInThemes_blueId[] = "ThemeBlue";
const char CBuiltInThemes_greyId[] = "ThemeGrey";
const QString CBuiltInThemes_blueColor = QStringLiteral("#2b83fd");
const QString CBuiltInThemes_greenColor = QStringLiteral("#33af56");
const QString CBuiltInThemes_greyBand = QStringLiteral("#3c3d40");

// The name ends in four slice widths, which CBubbleStyle::layImage requires; without them, blue
// would keep green's right bubble.
const char CBuiltInThemes_blueRightBubble[] = "images/Bubbles/bg_chat_bubble_default_right_blue_22_9_3_3.png";

// The theme's own pictures: what its id names beside the program, so a copy
// of green points at the copy's folder, not at green's.
void CBuiltInThemes_useOwnPictures(SysUIData &theme)
{
    // Reads the pack id, so this must run after the copy has its new id. themeFile("ThemeBlue",
    // "icon_message.png") gives "Resources/NewThemes/ThemeBlue/icon_message.png".
    const QString id = theme.getPackID();
    theme.setPreviewBG(CBuiltInThemes::themeFile(id, QStringLiteral("bg_preview.png")));
    theme.setNailMsgButton(CBuiltInThemes::themeFile(id, QStringLiteral("nail_on.png")));
    theme.setMessageIcon(CBuiltInThemes::themeFile(id, QStringLiteral("icon_message.png")));
    theme.setMessageHoverIcon(CBuiltInThemes::themeFile(id, QStringLiteral("icon_message_hover.png")));
    theme.setContactIcon(CBuiltInThemes::themeFile(id, QStringLiteral("icon_contact.png")));
    theme.setContactHoverIcon(CBuiltInThemes::themeFile(id, QStringLiteral("icon_contact_hover.png")));
    theme.setAppManageIcon(CBuiltInThemes::themeFile(id, QStringLiteral("icon_appmanage.png")));
    theme.setAppManageHoverIcon(CBuiltInThemes::themeFile(id, QStringLiteral("icon_appmanage_hover.png")));
    theme.setDynamicIcon(CBuiltInThemes::themeFile(id, QStringLiteral("icon_dynamic.png")));
    theme.setDynamicHoverIcon(CBuiltInThemes::themeFile(id, QStringLiteral("icon_dynamic_hover.png")));
    theme.setAppNewIcon(CBuiltInThemes::themeFile(id, QStringLiteral("icon_appNew.png")));
    theme.setAppNewHoverIcon(CBuiltInThemes::themeFile(id, QStringLiteral("icon_appNew_hover.png")));
}

// A copy of green under another id, its display name from the translations.
SysUIData CBuiltInThemes_copyAs(const SysUIData &green, const char *id)
{
    // Everything of green carries over, pictures and bubbles included, until the caller replaces
    // it.
    SysUIData theme = green;
    theme.setPackID(QLatin1String(id));
    // The id is the source text in the "QObject" context; with no translation for it, the id
    // itself is shown.
    theme.setPackName(QCoreApplication::translate("QObject", id));
    theme.setThemeName(QLatin1String(id));
    return theme;
}

// The colour of everything that carries the theme: buttons, links, checked
// tabs and glyphs, the hovered edit's border.
void CBuiltInThemes_useAccent(SysUIData &theme, const QString &color)
{
    theme.setThemeColor(color);
    theme.setButtonColor(color);
    theme.setAccentColor(color);
    theme.setSecondBtnBgColor(color);
    theme.setSecondBtnHoverBgColor(color);
    theme.setEditHoverBorderColor(color);
    theme.setCheckedTextColor(color);
}

} // namespace

SysUIData CBuiltInThemes::green()
{
    // The start-up default is green already; only its preview is the old
    // one, which the picker must not show.
    SysUIData theme = CommonFun::getDefaultSysUIData();
    theme.setPreviewBG(themeFile(theme.getPackID(), QStringLiteral("bg_preview.png")));
    return theme;
}

SysUIData CBuiltInThemes::blue(const SysUIData &green)
{
    SysUIData theme = CBuiltInThemes_copyAs(green, CBuiltInThemes_blueId);
    CBuiltInThemes_useAccent(theme, CBuiltInThemes_blueColor);
    theme.setAltThemeColor(CBuiltInThemes_blueColor);
    theme.setTransGradientStart(CBuiltInThemes_blueColor);
    theme.setTransGradientEnd(CBuiltInThemes_blueColor);
    theme.setNailMsgBGColor(QStringLiteral("#d8ebfb"));
    // Only the sent bubble turns blue; the received bubble stays green's.
    CBubbleStyle::layImage(theme, CBubbleStyle::Right, QLatin1String(CBuiltInThemes_blueRightBubble));
    // The ticked check boxes and radio buttons in blue.
    theme.setCheckBoxCheckedStyle(QStringLiteral(
        "QCheckBox::indicator:checked {border-image: url(Resources/images/icon/btn_checkbox_pressed_02.png);}"));
    theme.setCheckBoxCheckedHoverStyle(QStringLiteral("QCheckBox::indicator:checked:hover {border-image: "
                                                      "url(Resources/images/icon/btn_checkbox_pressed_hover_02.png);}"));
    theme.setRadioButtonCheckedStyle(QStringLiteral(
        "QRadioButton::indicator:checked{border-image: url(Resources/images/icon/btn_radio_pressed_02.png);}"));
    theme.setRadioButtonCheckedHoverStyle(QStringLiteral(
        "QRadioButton::indicator:checked:hover{border-image: url(Resources/images/icon/btn_radio_pressed_hover_02.png);}"));
    // Runs last, after the id is set, so the pictures come from blue's folder rather than green's.
    CBuiltInThemes_useOwnPictures(theme);
    return theme;
}

SysUIData CBuiltInThemes::grey(const SysUIData &green)
{
    // Grey changes no bubble and no check box style, so those stay green's.
    SysUIData theme = CBuiltInThemes_copyAs(green, CBuiltInThemes_greyId);
    // Green's colours on a dark grey band.
    CBuiltInThemes_useAccent(theme, CBuiltInThemes_greenColor);
    theme.setAltThemeColor(CBuiltInThemes_greenColor);
    // Both gradient ends are one colour, which gives a flat band.
    theme.setTransGradientStart(CBuiltInThemes_greyBand);
    theme.setTransGradientEnd(CBuiltInThemes_greyBand);
    CBuiltInThemes_useOwnPictures(theme);
    return theme;
}

QList<SysUIData> CBuiltInThemes::all()
{
    // Green is built once and passed to both copies, so all three start from one reading of the
    // default.
    const SysUIData first = green();
    return {first, blue(first), grey(first)};
}

QString CBuiltInThemes::themeFile(const QString &packId, const QString &file)
{
    return QStringLiteral("Resources/NewThemes/%1/%2").arg(packId, file);
}
