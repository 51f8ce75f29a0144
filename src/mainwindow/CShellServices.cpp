/*
 * Function-local static, built on first call and shared by every caller.
 */
#include "CShellServices.h"

CShellServices &CShellServices::instance()
{
    static CShellServices services;
    return services;
}
