#pragma once

#include <QString>

namespace QZWidgets {

// The makers' name, web address and pages, and the redirects of their web
// service that count shares and follows.
class MakerInfo
{
public:
    static QString name();
    static QString webAddress();

    // The makers' own pages on the social networks.
    static QString youTubeChannel(); // with the subscription prompt
    static QString facebookPage();
    static QString twitterPage();
    static QString vkontaktePage();

    // The makers' web service; the build's service address unless set.
    static QString serviceAddress();
    static void setServiceAddress(const QString& address);

    // Up to and including "link=": the link to pass on is appended as it is.
    // Empty without a service address; links then open directly.
    static QString shareRedirect();
    static QString joinRedirect();

    // `link` behind `redirect`, or `link` itself when there is no redirect.
    static QString throughRedirect(const QString& redirect, const QString& link);
};

} // namespace QZWidgets
