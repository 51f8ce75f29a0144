#include "AgentData.h"

#include "CSChannelData.h"
#include "RecordMetaType.h"

REGISTER_RECORD_METATYPE("QList<AgentData>", QList<AgentData>)
REGISTER_RECORD_METATYPE("AgentData", AgentData)

void AgentData::setIconName(const QString &name)
{
    iconName = name;
    // Agents show the customer-service picture when they have none.
    iconPath = CSChannelData::getPhotoPath(name);
}
