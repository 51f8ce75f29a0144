/*
 * Reads the province, city and industry lists for the sign-up form from XML and supplies the fixed
 * scale choices. Each path reader opens its file read-only and hands the open device to the
 * matching device reader. The device reader parses the whole document with QDomDocument and walks
 * element children through one shared helper. Results are appended to the caller's list, which is
 * never cleared first, so a list that already holds entries keeps them in front.
 */
#include "CCompanyListFiles.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>

namespace {

const QString CCompanyListFiles_name = QStringLiteral("Name");

template<typename Read>
bool CCompanyListFiles_readFile(const QString &path, Read read)
{
    QFile file(path);
    // The && short-circuits: read runs only when the open succeeded, so a file that cannot be
    // opened returns false and leaves the output list untouched.
    return file.open(QIODevice::ReadOnly) && read(file);
}

template<typename Visit>
void CCompanyListFiles_forEachChildElement(const QDomNode &parent, Visit visit)
{
    // Only element nodes are visited; text and comments between them are skipped by
    // firstChildElement and nextSiblingElement.
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        visit(child);
}

} // namespace

QString CCompanyListFiles::provinceFile()
{
    return QStringLiteral("Resources/BaseConfig/ProvinceWeath.xml");
}

QString CCompanyListFiles::tradeFile()
{
    return QStringLiteral("Resources/BaseConfig/Trades.xml");
}

QString CCompanyListFiles::noChoice()
{
    return QStringLiteral("请选择");
}

QStringList CCompanyListFiles::scales()
{
    return {noChoice(),
            QStringLiteral("少于50人"),
            QStringLiteral("50~150人"),
            QStringLiteral("150~500人"),
            QStringLiteral("500~1000人"),
            QStringLiteral("1000~5000人"),
            QStringLiteral("5000~10000人"),
            QStringLiteral("10000以上")};
}

bool CCompanyListFiles::readProvinces(const QString &path, QList<Province> &provinces)
{
    return CCompanyListFiles_readFile(path, [&provinces](QIODevice &device) { return readProvinces(device, provinces); });
}

bool CCompanyListFiles::readProvinces(QIODevice &device, QList<Province> &provinces)
{
    QDomDocument document;
    // The false turns namespace processing off. On a parse failure nothing is appended at all,
    // because parsing finishes before any walk starts.
    if (!document.setContent(&device, false))
        return false;
    // Each province's city list is built in full before the pair is appended. For example, <P
    // Name="A"><C Name="x"/><C Name="y"/></P> gives ("A", ["x", "y"]), and a province with no
    // element children gets an empty list.
    CCompanyListFiles_forEachChildElement(document.documentElement(), [&provinces](const QDomElement &province) {
        QStringList cities;
        CCompanyListFiles_forEachChildElement(province,
                            [&cities](const QDomElement &city) { cities << city.attribute(CCompanyListFiles_name); });
        provinces.append({province.attribute(CCompanyListFiles_name), cities});
    });
    return true;
}

bool CCompanyListFiles::readTrades(const QString &path, QStringList &trades)
{
    return CCompanyListFiles_readFile(path, [&trades](QIODevice &device) { return readTrades(device, trades); });
}

bool CCompanyListFiles::readTrades(QIODevice &device, QStringList &trades)
{
    QDomDocument document;
    if (!document.setContent(&device, false))
        return false;
    CCompanyListFiles_forEachChildElement(document.documentElement(), [&trades](const QDomElement &trade) {
        const QString name = trade.attribute(CCompanyListFiles_name);
        // Unlike provinces and cities, an industry whose Name is missing or empty is dropped
        // rather than kept as an empty row.
        if (!name.isEmpty())
            trades << name;
    });
    return true;
}
