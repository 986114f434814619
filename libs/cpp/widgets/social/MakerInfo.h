#pragma once

#include <QString>

namespace QZWidgets {

// The makers' name, addresses and pages, and the redirects of their web
// service that count shares and follows. The addresses are settings of the
// build, empty unless set; whatever needs an empty one offers nothing.
class MakerInfo
{
public:
    enum Address {
        WebAddress,     // home page, "https://www.example.com"
        SiteName,       // web site without its top-level domain, "www.example"
        ContactMail,    // support mail address
        YouTubeAddress, // channel, without the subscription prompt
        FacebookAddress,
        TwitterAddress,
        VKontakteAddress,
    };

    static QString name();

    // The build's value unless set at run time (tests, special builds).
    static QString address(Address which);
    static void setAddress(Address which, const QString& value);

    static QString webAddress() { return address(WebAddress); }
    static QString siteName() { return address(SiteName); }
    static QString contactMail() { return address(ContactMail); }

    // The makers' own pages on the social networks; empty when not set.
    static QString youTubeChannel(); // with the subscription prompt
    static QString facebookPage() { return address(FacebookAddress); }
    static QString twitterPage() { return address(TwitterAddress); }
    static QString vkontaktePage() { return address(VKontakteAddress); }

    // The makers' web service; the build's service address unless set.
    static QString serviceAddress();
    static void setServiceAddress(const QString& address);
    // The service address over https, without trailing slashes; empty
    // without a service address.
    static QString secureServiceAddress();
    // The same for any address: https in front, trailing slashes dropped.
    static QString secureAddress(const QString& address);

    // Up to and including "link=": the link to pass on is appended as it is.
    // Empty without a service address; links then open directly.
    static QString shareRedirect();
    static QString joinRedirect();

    // `link` behind `redirect`, or `link` itself when there is no redirect.
    static QString throughRedirect(const QString& redirect, const QString& link);
};

} // namespace QZWidgets
