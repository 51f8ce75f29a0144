#pragma once

#include <QString>
#include <QStringList>

// What follows a check of the user's databases: the outcome shown, and for
// damaged files the offer to repair them, which hands them to the repair
// tool. The check itself needs SQLite's command-line shell on this computer.
class CDatabaseRepair
{
public:
    CDatabaseRepair() = delete;

    // The check results: one bit per damaged file.
    enum Result { Sound = 0, LocalDamaged = 1, AgentDamaged = 2, BothDamaged = 3 };

    // The SQLite shell: the one beside the program, else the first on PATH;
    // empty when there is none.
    static QString sqliteShell();

    // The repair tool's arguments for a damaged result, in their order:
    // "datapath:<user folder>", "agentDataPath:<agent folder>",
    // "repariType:<result>", the folders absolute and only those of the
    // damaged files given. Empty when none of the damaged files exists (or
    // the result names none), since there is nothing to repair then.
    static QStringList repairArguments(int result, const QString &dataFolder, const QString &agentFolder);

    // Tells the user the result; for damage, asks whether to repair and on
    // yes hands the files to the repair tool. True only when the tool
    // started: the client is to end then.
    static bool offerRepair(int result, const QString &dataFolder, const QString &agentFolder);
};
