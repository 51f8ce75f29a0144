#pragma once

#include "RecordMember.h"

#include <QColor>
#include <QMetaType>
#include <QString>

// One skin: the colours, images and style-sheet fragments every window paints
// itself with. A plain value record; widgets keep their own copies and refresh
// them when the skin changes. The plug-ins read the record by address with
// this same declaration, so the members keep their order and types.
class SysUIData
{
public:
    RECORD_MEMBER(bool, reservedFlag, ReservedFlag, false)
    // False for the built-in themes, true for a theme of a skin pack.
    RECORD_MEMBER(bool, isPackTheme, IsPackTheme, false)

    // "ThemeGreen", "ThemeBlue", "ThemeGrey" or the pack's id; empty until a
    // skin is set up.
    RECORD_MEMBER(QString, packId, PackId)
    RECORD_MEMBER_SETTER(QString, packName, PackName)
    RECORD_MEMBER(QString, packRemark, PackRemark)
    RECORD_MEMBER(QString, themeColor, ThemeColor)
    RECORD_MEMBER(QString, spareColor, SpareColor)
    RECORD_MEMBER(QString, transGradientStart, TransGradientStart)
    RECORD_MEMBER(QString, transGradientEnd, TransGradientEnd)
    RECORD_MEMBER(QString, chatWidgetBgColor, ChatWidgetBgColor)
    RECORD_MEMBER(QString, normalWidgetLeftColor, NormalWidgetLeftColor)
    RECORD_MEMBER(QString, normalWidgetRightColor, NormalWidgetRightColor)
    RECORD_MEMBER(QString, listHoverColor, ListHoverColor)
    RECORD_MEMBER(QString, listSelectColor, ListSelectColor)
    RECORD_MEMBER(QString, waterMarkColor, WaterMarkColor)
    // "r,g,b,a" for an rgba() value.
    RECORD_MEMBER(QString, chatMaskColor, ChatMaskColor)
    RECORD_MEMBER(QString, mainWidgetIconColor, MainWidgetIconColor)
    RECORD_MEMBER(QString, mainWidgetIconPressColor, MainWidgetIconPressColor)
    RECORD_MEMBER(QString, chatTitleColor, ChatTitleColor)
    RECORD_MEMBER(QString, nailMsgBgColor, NailMsgBgColor)
    RECORD_MEMBER(QString, buttonColor, ButtonColor)
    // Ready-made style-sheet texts of the main window's background widgets.
    RECORD_MEMBER(QString, bgWidgetStyle, BgWidgetStyle)
    RECORD_MEMBER(QString, transWidgetStyle, TransWidgetStyle)
    RECORD_MEMBER(QString, chatWidgetBg, ChatWidgetBg)
    RECORD_MEMBER(QString, chatWidgetBgPattern, ChatWidgetBgPattern)
    RECORD_MEMBER(QString, previewBG, PreviewBG)
    RECORD_MEMBER(QString, nailMsgButton, NailMsgButton)
    // The chat bubbles' border-image values, "22px 3px 3px 9px" widths and
    // paddings; see borderImageStyle and boxStyleString.
    RECORD_MEMBER(QString, leftBubbleImageStyle, LeftBubbleImageStyle)
    RECORD_MEMBER(QString, leftBubbleBorderWidths, LeftBubbleBorderWidths)
    RECORD_MEMBER(QString, leftBubblePadding, LeftBubblePadding)
    RECORD_MEMBER(QString, rightBubbleImageStyle, RightBubbleImageStyle)
    RECORD_MEMBER(QString, rightBubbleBorderWidths, RightBubbleBorderWidths)
    RECORD_MEMBER(QString, rightBubblePadding, RightBubblePadding)
    // The theme's image folder under Resources/NewThemes.
    RECORD_MEMBER(QString, themeName, ThemeName)
    RECORD_MEMBER(QString, messageIcon, MessageIcon)
    RECORD_MEMBER(QString, messageHoverIcon, MessageHoverIcon)
    RECORD_MEMBER(QString, contactIcon, ContactIcon)
    RECORD_MEMBER(QString, contactHoverIcon, ContactHoverIcon)
    RECORD_MEMBER(QString, appManageIcon, AppManageIcon)
    RECORD_MEMBER(QString, appManageHoverIcon, AppManageHoverIcon)
    RECORD_MEMBER(QString, dynamicIcon, DynamicIcon)
    RECORD_MEMBER(QString, dynamicHoverIcon, DynamicHoverIcon)
    RECORD_MEMBER(QString, workBenchIcon, WorkBenchIcon)
    RECORD_MEMBER(QString, workBenchHoverIcon, WorkBenchHoverIcon)
    RECORD_MEMBER(QString, btnBorderColor, BtnBorderColor)
    RECORD_MEMBER(QString, btnBgColor, BtnBgColor)
    RECORD_MEMBER(QString, themeAccentColor, ThemeAccentColor)
    RECORD_MEMBER(QString, btnDisabledBgColor, BtnDisabledBgColor)
    RECORD_MEMBER(QString, btnTextColor, BtnTextColor)
    RECORD_MEMBER(QString, btnHoverTextColor, BtnHoverTextColor)
    RECORD_MEMBER(QString, btnDisabledTextColor, BtnDisabledTextColor)
    RECORD_MEMBER(QString, secondBtnBgColor, SecondBtnBgColor)
    RECORD_MEMBER(QString, secondBtnHoverBgColor, SecondBtnHoverBgColor)
    RECORD_MEMBER(QString, secondBtnDisabledBgColor, SecondBtnDisabledBgColor)
    RECORD_MEMBER(QString, secondBtnTextColor, SecondBtnTextColor)
    RECORD_MEMBER(QString, iconColor, IconColor)
    RECORD_MEMBER(QString, iconSelectedColor, IconSelectedColor)
    RECORD_MEMBER(QString, iconBtnColor, IconBtnColor)
    RECORD_MEMBER(QString, iconBtnLabelColor, IconBtnLabelColor)
    RECORD_MEMBER(QString, iconBtnUncheckedColor, IconBtnUncheckedColor)
    RECORD_MEMBER(QString, iconBtnDisabledColor, IconBtnDisabledColor)
    RECORD_MEMBER(QString, editBgColor, EditBgColor)
    RECORD_MEMBER(QString, editBorderColor, EditBorderColor)
    RECORD_MEMBER(QString, editHoverBorderColor, EditHoverBorderColor)
    RECORD_MEMBER(QString, editBtnColor, EditBtnColor)
    RECORD_MEMBER(QString, spareText, SpareText)
    RECORD_MEMBER(QString, checkBoxStyle, CheckBoxStyle)
    RECORD_MEMBER(QString, checkBoxHoverStyle, CheckBoxHoverStyle)
    RECORD_MEMBER(QString, checkBoxCheckedStyle, CheckBoxCheckedStyle)
    RECORD_MEMBER(QString, checkBoxCheckedHoverStyle, CheckBoxCheckedHoverStyle)
    RECORD_MEMBER(QString, checkBoxDisabledStyle, CheckBoxDisabledStyle)
    RECORD_MEMBER(QString, radioButtonStyle, RadioButtonStyle)
    RECORD_MEMBER(QString, radioButtonHoverStyle, RadioButtonHoverStyle)
    RECORD_MEMBER(QString, radioButtonCheckedStyle, RadioButtonCheckedStyle)
    RECORD_MEMBER(QString, radioButtonCheckedHoverStyle, RadioButtonCheckedHoverStyle)
    RECORD_MEMBER(QString, radioButtonDisabledStyle, RadioButtonDisabledStyle)
    // Filled only by skin sources that paint a screen background: a colour,
    // an image tiled across the top band and an image at the top-left.
    RECORD_MEMBER(QString, screenBgColor, ScreenBgColor)
    RECORD_MEMBER(QString, screenBgPattern, ScreenBgPattern)
    RECORD_MEMBER(QString, screenBgImage, ScreenBgImage)

public:
    // Every member of the other skin, both flags included.
    void assign(const SysUIData &other) { *this = other; }
    // No skin has been set up yet.
    bool isPackIdEmpty() const { return packId.isEmpty(); }

