#pragma once

#include <QList>
#include <QMetaType>

// One contact request. The contacts plug-in builds the list and its receivers
// read it; the main program only copies the list and passes it on, so it
// keeps no members of its own here.
class RequestData
{
};

Q_DECLARE_METATYPE(RequestData)
