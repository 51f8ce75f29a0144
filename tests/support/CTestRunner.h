#pragma once

#include "CTestModalWatchdog.h"

#include <QtTest>

// The tests of one folder share one executable, so the build links one
// program per library instead of one per test class. Each test source
// registers its class under its own file name ("tst_log" for tst_log.cpp);
// the executable runs the class named by its first argument, in a process of
// its own, so a class still starts from a fresh process as it did with a
// main() of its own. CTest calls it once per class.
//
//   tst_foundation tst_log [QtTest options]   runs one class
//   tst_foundation --list                     names every class
class CTestRunner
{
public:
    using Entry = int (*)(int argc, char **argv);

    // Files the entry under the base name of the test's source file.
    static bool add(const char *sourceFile, Entry entry);
    static int run(int argc, char **argv);
};

// The application object each kind of test needs, made the way QtTest's own
// QTEST_MAIN, QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN make it.
#define ORVANE_TEST_RUN_WITH(ApplicationType, TestObject)                                          \
    QTest::Internal::callInitMain<TestObject>();                                                   \
    ApplicationType app(argc, argv);                                                               \
    app.setAttribute(Qt::AA_Use96Dpi, true);                                                       \
    CTestModalWatchdog modalWatchdog;                                                              \
    TestObject tc;                                                                                 \
    QTEST_SET_MAIN_SOURCE_PATH                                                                     \
    return QTest::qExec(&tc, argc, argv);

// A test source whose start needs more than the application object (work
// before the application exists, a locale) names its own entry function.
#define ORVANE_TEST_ENTRY(function)                                                                \
    namespace {                                                                                    \
    const bool orvaneTestRegistered = CTestRunner::add(__FILE__, function);                        \
    }

#define ORVANE_TEST_ENTRY_WITH(ApplicationType, TestObject)                                        \
    namespace {                                                                                    \
    int orvaneTestEntry(int argc, char **argv)                                                     \
    {                                                                                              \
        ORVANE_TEST_RUN_WITH(ApplicationType, TestObject)                                          \
    }                                                                                              \
    }                                                                                              \
    ORVANE_TEST_ENTRY(orvaneTestEntry)

#define ORVANE_TEST_MAIN(TestObject) ORVANE_TEST_ENTRY_WITH(QApplication, TestObject)
#define ORVANE_TEST_GUILESS_MAIN(TestObject) ORVANE_TEST_ENTRY_WITH(QCoreApplication, TestObject)
#define ORVANE_TEST_APPLESS_MAIN(TestObject)                                                       \
    namespace {                                                                                    \
    int orvaneTestEntry(int argc, char **argv)                                                     \
    {                                                                                              \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }                                                                                              \
    }                                                                                              \
    ORVANE_TEST_ENTRY(orvaneTestEntry)
