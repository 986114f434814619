/*
 * Composes the web, store, share and mail links as strings; it opens none of them. One of the two
 * setup methods should run first: each fills the app page link and the share links, and the later
 * call overwrites the earlier one. The support, rating and tell-a-friend links then start from
 * that page link, some with a fallback when it is empty. Store links come from the lookup function
 * given to the constructor or, without one, from the small table built there. An empty string
 * means that there is no link, and callers have to check for it.
 */
#include "widgets/app/AppLinks.h"

#include "ZTools/os/OsInfo.h"
#include "widgets/social/MakerInfo.h"

#include <QCoreApplication>
#include <QUrl>

namespace QZWidgets {

namespace {

// ratingUrl searches for the "//pdp/?productid=" part of this text, so the two must be changed
// together.
const char kStoreProductPrefix[] = "ms-windows-store://pdp/?productid=";
const char kStorePublisherPage[] = "ms-windows-store://publisher/?name=Lumetra";

// Serves both as the default page name and as the key into the store table. toLower does not
// depend on the user's locale, so the key is the same on every system.
QString lowerApplicationName()
{
    return QCoreApplication::applicationName().toLower();
}

// Lets callers append "/apps/" without doubling the slash: " site// " becomes "site". A text of
// slashes alone becomes empty and so counts as no site.
QString withoutTrailingSlashes(QString address)
{
    address = address.trimmed();
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

// The makers' rating page lives on their application web service, always
// reached over https.
QString ratingPage()
{
    const QString base = MakerInfo::secureServiceAddress();
    if (base.isEmpty())
        return QString();
    // The name is percent-encoded because a space or "&" in it would break the query: "my app" is
    // sent as "my%20app".
    return base + QStringLiteral("/rate.php?appname=")
           + QString::fromLatin1(QUrl::toPercentEncoding(lowerApplicationName()));
}

} // namespace

// Table keys must be lower case, since storeProductUrl lowers the name before it searches. A
// lookup function passed in replaces the table for lookUpStore, but storeId and storeIdFor still
// read the table.
AppLinks::AppLinks(StoreLookup storeLookup)
    : m_storeLookup(std::move(storeLookup))
{
    // The makers' other products are not part of this program; only its own
    // row is needed for its store links.
    m_storeIds.insert(QStringLiteral("bassclefora"), QStringLiteral("9NBCLF4RA2V7"));
}

QString AppLinks::lookUpStore(const QString& link) const
{
    return m_storeLookup ? m_storeLookup(link) : storeProductUrl(link);
}

// Takes a page link or a bare name, as only the part after the last "/" counts:
// "site/apps/BassClefOra/" loses its closing slash and is looked up as "bassclefora". An empty
// link or an unknown name gives an empty result.
QString AppLinks::storeProductUrl(const QString& link) const
{
    QString text = link;
    if (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    const QString last = text.split(QLatin1Char('/')).last();
    const QString key = last.toLower();
    if (key.isEmpty() || !m_storeIds.contains(key))
        return QString();
    return QLatin1String(kStoreProductPrefix) + m_storeIds.value(key);
}

QString AppLinks::storeIdFor(const QString& slug) const
{
    // The slug is used as it is, so it must already be lower case; an unknown one gives an empty
    // string.
    return m_storeIds.value(slug);
}

QString AppLinks::storeId() const
{
    return storeIdFor(lowerApplicationName());
}

QString AppLinks::storePublisherPage()
{
    return QLatin1String(kStorePublisherPage);
}

// The language picks the ending of the site's domain, not a folder: site "name", language "de" and
// page "app" give "name.de/app". "de" and "ru" have their own site in any case, other languages
// only with ownPages; the rest go to "org".
void AppLinks::setupShareUrls(const QString& pageName, const QString& language, bool ownPages)
{
    const QString page = pageName.isEmpty() ? lowerApplicationName() : pageName;
    QString part;
    if (language == QLatin1String("de"))
        part = QStringLiteral("de/");
    else if (language == QLatin1String("ru"))
        part = QStringLiteral("ru/");
    else if (ownPages)
        part = language + QLatin1Char('/');
    else
        part = QStringLiteral("org/");

    const QString site = MakerInfo::siteName();
    if (site.isEmpty()) {
        // No site: nothing to point a friend to.
        m_appPageUrl.clear();
        m_facebookShareUrl.clear();
        m_twitterShareUrl.clear();
        return;
    }
    m_appPageUrl = QStringLiteral("http://") + site + QLatin1Char('.') + part + page;
    m_facebookShareUrl = QStringLiteral("https://www.facebook.com/sharer.php?u=") + m_appPageUrl;
    m_twitterShareUrl = QStringLiteral("https://twitter.com/home?status=") + m_appPageUrl;
}

void AppLinks::setupSocialPageUrls(const QString& pageName)
{
    const QString page = pageName.isEmpty() ? lowerApplicationName() : pageName;
    const QString site = withoutTrailingSlashes(MakerInfo::webAddress());
    if (site.isEmpty()) {
        m_appPageUrl.clear();
        m_facebookShareUrl.clear();
        m_twitterShareUrl.clear();
        m_vkontakteShareUrl.clear();
        return;
    }
    const QString apps = site + QStringLiteral("/apps/");
    // The page name appears twice, as folder and as start of the file name: page "app" gives
    // "apps/app/appfacebook.php". The share links thus lead to pages on the makers' site, not
    // straight to the networks.
    const QString perNetwork = apps + page + QLatin1Char('/') + page;
    m_facebookShareUrl = perNetwork + QStringLiteral("facebook.php");
    m_twitterShareUrl = perNetwork + QStringLiteral("twitter.php");
    m_vkontakteShareUrl = perNetwork + QStringLiteral("vkontakte.php");
    m_appPageUrl = apps + page;
}

QString AppLinks::supportPageUrl() const
{
    // Falls back to the makers' site while no page link is set; this can be empty as well.
    return m_appPageUrl.isEmpty() ? MakerInfo::webAddress() : m_appPageUrl;
}

void AppLinks::setPromotedAppTexts(const QString& first, const QString& second)
{
    m_promotedAppFirstText = first;
    m_promotedAppSecondText = second;
}

QString AppLinks::shareAppName() const
{
    return m_longShareText.isEmpty() ? QCoreApplication::applicationName() : m_longShareText;
}

QString AppLinks::ratingUrl(bool storeBuild) const
{
    if (!storeBuild)
        return ratingPage();
    QString link = lookUpStore(m_appPageUrl);
    // Turns a product link into one for the review page: "//pdp/?productid=X" becomes
    // "//review/?ProductId=X". An empty link, or one from a lookup function without that text,
    // stays as it is.
    link.replace(QLatin1String("//pdp/?productid="), QLatin1String("//review/?ProductId="));
    return link;
}

// The app page link wins whenever there is one. Without it a store build prefers its store link,
// and the address under the makers' site remains for other builds or when the store knows no such
// app.
QString AppLinks::tellFriendLink(bool storeBuild) const
{
    QString link = m_appPageUrl;
    if (link.isEmpty()) {
        const QString site = withoutTrailingSlashes(MakerInfo::webAddress());
        if (!site.isEmpty())
            link = site + QLatin1Char('/') + lowerApplicationName();
        if (storeBuild) {
            QString store = lookUpStore(lowerApplicationName());
            // Table links do not contain this text, so it matters only for a lookup function that
            // returns a macappstore link; as https a friend can open it in a browser.
            store.replace(QLatin1String("macappstore"), QLatin1String("https"));
            if (!store.isEmpty())
                link = store;
        }
    }
    return link;
}

QString AppLinks::tellFriendSubject() const
{
    return QStringLiteral("Check out the cool ") + QCoreApplication::applicationName() + QStringLiteral(" app!");
}

QString AppLinks::tellFriendBody(bool storeBuild) const
{
    const QString link = tellFriendLink(storeBuild);
    QString body = shareAppName();
    // Without a link the body is the name or long share text alone, with no dangling " - ".
    if (!link.isEmpty())
        body += QStringLiteral(" - ") + link;
    return body;
}

// The subject tells the makers what the sender runs: name, version, system and language. "I" at
// the end marks a build that is not from the store. Without a contact address the link is empty,
// so that no mail without a recipient is started.
QString AppLinks::contactMail(const QString& language, bool storeBuild) const
{
    const QString address = MakerInfo::contactMail();
    if (address.isEmpty())
        return QString();
    const QString system
        = osName() + QLatin1Char(' ') + language + QLatin1Char(' ') + (storeBuild ? QString() : QStringLiteral("I"));
    const QString subject = QStringLiteral("Contact (") + QCoreApplication::applicationName() + QLatin1Char(' ')
                            + QCoreApplication::applicationVersion() + QStringLiteral(") ") + system;
    return mailLink(address, subject, QString());
}

// Every part is percent-encoded so that "&" or "?" in a text cannot end its field early: "A & B"
// becomes "A%20%26%20B". "@" and "+" are kept in the address, where they belong. An empty address
// is allowed and leaves the recipient open.
QString AppLinks::mailLink(const QString& address, const QString& subject, const QString& body)
{
    return QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(address, "@+"))
           + QStringLiteral("?subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject))
           + QStringLiteral("&body=") + QString::fromLatin1(QUrl::toPercentEncoding(body));
}

QString AppLinks::osName()
{
    return OsInfo::systemName();
}

QString AppLinks::bundleIdentifier()
{
    const QStringList parts = QCoreApplication::organizationDomain().split(QLatin1Char('.'));
    return parts.last() + QLatin1Char('.') + parts.first() + QLatin1Char('.') + QCoreApplication::applicationName();
}

} // namespace QZWidgets
