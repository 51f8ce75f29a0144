#pragma once

// What an add or import job did with the pictures it was given.
struct EmoticonAddCountData
{
    int failed = 0;
    int existing = 0;
    int added = 0;
    int total = 0;
    int tooBig = 0;
    // The import stopped at one of its limits: what it wrote stays, the
    // entries from there on count as failed.
    bool cutShort = false;
};
