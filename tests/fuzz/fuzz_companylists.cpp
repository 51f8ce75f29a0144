// Feeds arbitrary bytes through the readers of the sign-up form's province
// file ('A') and industry file ('B'). Besides crashes and sanitizer reports
// it checks what the form relies on:
// - a file is refused only when it is not well-formed XML;
// - every element child of the document element is one province, with one
//   city per element child of its own;
// - no industry is empty.
#include "CCompanyListFiles.h"
#include "FuzzCheck.h"

#include <QBuffer>
#include <QDomDocument>

namespace {

using FuzzCheck::require;

QList<int> childCounts(const QDomDocument &document)
{
    QList<int> counts;
    for (QDomElement child = document.documentElement().firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        int grandchildren = 0;
        for (QDomElement g = child.firstChildElement(); !g.isNull(); g = g.nextSiblingElement())
            ++grandchildren;
        counts << grandchildren;
    }
    return counts;
}

void readProvinces(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QList<CCompanyListFiles::Province> provinces;
    const bool read = CCompanyListFiles::readProvinces(buffer, provinces);
    QDomDocument document;
    require(read == document.setContent(bytes, false), "refused against the XML reader", QString::fromUtf8(bytes));
    if (!read) {
        require(provinces.isEmpty(), "provinces from a refused file", QString::number(provinces.size()));
        return;
    }
    const QList<int> counts = childCounts(document);
    require(counts.size() == provinces.size(), "provinces and elements differ", QString::number(provinces.size()));
    for (int i = 0; i < counts.size(); ++i)
        require(counts.at(i) == provinces.at(i).second.size(), "cities and elements differ", provinces.at(i).first);
}

void readTrades(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QStringList trades;
    if (!CCompanyListFiles::readTrades(buffer, trades))
        return;
    QDomDocument document;
    document.setContent(bytes, false);
    require(!trades.contains(QString()), "an empty industry", QString::number(trades.size()));
    require(trades.size() <= childCounts(document).size(), "more industries than elements",
            QString::number(trades.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    if ((static_cast<uint8_t>(data[0] - 'A') % 2) == 0)
        readProvinces(rest);
    else
        readTrades(rest);
    return 0;
}
