#pragma once

#include <QString>

// Words the whole library shares: the separators of the monitor upload
// format, the log level names, the result words of the library's interface
// and a few fixed ids.

// Monitor uploads: records of one list, fields of one record, the fields of a
// custom record inside one of its texts, and the parts of an upload body.
inline const QString RECORD_SEPARATOR = QStringLiteral("#@#");
inline const QString FIELD_SEPARATOR = QStringLiteral("|");
inline const QString ITEM_SEPARATOR = QStringLiteral("#$#");
inline const QString PARAM_SEPARATOR = QStringLiteral("&");

// Log level names, levels 1 to 6. LOG_TRACE and its kin are the logging
// macros, hence the suffix.
inline const QString LOG_TRACE_NAME = QStringLiteral("TRACE");
inline const QString LOG_DEBUG_NAME = QStringLiteral("DEBUG");
inline const QString LOG_INFO_NAME = QStringLiteral("INFO");
inline const QString LOG_WARN_NAME = QStringLiteral("WARN");
inline const QString LOG_ERROR_NAME = QStringLiteral("ERROR");
inline const QString LOG_FATAL_NAME = QStringLiteral("FATAL");

inline const QString STATUS_ERROR = QStringLiteral("error");
inline const QString STATUS_EMPTY = QStringLiteral("empty");
inline const QString STATUS_INFO = QStringLiteral("info");
inline const QString STATUS_SUCCESS = QStringLiteral("success");
inline const QString STATUS_WARNING = QStringLiteral("warning");

// The product team's own account; it never gets a contact-card request and
// is listed as a service account.
inline const QString TEAM_ACCOUNT_ID = QStringLiteral("zq6005626532");

// The first text of the monitor log's system record.
inline const QString CLIENT_TYPE = QStringLiteral("OrvaneIM_PC");
