#pragma once

#include "LabelData.h"
#include "VcardInfo.h"

#include <QMap>
#include <QString>

namespace Json {
class Value;
}

// Label id to label text.
using LabelNames = QMap<QString, QString>;

// The readers of the profile API's replies: the envelope's code, the card,
// the labels of a user and the e-mail text. They work on parsed JSON alone,
// without a network, and never throw; a reply of another shape than the
// service sends reads as false, which the worker turns into its failure.
class CProfileJsonReader
{
public:
    // The envelope's "code"; false when it is missing or no whole number
    // within the int range (a text "0" is no code).
    static bool readCode(const Json::Value &root, int &code);

    // Whether a card reply's "data" holds no card at all: null, {} or [].
    static bool isEmptyCard(const Json::Value &data);
    // Fills card from the card object "data"; false when data is no object
    // or an empty one.
    // myCompanyCode decides whether a colleague's organisation or another
    // enterprise's company name is shown.
    static bool readCard(const Json::Value &data, const QString &myCompanyCode, VcardInfo &card);

    // The "labels" of a label reply: each label's text by id, and the label
    // ids grouped by who gave them ("labelForm"), in reply order. Absent
    // labels are no labels; false when they are no array of objects.
    static bool readLabels(const Json::Value &root, LabelNames &names, LabelGroups &groups);

    // The addresses in "data", passed on as the service wrote them; false
    // when "data" is an object or an array.
    static bool readEmails(const Json::Value &root, QString &emails);
};
