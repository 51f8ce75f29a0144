/*
 * Builds each engine command as a JSON object with its type under messagetype and numbered
 * parameters, writes it compactly as UTF-8 with a trailing line feed, and rewrites written lines
 * for the log. Every public method only returns the finished bytes; nothing is sent here.
 */
#include "CQuellinLinkWriter.h"

#include "CJsonField.h"
#include "CJsonText.h"

#include <json/value.h>

#include <initializer_list>
#include <string>

namespace {

const char quellinWriterTypeKey[] = "messagetype";
const char quellinWriterRegisterCommand[] = "RegeditUser";
const char quellinWriterHiddenText[] = "***";

Json::Value quellinWriterText(const QString &text)
{
    return Json::Value(CJsonText::toStd(text));
}

Json::Value quellinWriterList(const QStringList &texts)
{
    Json::Value list(Json::arrayValue);
    for (const QString &text : texts)
        list.append(quellinWriterText(text));
    return list;
}

QByteArray quellinWriterLine(const Json::Value &command)
{
    return CJsonText::writeCompact(command).toUtf8() + '\n';
}

// The parameters are numbered in the order given, from "param1".
QByteArray quellinWriterCommand(const char *messageType, std::initializer_list<Json::Value> params = {})
{
    Json::Value command(Json::objectValue);
    command[quellinWriterTypeKey] = messageType;
    int number = 0;
    for (const Json::Value &param : params)
        command["param" + std::to_string(++number)] = param;
    return quellinWriterLine(command);
}

} // namespace

QByteArray CQuellinLinkWriter::regeditUser(const QString &userId, const QString &nickName,
                                           const QString &registerExtra)
{
    return quellinWriterCommand(quellinWriterRegisterCommand,
                                {quellinWriterText(userId), quellinWriterText(nickName),
                                 quellinWriterText(registerExtra), Json::Value(false)});
}

QByteArray CQuellinLinkWriter::unReg(const QString &userId)
{
    return quellinWriterCommand("UnReg", {quellinWriterText(userId)});
}

QByteArray CQuellinLinkWriter::callUser(const QString &userId, bool isVideo)
{
    return quellinWriterCommand("CallUser", {quellinWriterText(userId), Json::Value(isVideo)});
}

QByteArray CQuellinLinkWriter::add2Conference(const QStringList &ids, const QString &myUserId, bool isVideo,
                                              const QStringList &connectedIds)
{
    // The own id fills param2 and param3, and param5 is always an empty text.
    return quellinWriterCommand("Add2Conference",
                                {quellinWriterList(ids), quellinWriterText(myUserId), quellinWriterText(myUserId),
                                 Json::Value(isVideo), Json::Value(""), quellinWriterList(connectedIds)});
}

QByteArray CQuellinLinkWriter::controlConf(int operation, bool allMembers, const QString &userId)
{
    static const char *const operations[] = {"kick", "mute", "unmute"};
    const QString member = allMembers ? QStringLiteral("non_moderator") : userId;
    // The range check runs before indexing operations, so only 0, 1 and 2 reach the array;
    // example: ConfMute with allMembers sends "mute" with "non_moderator" even when userId is
    // empty.
    if (operation < ConfKick || operation > ConfUnmute || member.isEmpty())
        return QByteArray();
    return quellinWriterCommand("ControlConf", {Json::Value(operations[operation]), quellinWriterText(member)});
}

QByteArray CQuellinLinkWriter::bare(BareCommand command)
{
    // In the order of BareCommand; the engine's own spellings.
    static const char *const names[] = {"AcceptCall", "AcceptConf", "RejectCall",
                                        "RejectConf", "HangUpCall", "HangupConf"};
    // command indexes the array without a range check, so only the six enumerators are valid
    // input.
    return quellinWriterCommand(names[command]);
}

QByteArray CQuellinLinkWriter::setMicEnable(bool enable)
{
    return quellinWriterCommand("SetMicEnable", {Json::Value(enable)});
}

QByteArray CQuellinLinkWriter::setSpeakerEnable(bool enable)
{
    // The engine knows the command only in this spelling.
    return quellinWriterCommand("SetSpeakerEnble", {Json::Value(enable)});
}

QByteArray CQuellinLinkWriter::quit()
{
    // Written raw, outside the JSON framing every other command uses.
    return QByteArrayLiteral("quit\n");
}

QString CQuellinLinkWriter::logText(const QByteArray &line)
{
    Json::Value command;
    // A line that is not a JSON object is logged as its trimmed text.
    if (!CJsonText::parse(line, command) || !command.isObject())
        return QString::fromUtf8(line).trimmed();
    // Only registration lines that have a param3 are masked; the object is then rewritten
    // compactly, so the log shows the sent form without its line feed.
    if (CJsonField::member(command, quellinWriterTypeKey) == Json::Value(quellinWriterRegisterCommand)
        && command.isMember("param3"))
        command["param3"] = quellinWriterHiddenText;
    return CJsonText::writeCompact(command);
}