    // The display name; the built-in skins answer the translation of their id,
    // so a change of language reaches the name as well.
    QString getPackName() const;

    // The bubble image's file name carries its slice widths as its last four
    // "_"-separated parts ("..._left_22_3_3_9.png"); these derive the
    // border-image value and the border widths of the received (left) and
    // sent (right) bubble. Missing parts read as 0.
    void borderImageStyle(const QString &imagePath);
    void borderImageStyle2(const QString &imagePath);
    // The bubble's padding: the margin ("30px 10px 10px 15px") less its
    // border widths, so the matching borderImageStyle call comes first.
    void boxStyleString(const QString &margin);
    void boxStyleString2(const QString &margin);

    // "#33af56" or "33af56" gives "51,175,86"; a pair that is no hexadecimal
    // number counts as 0.
    static QString hexColorToRgbString(const QString &color);
    // "rrggbbaa" without "#"; the empty text is opaque black.
    static QColor colorFromHex(const QString &hex);

    // The names other modules know the same members by.
    void copyFrom(const SysUIData &other) { assign(other); }
    bool isEmptyTheme() const { return isPackIdEmpty(); }
    bool getFirstFlag() const { return reservedFlag; }
    // The skin's main colour is its theme colour.
    QString getMainColor() const { return themeColor; }
    bool isPersonality() const { return isPackTheme; }
    void setPersonality(bool packTheme) { isPackTheme = packTheme; }
    QString getPackID() const { return packId; }
    void setPackID(const QString &id) { packId = id; }
    QString getAltThemeColor() const { return spareColor; }
    void setAltThemeColor(const QString &color) { spareColor = color; }
    QString getAccentColor() const { return themeAccentColor; }
    void setAccentColor(const QString &color) { themeAccentColor = color; }
    // Text of checked tabs and links in the theme's colour, of unchecked
    // ones in the plain grey: the icon tints' two colours.
    QString getCheckedTextColor() const { return iconSelectedColor; }
    void setCheckedTextColor(const QString &color) { iconSelectedColor = color; }
    QString getUncheckedTextColor() const { return iconColor; }
    void setUncheckedTextColor(const QString &color) { iconColor = color; }
    // The styled buttons' names: the theme colour of a hovered or checked
    // text button, and the glyph colour under the pointer or when checked.
    QString getSkinThemeColor() const { return themeAccentColor; }
    QString getIconHoverColor() const { return iconSelectedColor; }
    void setChatWidgetBGColor(const QString &color) { chatWidgetBgColor = color; }
    void setChatWidgetBG(const QString &path) { chatWidgetBg = path; }
    void setChatWidgetBGPattern(const QString &path) { chatWidgetBgPattern = path; }
    void setNailMsgBGColor(const QString &color) { nailMsgBgColor = color; }
    void setAppNewIcon(const QString &path) { workBenchIcon = path; }
    void setAppNewHoverIcon(const QString &path) { workBenchHoverIcon = path; }
    void setCheckBoxUncheckedHoverStyle(const QString &style) { checkBoxHoverStyle = style; }
    void setRadioButtonUncheckedHoverStyle(const QString &style) { radioButtonHoverStyle = style; }
    QString getRadioStyle() const { return radioButtonStyle; }
    QString getRadioHoverStyle() const { return radioButtonHoverStyle; }
    QString getRadioCheckedStyle() const { return radioButtonCheckedStyle; }
    QString getRadioCheckedHoverStyle() const { return radioButtonCheckedHoverStyle; }
    QString getRadioDisabledStyle() const { return radioButtonDisabledStyle; }
};

Q_DECLARE_METATYPE(SysUIData)
