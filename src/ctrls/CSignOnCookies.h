#pragma once

class QNetworkCookieJar;

// The single-sign-on cookies a web view of the client carries: "imAuthId"
// for the sign-on handshake address, "IMTGC" and "im_ids_r_me" for the
// passport address. Without a domain and path of their own the cookies take
// the host and folder of the address they are set for, so each goes only
// there. Empty values give no cookie.
class CSignOnCookies
{
public:
    CSignOnCookies() = delete;

    // A new jar, without a parent, holding the current values; an empty jar
    // while no one is signed on.
    static QNetworkCookieJar *newJar();
};
