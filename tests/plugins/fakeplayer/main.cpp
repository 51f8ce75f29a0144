#include "CFakePlayer.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    CFakePlayer player(app.arguments().mid(1));
    const int exitCode = player.start();
    return exitCode >= 0 ? exitCode : app.exec();
}
