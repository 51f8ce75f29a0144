/*
 * Turns the version service's JSON text into a VersionAnswerData. read parses it with comments
 * allowed and requires an object root; readRoot then reads each top-level key in turn, and
 * readGray reads the nested "grayRelease" object, all through the one text helper. The first key
 * that fails stops the chain, and read then discards everything, so a caller gets either a fully
 * read answer or a default one. The downloadAddress overloads pick the address the updater uses,
 * for the main release or the grey one.
 */
#include "CVersionAnswerReader.h"

#include <jsoncpp/json/json.h>

#include <memory>
#include <string>

namespace {

// Arrays and objects have no text; anything else (null and missing give an
// empty text) is read the way the JSON library writes it.
bool CVersionAnswerReader_text(const Json::Value &object, const char *key, QString *text)
{
    // On a const value a missing key yields a null value, which reads as empty text rather than
    // failing.
    const Json::Value &value = object[key];
    if (value.isArray() || value.isObject())
        return false;
    *text = QString::fromStdString(value.asString());
    return true;
}

bool CVersionAnswerReader_readGray(const Json::Value &gray, VersionAnswerData *answer)
{
    if (gray.isNull())
        return true;
    if (!gray.isObject())
        return false;
    // Set before the keys are read; if one of them fails the whole answer is thrown away, so no
    // half-read grey release survives.
    answer->hasGrayRelease = true;
    return CVersionAnswerReader_text(gray, "versionNo", &answer->grayVersionNo)
        && CVersionAnswerReader_text(gray, "imName", &answer->grayImName)
        && CVersionAnswerReader_text(gray, "url", &answer->grayUrl)
        && CVersionAnswerReader_text(gray, "classdownUrl", &answer->grayClassdownUrl)
        && CVersionAnswerReader_text(gray, "districtUrl", &answer->grayDistrictUrl)
        && CVersionAnswerReader_text(gray, "changeLog", &answer->grayChangeLog);
}

bool CVersionAnswerReader_readRoot(const Json::Value &root, VersionAnswerData *answer)
{
    const Json::Value &size = root["versionSize"];
    // Only an integer is taken: a string such as "123" or a fractional number leaves versionSize
    // at its default and does not make the answer unreadable.
    if (size.isInt64())
        answer->versionSize = size.asInt64();
    return CVersionAnswerReader_text(root, "code", &answer->code)
        && CVersionAnswerReader_text(root, "versionNo", &answer->versionNo)
        && CVersionAnswerReader_text(root, "msg", &answer->msg)
        && CVersionAnswerReader_text(root, "isupdate", &answer->isupdate)
        && CVersionAnswerReader_text(root, "changeLog", &answer->changeLog)
        && CVersionAnswerReader_text(root, "url", &answer->url)
        && CVersionAnswerReader_text(root, "classdownurl", &answer->classdownurl)
        && CVersionAnswerReader_text(root, "districtUrl", &answer->districtUrl)
        && CVersionAnswerReader_text(root, "imName", &answer->imName)
        && CVersionAnswerReader_readGray(root["grayRelease"], answer);
}

} // namespace

bool CVersionAnswerReader::read(const QByteArray &text, VersionAnswerData *answer)
{
    *answer = VersionAnswerData();
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    const std::unique_ptr<Json::CharReader> parser(builder.newCharReader());
    Json::Value root;
    std::string errors;
    const char *begin = text.constData();
    if (!parser->parse(begin, begin + text.size(), &root, &errors) || !root.isObject())
        return false;
    // Filled in a local copy so that a key failing halfway leaves the caller's answer as the
    // default set above.
    VersionAnswerData read;
    if (!CVersionAnswerReader_readRoot(root, &read))
        return false;
    *answer = read;
    return true;
}

QString CVersionAnswerReader::downloadAddress(const QString &classdownUrl, const QString &districtUrl,
                                              const QString &url)
{
    // Example: classdownUrl empty, districtUrl "d" and url "u" give "d"; all three empty give an
    // empty address.
    if (!classdownUrl.isEmpty())
        return classdownUrl;
    return districtUrl.isEmpty() ? url : districtUrl;
}

QString CVersionAnswerReader::downloadAddress(const VersionAnswerData &answer)
{
    return downloadAddress(answer.classdownurl, answer.districtUrl, answer.url);
}

QString CVersionAnswerReader::grayDownloadAddress(const VersionAnswerData &answer)
{
    return downloadAddress(answer.grayClassdownUrl, answer.grayDistrictUrl, answer.grayUrl);
}
