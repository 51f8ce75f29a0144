/*
 * Runs the input dialog in a loop. Each OK cleans and checks the text and returns it when it
 * passes; otherwise a modal tip is shown and the input opens again. Cancel ends the loop.
 */
#include "CEmoticonGroupNameDialog.h"

#include "BaseDialogEx.h"
#include "CEmoticonGroupName.h"

#include <QObject>

namespace {

constexpr int EmoticonGroupName_inputUnits = 14;

} // namespace

QString CEmoticonGroupNameDialog::ask(const QString &title, const QString &current, const QStringList &groups)
{
    BaseDialogEx input(nullptr, title, QObject::tr("groupNameColon"), BaseDialogEx::InputKind, 14, 0);
    input.setInputMaxLength(EmoticonGroupName_inputUnits);
    if (!current.isEmpty())
        input.setInputText(current);
    // A returned name is never empty, since check reports an empty one, so the empty text means
    // only that the user cancelled.
    while (input.execDialog() == BaseDialogEx::OkResult) {
        const QString name = CEmoticonGroupName::clean(input.getInputText());
        const CEmoticonGroupName::Problem problem = CEmoticonGroupName::check(name, groups);
        if (problem == CEmoticonGroupName::NoProblem)
            return name;
        BaseDialogEx tip(nullptr, QObject::tr("tip"), CEmoticonGroupName::tip(problem), BaseDialogEx::PromptKind, 6,
                         0);
        tip.execDialog();
    }
    return QString();
}
