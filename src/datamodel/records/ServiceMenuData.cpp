/*
 * Builds a service account's menu tree from JSON by recursing through each item's "child" array.
 */
#include "ServiceMenuData.h"

#include "CJsonField.h"

void ServiceMenuData::fromJson(const Json::Value &item)
{
    name = CJsonField::text(item, "name");
    leaf = CJsonField::toBool(item, "leaf");
    // A non-leaf item reads only its children and returns, so type, value and both links keep
    // their defaults.
    if (!leaf) {
        appendNamedItems(CJsonField::member(item, "child"), child);
        return;
    }
    type = CJsonField::toInt(item, "type");
    value = CJsonField::text(item, "value");
    pcLink = CJsonField::text(item, "pcLink");
    moLink = CJsonField::text(item, "moLink");
}

void ServiceMenuData::appendNamedItems(const Json::Value &array, QList<ServiceMenuData> &list)
{
    if (!array.isArray())
        return;
    for (const Json::Value &element : array) {
        // Each element gets a fresh item, so a nameless one is dropped along with its already
        // parsed subtree.
        ServiceMenuData item;
        item.fromJson(element);
        if (!item.name.isEmpty())
            list.append(item);
    }
}
