#pragma once

// One line per public member of a record: the member under its own name, in
// declaration order, with a getter (a copy) and a setter (a replacement).
// Records shared with the plug-ins keep their layout in these lines, so a
// line is never moved.
//
//     RECORD_MEMBER(QString, appCode, AppCode)   // getAppCode, setAppCode
//     RECORD_MEMBER(int, pcLevel, PcLevel, -1)   // starts at -1
//
// Without a default the member is value-initialised (empty, 0, false). A
// type with a comma needs an alias first.
#define RECORD_MEMBER(Type, name, Name, ...)                   \
    Type get##Name() const { return name; }                    \
    void set##Name(const Type &newValue) { name = newValue; }  \
    Type name{__VA_ARGS__};

// A flag member with isName() and setName().
#define RECORD_FLAG(name, Name, ...)                           \
    bool is##Name() const { return name; }                     \
    void set##Name(bool newValue) { name = newValue; }         \
    bool name{__VA_ARGS__};

// The member and its getter; the record writes a setter with a rule.
#define RECORD_MEMBER_GETTER(Type, name, Name, ...)            \
    Type get##Name() const { return name; }                    \
    Type name{__VA_ARGS__};

// The member and its setter; the record writes a getter with a rule.
#define RECORD_MEMBER_SETTER(Type, name, Name, ...)            \
    void set##Name(const Type &newValue) { name = newValue; }  \
    Type name{__VA_ARGS__};
