#pragma once

#include <QMetaType>

// Registers a record type (or a container of records) with Qt's meta-type
// system under the given name when the library is loaded, so it can cross
// queued connections and QVariant from the first line of main on:
//
//     REGISTER_RECORD_METATYPE("QMultiMap<QString, CApplicationData>",
//                              QMultiMap<QString, CApplicationData>);
//
// Put it in the record's source file; registering a name twice is harmless.
#define ORVANE_RECORD_METATYPE_JOIN2(a, b) a##b
#define ORVANE_RECORD_METATYPE_JOIN(a, b) ORVANE_RECORD_METATYPE_JOIN2(a, b)
#define REGISTER_RECORD_METATYPE(name, ...)                                              \
    namespace {                                                                          \
    [[maybe_unused]] const int ORVANE_RECORD_METATYPE_JOIN(s_recordTypeId, __COUNTER__) = \
        qRegisterMetaType<__VA_ARGS__>(name);                                            \
    }
