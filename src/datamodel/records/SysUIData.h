#pragma once

#include <QString>

// One skin: the colours, images and style-sheet fragments every window paints
// itself with. A plain value record; widgets keep their own copies and refresh
// them when the skin changes.
class SysUIData
{
public:
    // Every member of the other skin, both flags included.
    void copyFrom(const SysUIData &other);

    // No skin has been set up yet.
    bool isEmptyTheme() const;

    // The display name; the built-in skins answer the translation of their id,
    // so a change of language reaches the name as well.
    QString getPackName() const;
    QString getThemeColor() const;
    QString getWaterMarkColor() const;
    QString getScreenBgColor() const;
    QString getScreenBgPattern() const;
    QString getScreenBgImage() const;

    // The bubble image's file name carries its slice widths as its last four
    // "_"-separated parts ("..._left_22_3_3_9.png"); the setters derive the
    // border-image value and the border widths from it.
    void borderImageStyle(const QString &imagePath);
    void borderImageStyle2(const QString &imagePath);

    bool reservedFlag = false;
    bool isPackTheme = false;

    QString packId;
    QString packName;
    QString themeColor;
    QString transGradientStart;
    QString transGradientEnd;
    QString chatWidgetBgColor;
    QString normalWidgetLeftColor;
    QString normalWidgetRightColor;
    QString listHoverColor;
    QString listSelectColor;
    QString waterMarkColor;
    QString mainWidgetIconColor;
    QString mainWidgetIconPressColor;
    QString chatTitleColor;
    QString nailMsgBgColor;
    QString buttonColor;
    QString previewBG;
    QString nailMsgButton;
    QString leftBubbleImageStyle;
    QString leftBubbleBorderWidths;
    QString rightBubbleImageStyle;
    QString rightBubbleBorderWidths;
    QString themeName;
    QString messageIcon;
    QString messageHoverIcon;
    QString contactIcon;
    QString contactHoverIcon;
    QString appManageIcon;
    QString appManageHoverIcon;
    QString dynamicIcon;
    QString dynamicHoverIcon;
    QString workBenchIcon;
    QString workBenchHoverIcon;
    QString btnBorderColor;
    QString btnBgColor;
    QString themeAccentColor;
    QString btnDisabledBgColor;
    QString btnTextColor;
    QString btnHoverTextColor;
    QString btnDisabledTextColor;
    QString secondBtnBgColor;
    QString secondBtnHoverBgColor;
    QString secondBtnDisabledBgColor;
    QString secondBtnTextColor;
    QString iconColor;
    QString iconSelectedColor;
    QString iconBtnColor;
    QString iconBtnLabelColor;
    QString iconBtnUncheckedColor;
    QString iconBtnDisabledColor;
    QString editBgColor;
    QString editBorderColor;
    QString editHoverBorderColor;
    QString editBtnColor;
    QString checkBoxStyle;
    QString checkBoxHoverStyle;
    QString checkBoxCheckedStyle;
    QString checkBoxCheckedHoverStyle;
    QString checkBoxDisabledStyle;
    QString radioButtonStyle;
    QString radioButtonHoverStyle;
    QString radioButtonCheckedStyle;
    QString radioButtonCheckedHoverStyle;
    QString radioButtonDisabledStyle;
    // Filled only by skin sources that paint a screen background: a colour,
    // an image tiled across the top band and an image at the top-left.
    QString screenBgColor;
    QString screenBgPattern;
    QString screenBgImage;
};
