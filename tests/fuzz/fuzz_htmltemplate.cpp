// Feeds arbitrary templates and values through the filling of the
// favourites' page templates. Values are texts of posts, comments and the
// server. Besides crashes and sanitizer reports it checks that the filling
// is one pass:
// - a template filled with no values, or with every key standing for its
//   own placeholder, comes back unchanged;
// - two values side by side come out as given, whatever placeholders they
//   hold themselves.
// The first byte picks the template ('A') or the values ('B') rule.
#include "CFavoritePageText.h"
#include "FuzzCheck.h"

#include <QRegularExpression>

namespace {

using FuzzCheck::require;

void fillTemplate(const QString &text)
{
    require(CFavoritePageText::fill(text, {}) == text, "template changed without values", text);
    static const QRegularExpression key(QStringLiteral("@([A-Za-z0-9_]+)@"));
    QHash<QString, QString> selves;
    for (auto it = key.globalMatch(text); it.hasNext();) {
        const QString name = it.next().captured(1);
        selves.insert(name, QLatin1Char('@') + name + QLatin1Char('@'));
    }
    require(CFavoritePageText::fill(text, selves) == text, "placeholders filled with themselves changed", text);
}

void fillValues(const QString &text)
{
    const int cut = text.indexOf(QLatin1Char('\n'));
    const QString first = cut < 0 ? text : text.left(cut);
    const QString second = cut < 0 ? QString() : text.mid(cut + 1);
    const QHash<QString, QString> values{ { QStringLiteral("A"), first }, { QStringLiteral("B"), second } };
    require(CFavoritePageText::fill(QStringLiteral("<p>@A@@B@</p>"), values) == QStringLiteral("<p>") + first + second
                                                                                 + QStringLiteral("</p>"),
            "a value was filled in again", text);
}

using Reader = void (*)(const QString &);

const Reader kReaders[] = { fillTemplate, fillValues };

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzCheck::readWithChosen(kReaders, data, size);
    return 0;
}
