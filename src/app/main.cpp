#include "RunApplication.h"

// A crash anywhere below is caught by the crash guard that runApplication
// installs once the application object exists; the next start reports it.
int main(int argc, char **argv)
{
    return runApplication(argc, argv);
}
