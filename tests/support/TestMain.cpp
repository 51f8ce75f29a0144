/*
 * Entry point of the test program; CTestRunner::run does all the work.
 */
#include "CTestRunner.h"

int main(int argc, char **argv)
{
    return CTestRunner::run(argc, argv);
}
