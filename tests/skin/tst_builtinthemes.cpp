/*
 * Checks the three colour themes that CBuiltInThemes::all returns: their order and ids, a table of
 * fields with their value in each theme, and that fields blue and grey do not set match green.
 * Field wraps a SysUIData getter, so one data-driven case can read the same field from every theme
 * in turn and compare all three values at once. theme picks one theme out of the list by its pack
 * id.
 */
#include "CBuiltInThemes.h"
#include "CTestRunner.h"
#include "SysUIData.h"

#include <QtTest>

#include <functional>

namespace {

using Field = std::function<QString(const SysUIData &)>;

// The same value in all three themes.
QStringList thrice(const char *value)
{
    // Three equal copies, for the green, blue, grey order that the rows use.
    return QStringList(QVector<QString>(3, QString::fromUtf8(value)).toList());
}

} // namespace

// Lets a Field travel in a QTest data column; addColumn<Field> needs this declaration.
Q_DECLARE_METATYPE(Field)

// The three colour themes the client ships: green complete, blue and grey
// copies of it that differ in a few fields only.
class TstBuiltInThemes : public QObject
{
    Q_OBJECT

private slots:
    void orderAndKind();
    void fields_data();
    void fields();
    void everythingElseIsGreens();

private:
    static SysUIData theme(const QString &id);
};

// Linear search by pack id. An unknown id gives a default-constructed theme, and its getters then
// stand in the comparisons.
SysUIData TstBuiltInThemes::theme(const QString &id)
{
    for (const SysUIData &theme : CBuiltInThemes::all()) {
        if (theme.getPackID() == id)
            return theme;
    }
    return {};
}

void TstBuiltInThemes::orderAndKind()
{
    const QList<SysUIData> themes = CBuiltInThemes::all();
    // Exactly three, in the order green, blue, grey; the rows in fields_data rely on this order.
    QCOMPARE(themes.size(), 3);
    const QStringList ids{"ThemeGreen", "ThemeBlue", "ThemeGrey"};
    for (int i = 0; i < ids.size(); ++i) {
        // Pack id and theme name are both the bare id, and none of the three is a personality
        // theme.
        QCOMPARE(themes.at(i).getPackID(), ids.at(i));
        QCOMPARE(themes.at(i).getThemeName(), ids.at(i));
        QVERIFY(!themes.at(i).isPersonality());
        // No translation installed: the key is the name.
        QCOMPARE(themes.at(i).getPackName(), ids.at(i));
    }
}

