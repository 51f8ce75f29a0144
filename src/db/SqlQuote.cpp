/*
 * Strips single quotes from a text and wraps it in them.
 */
#include "SqlQuote.h"

QString sqlQuote(QString value)
{
    value.remove(QLatin1Char('\''));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}
