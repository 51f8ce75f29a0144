/*
 * Keeps one process-wide registry, built on first use, that holds the registered categories and,
 * for each category, integer keys mapped to lists of distinct texts. Adding and removing both
 * refuse an unregistered category. Reading does no category test and returns an empty list for
 * anything absent.
 */
#include "PLuginData.h"

namespace {

struct Registry
{
    QStringList categories;
    QMap<QString, QMap<int, QStringList>> data;
};

Registry &registry()
{
    // A function-local static, so it is built on the first call whatever the order of static
    // initialization.
    static Registry instance;
    return instance;
}

} // namespace

void PLuginData::registerCategory(const QString &category)
{
    QStringList &categories = registry().categories;
    if (!categories.contains(category))
        categories.append(category);
}

bool PLuginData::isCategoryRegistered(const QString &category)
{
    return registry().categories.contains(category);
}

bool PLuginData::addData(const QString &category, int key, const QString &value)
{
    if (!isCategoryRegistered(category))
        return false;
    // The first add creates the category's entry: otherwise a registered
    // category could never hold anything.
    QStringList &values = registry().data[category][key];
    if (!values.contains(value))
        values.append(value);
    return true;
}

bool PLuginData::removeData(const QString &category, int key, const QString &value)
{
    if (!isCategoryRegistered(category))
        return false;
    // find rather than operator[], so removing from an unused category or key creates no empty
    // entry.
    auto entry = registry().data.find(category);
    if (entry != registry().data.end()) {
        auto values = entry->find(key);
        if (values != entry->end())
            values->removeAll(value);
    }
    return true;
}

QStringList PLuginData::getData(const QString &category, int key)
{
    // Each value() returns an empty map or list for a missing entry and inserts nothing.
    return registry().data.value(category).value(key);
}
