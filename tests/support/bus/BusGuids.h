/*
 * Turns each plug-in GUID constant into a QString, so test tables and comparisons use the same
 * texts the recorders store as receivers and targets. As inline variables, each name has one
 * shared object across every file that includes this header.
 */
#pragma once

#include "PluginIds.h"

#include <QString>

// The bus participants' GUIDs as texts, for test tables and comparisons.
namespace BusGuids {

inline const QString mainProgram = QLatin1String(PLUGIN_ID_MAIN);
inline const QString quellin = QLatin1String(PLUGIN_ID_QUELLIN);
inline const QString kestoview = QLatin1String(PLUGIN_ID_KESTOVIEW);
inline const QString pellitview = QLatin1String(PLUGIN_ID_PELLITVIEW);
inline const QString sollenview = QLatin1String(PLUGIN_ID_SOLLENVIEW);
inline const QString tabrel = QLatin1String(PLUGIN_ID_TABREL);
inline const QString dovrel = QLatin1String(PLUGIN_ID_DOVREL);
inline const QString mostrak = QLatin1String(PLUGIN_ID_MOSTRAK);
inline const QString login = QLatin1String(PLUGIN_ID_LOGIN);
inline const QString account = QLatin1String(PLUGIN_ID_ACCOUNT);
inline const QString userData = QLatin1String(PLUGIN_ID_USERDATA);
inline const QString contacts = QLatin1String(PLUGIN_ID_CONTACTS);
inline const QString chatService = QLatin1String(PLUGIN_ID_CHAT);
inline const QString settings = QLatin1String(PLUGIN_ID_SETTINGS);

} // namespace BusGuids
