#include "CTestRunner.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

// Filled by static initialisers before main() runs: a function-local static
// is the only container whose construction is ordered before its first use.
std::map<std::string, CTestRunner::Entry> &entries()
{
    static std::map<std::string, CTestRunner::Entry> map;
    return map;
}

std::string baseName(const char *path)
{
    std::string name(path);
    const auto slash = name.find_last_of('/');
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const auto dot = name.find('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

int usage(const char *program)
{
    std::fprintf(stderr, "usage: %s <test> [QtTest options]\n       %s --list\ntests:\n", program, program);
    for (const auto &entry : entries())
        std::fprintf(stderr, "  %s\n", entry.first.c_str());
    return 2;
}

} // namespace

bool CTestRunner::add(const char *sourceFile, Entry entry)
{
    return entries().emplace(baseName(sourceFile), entry).second;
}

int CTestRunner::run(int argc, char **argv)
{
    if (argc < 2)
        return usage(argv[0]);
    if (std::strcmp(argv[1], "--list") == 0) {
        for (const auto &entry : entries())
            std::printf("%s\n", entry.first.c_str());
        return 0;
    }
    const auto found = entries().find(argv[1]);
    if (found == entries().end()) {
        std::fprintf(stderr, "%s: no test named %s\n", argv[0], argv[1]);
        return usage(argv[0]);
    }
    // The class sees the command line without its own name, as QtTest
    // expects: the program name, then the QtTest options.
    argv[1] = argv[0];
    return found->second(argc - 1, argv + 1);
}
