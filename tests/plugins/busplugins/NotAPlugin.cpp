// An ordinary shared library: loadable, but without Qt's plug-in entry points.
extern "C" int orvaneNotAPlugin()
{
    return 42;
}
