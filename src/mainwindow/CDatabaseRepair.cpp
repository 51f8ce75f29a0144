/*
 * Turns a database check result into what the user sees: a notice for a sound result, or a
 * question followed by a hand-over to the repair tool through CProgramHandOver. offerRepair asks
 * the user first and only afterwards builds the arguments with repairArguments. A user who agrees
 * can therefore still end with the not-exist notice.
 */
#include "CDatabaseRepair.h"

#include "CLogManger.h"
#include "CProgramHandOver.h"
#include "CPromptNotice.h"
#include "ErrorMessage.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QStandardPaths>

namespace {

const QString kDatabaseRepairShell = QStringLiteral("sqlite3");
const QString kDatabaseRepairLocalFile = QStringLiteral("/localDataNew.db");
const QString kDatabaseRepairAgentFile = QStringLiteral("/agentDataNew.db");

QString databaseRepairAbsolute(const QString &folder)
{
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

// Answers the dialog's m_bAccepted as it stands once showHistoryTip has returned.
bool databaseRepairAsks()
{
    ErrorMessage box(QString(), QStringLiteral("确定"));
    box.setBtnText(QObject::tr("sure"), QObject::tr("cancel"));
    box.showHistoryTip(QObject::tr("tip"), QObject::tr("sqldamage"));
    return box.m_bAccepted;
}

} // namespace

QString CDatabaseRepair::sqliteShell()
{
    const QString beside =
        QStandardPaths::findExecutable(kDatabaseRepairShell, {CProgramHandOver::programFolder()});
    return beside.isEmpty() ? QStandardPaths::findExecutable(kDatabaseRepairShell) : beside;
}

QStringList CDatabaseRepair::repairArguments(int result, const QString &dataFolder, const QString &agentFolder)
{
    // The result is read as two bits: 3 sets both flags, and any value other than 1, 2 or 3 sets
    // neither, which yields an empty list.
    const bool local = result == LocalDamaged || result == BothDamaged;
    const bool agent = result == AgentDamaged || result == BothDamaged;
    // A user without an agent folder has agentDataNew.db looked for in the
    // user folder itself.
    const QString dataPath = local ? databaseRepairAbsolute(dataFolder) : QString();
    const QString agentPath = agent ? databaseRepairAbsolute(dataFolder + QLatin1Char('/') + agentFolder) : QString();
    const bool present = (local && QFileInfo::exists(dataPath + kDatabaseRepairLocalFile))
        || (agent && QFileInfo::exists(agentPath + kDatabaseRepairAgentFile));
    if (!present)
        return {};
    // Example: result 2 with folders u and a gives "datapath:", "agentDataPath:<absolute u/a>" and
    // "repariType:2". The undamaged entry keeps its prefix with an empty path.
    return {QStringLiteral("datapath:") + dataPath, QStringLiteral("agentDataPath:") + agentPath,
            QStringLiteral("repariType:") + QString::number(result)};
}

bool CDatabaseRepair::offerRepair(int result, const QString &dataFolder, const QString &agentFolder)
{
    if (result == Sound) {
        CPromptNotice::run(QObject::tr("sqlnormal"));
        return false;
    }
    // Once the sound case is handled, anything outside 1..3 is logged and refused without asking
    // the user.
    if (result < LocalDamaged || result > BothDamaged) {
        LOG_WARN << "CDatabaseRepair::offerRepair, unknown result " << result;
        return false;
    }
    if (!databaseRepairAsks())
        return false;
    const QStringList arguments = repairArguments(result, dataFolder, agentFolder);
    if (arguments.isEmpty()) {
        LOG_WARN << "CDatabaseRepair::offerRepair, nothing to repair for result " << result;
        CPromptNotice::run(QObject::tr("sqlnotexist"));
        return false;
    }
    return CProgramHandOver::start(CProgramHandOver::RepairTool, arguments);
}