// Rows: a field and its value in green, blue and grey.
void TstBuiltInThemes::fields_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<QStringList>("values");

    // The getters are member function pointers, which std::function calls with the theme as the
    // object.
    const auto row = [](const char *name, Field field, const QStringList &values) {
        QTest::newRow(name) << field << values;
    };
    row("theme colour", &SysUIData::getThemeColor, {"#33af56", "#2b83fd", "#33af56"});
    // Green has no second theme colour; blue repeats its own colour, and grey takes green's.
    row("second theme colour only in the copies", &SysUIData::getAltThemeColor, {"", "#2b83fd", "#33af56"});
    // Among these colour rows, grey differs from green only in the band and the second theme
    // colour; its other colours are green's.
    row("band top", &SysUIData::getTransGradientStart, {"#33af56", "#2b83fd", "#3c3d40"});
    row("band bottom", &SysUIData::getTransGradientEnd, {"#33af56", "#2b83fd", "#3c3d40"});
    row("pinned message", &SysUIData::getNailMsgBgColor, {"#ebfaeb", "#d8ebfb", "#ebfaeb"});
    row("button", &SysUIData::getButtonColor, {"#33af56", "#2b83fd", "#33af56"});
    row("accent", &SysUIData::getAccentColor, {"#33af56", "#2b83fd", "#33af56"});
    row("second button", &SysUIData::getSecondBtnBgColor, {"#33af56", "#2b83fd", "#33af56"});
    row("second button hovered", &SysUIData::getSecondBtnHoverBgColor, {"#33af56", "#2b83fd", "#33af56"});
    row("checked text", &SysUIData::getCheckedTextColor, {"#33af56", "#2b83fd", "#33af56"});
    row("unchecked text", &SysUIData::getUncheckedTextColor, {"#7c7c7c", "#7c7c7c", "#7c7c7c"});
    row("hovered edit", &SysUIData::getEditHoverBorderColor, {"#33af56", "#2b83fd", "#33af56"});
    // Each theme's own folder, not green's it was copied from.
    row("preview", &SysUIData::getPreviewBG,
        {"Resources/NewThemes/ThemeGreen/bg_preview.png", "Resources/NewThemes/ThemeBlue/bg_preview.png",
         "Resources/NewThemes/ThemeGrey/bg_preview.png"});
    row("pin button", &SysUIData::getNailMsgButton,
        {"Resources/NewThemes/ThemeGreen/nail_on.png", "Resources/NewThemes/ThemeBlue/nail_on.png",
         "Resources/NewThemes/ThemeGrey/nail_on.png"});
    row("workbench icon", &SysUIData::getWorkBenchHoverIcon,
        {"Resources/NewThemes/ThemeGreen/icon_appNew_hover.png", "Resources/NewThemes/ThemeBlue/icon_appNew_hover.png",
         "Resources/NewThemes/ThemeGrey/icon_appNew_hover.png"});
    row("received bubble", &SysUIData::getLeftBubbleImageStyle,
        thrice("url(images/Bubbles/bg_chat_bubble_default_left_22_3_3_9.png) 22 3 3 9 fill stretch stretch"));
    row("received bubble widths", &SysUIData::getLeftBubbleBorderWidths, thrice("22px 3px 3px 9px"));
    // Only blue has its own sent-bubble image; the widths stay 22 9 3 3 in all three themes.
    row("sent bubble", &SysUIData::getRightBubbleImageStyle,
        {"url(images/Bubbles/bg_chat_bubble_default_right_22_9_3_3.png) 22 9 3 3 fill stretch stretch",
         "url(images/Bubbles/bg_chat_bubble_default_right_blue_22_9_3_3.png) 22 9 3 3 fill stretch stretch",
         "url(images/Bubbles/bg_chat_bubble_default_right_22_9_3_3.png) 22 9 3 3 fill stretch stretch"});
    row("sent bubble widths", &SysUIData::getRightBubbleBorderWidths, thrice("22px 9px 3px 3px"));
    row("no bubble padding without margins", &SysUIData::getLeftBubblePadding, thrice(""));
    row("no chat mask", &SysUIData::getChatMaskColor, thrice(""));
    row("no background styles", &SysUIData::getBgWidgetStyle, thrice(""));
    // Blue uses the _02 images for ticked check and radio indicators; green and grey share the
    // plain ones.
    row("ticked check box", &SysUIData::getCheckBoxCheckedStyle,
        {"QCheckBox::indicator:checked {border-image: url(Resources/images/icon/btn_checkbox_pressed.png);}",
         "QCheckBox::indicator:checked {border-image: url(Resources/images/icon/btn_checkbox_pressed_02.png);}",
         "QCheckBox::indicator:checked {border-image: url(Resources/images/icon/btn_checkbox_pressed.png);}"});
    row("ticked radio button hovered", &SysUIData::getRadioCheckedHoverStyle,
        {"QRadioButton::indicator:checked:hover{border-image: url(Resources/images/icon/btn_radio_pressed_hover.png);}",
         "QRadioButton::indicator:checked:hover{border-image: "
         "url(Resources/images/icon/btn_radio_pressed_hover_02.png);}",
         "QRadioButton::indicator:checked:hover{border-image: url(Resources/images/icon/btn_radio_pressed_hover.png);}"});
}

void TstBuiltInThemes::fields()
{
    QFETCH(Field, field);
    QFETCH(QStringList, values);
    const QList<SysUIData> themes = CBuiltInThemes::all();
    QStringList seen;
    // One value per theme, in the order all gives. Any theme count other than three fails the
    // comparison by length.
    for (const SysUIData &theme : themes)
        seen << field(theme);
    QCOMPARE(seen, values);
}

// The fields the copies do not set are green's.
void TstBuiltInThemes::everythingElseIsGreens()
{
    const SysUIData green = theme(QStringLiteral("ThemeGreen"));
    // A sample of the fields the copies leave unset, each compared with green's value.
    for (const QString &id : {QStringLiteral("ThemeBlue"), QStringLiteral("ThemeGrey")}) {
        const SysUIData copy = theme(id);
        QCOMPARE(copy.getChatWidgetBgColor(), green.getChatWidgetBgColor());
        QCOMPARE(copy.getListSelectColor(), green.getListSelectColor());
        QCOMPARE(copy.getBtnBorderColor(), green.getBtnBorderColor());
        QCOMPARE(copy.getSecondBtnDisabledBgColor(), green.getSecondBtnDisabledBgColor());
        QCOMPARE(copy.getIconBtnUncheckedColor(), green.getIconBtnUncheckedColor());
        QCOMPARE(copy.getCheckBoxStyle(), green.getCheckBoxStyle());
        QCOMPARE(copy.getRadioButtonDisabledStyle(), green.getRadioButtonDisabledStyle());
    }
    // Green's own values are pinned as well, so the first equality check above compares a real
    // colour.
    QCOMPARE(green.getChatWidgetBgColor(), QStringLiteral("#f2f3f5"));
    QCOMPARE(green.getBtnDisabledTextColor(), QStringLiteral("#999999"));
}

ORVANE_TEST_MAIN(TstBuiltInThemes)
#include "tst_builtinthemes.moc"
