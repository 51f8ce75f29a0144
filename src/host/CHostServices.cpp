/*
 * Hands out the process's single set of services, built on first use.
 */
#include "CHostServices.h"

CHostServices &CHostServices::instance()
{
    static CHostServices services;
    return services;
}
