#pragma once

#include <QString>

// The older way of putting a text into a statement: every single quote
// removed and the rest wrapped in single quotes ("it's" becomes 'its').
// It loses apostrophes, so this library binds its values instead; it stays
// only for callers in the plug-ins that have not moved to bound values yet.
QString sqlQuote(QString value);
