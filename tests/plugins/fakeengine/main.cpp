#include "CFakeEngine.h"

#include <QCoreApplication>

#include <cstdio>

// orvane_fakeengine <socket path>: prints "listening" once a client can
// connect, and ends on the line "quit" or when it cannot listen.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    CFakeEngine engine;
    if (arguments.size() < 2 || !engine.listen(arguments.at(1))) {
        std::fprintf(stderr, "fakeengine: cannot listen\n");
        return 1;
    }
    std::printf("listening\n");
    std::fflush(stdout);
    return app.exec();
}
