#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QIODevice;

// The choices the sign-up form offers for the company's scale, location and
// industry. The scales are fixed; the provinces with their cities and the
// industries come from two XML files beside the program:
//
// - "Resources/BaseConfig/ProvinceWeath.xml": each element child of the
//   document element is a province (attribute "Name"), each element child
//   of a province one of its cities (attribute "Name");
// - "Resources/BaseConfig/Trades.xml": each element child of the document
//   element is an industry (attribute "Name"); empty names are skipped.
//
// Tags are free; text, comments and deeper levels are ignored. A missing
// name reads as the empty text. A reader fails only when its file cannot be
// opened or is not well-formed XML.
class CCompanyListFiles
{
public:
    using Province = QPair<QString, QStringList>;

    CCompanyListFiles() = delete;

    static QString provinceFile();
    static QString tradeFile();

    // The first row of every list: no choice.
    static QString noChoice();
    // No choice, then the seven scales.
    static QStringList scales();

    static bool readProvinces(const QString &path, QList<Province> &provinces);
    static bool readProvinces(QIODevice &device, QList<Province> &provinces);
    static bool readTrades(const QString &path, QStringList &trades);
    static bool readTrades(QIODevice &device, QStringList &trades);
};
