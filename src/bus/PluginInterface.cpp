/*
 * Default bodies for the spare table places: both bool hooks answer true, and the list hook
 * returns an empty list.
 */
#include "PluginInterface.h"

PluginInterface::~PluginInterface() = default;

bool PluginInterface::hookBool1(int, const QString &, const QVariant &)
{
    return true;
}

bool PluginInterface::hookBool2(int, const QString &, const QVariant &)
{
    return true;
}

QVariantList PluginInterface::hookList(int, const QVariant &)
{
    return {};
}
