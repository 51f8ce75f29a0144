#include "CAppStyleSheet.h"

#include "CommonFun.h"
#include "DpiScale.h"
#include "ProgramConstants.h"
#include "SysUIData.h"

#include <QApplication>

QString CAppStyleSheet::build(const QStringList &styleFileTexts, const SysUIData &skin)
{
    const QString checkBoxes = skin.checkBoxStyle + skin.checkBoxHoverStyle + skin.checkBoxCheckedStyle
                               + skin.checkBoxCheckedHoverStyle + skin.checkBoxDisabledStyle;
    // The scroll-bar style comes scaled already; scaling it again would make
    // the bars grow twice on a high-DPI screen.
    return dpiScaleStyleSheet(styleFileTexts.join(QLatin1Char('\n'))) + SCROLLBAR_STYLE.text()
           + dpiScaleStyleSheet(checkBoxes);
}

void CAppStyleSheet::apply(const QString &styleFile)
{
    const SysUIData skin = CommonFun::getSysUIData();
    qApp->setStyleSheet(build(CommonFun::readGbkTextFiles({styleFile}), skin));
}
