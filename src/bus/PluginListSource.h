#pragma once

#include <QList>

class PluginInterface;

// Where the bus finds the loaded plug-ins; the plug-in host registers itself.
class PluginListSource
{
public:
    virtual ~PluginListSource() = default;

    // The loaded plug-ins in ascending order of their GUIDs.
    virtual QList<PluginInterface *> getPluginList() const = 0;
};
