#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

namespace QZWidgets {

// The links the shell opens and hands out: the application page, share
// links, store product links, the rating page, contact and tell-a-friend
// mails, the privacy policy and the promoted application, with the texts
// that go into them. Builds links only; opening them is the caller's.
class AppLinks
{
public:
    // Turns a slug or an address ending in one into the store product page
    // the program offers; a subclass of the application object may answer
    // differently from the store-id table.
    using StoreLookup = std::function<QString(const QString& link)>;

    // Without a lookup, the store-id table answers.
    explicit AppLinks(StoreLookup storeLookup = StoreLookup());

    // --- Store -------------------------------------------------------------
    // The store product page for a slug or an address ending in one; empty
    // for a product the store-id table lacks.
    QString storeProductUrl(const QString& link) const;
    const QMap<QString, QString>& storeIds() const { return m_storeIds; }
    QString storeIdFor(const QString& slug) const;
    QString storeId() const;
    static QString storePublisherPage();

    // --- Pages and share links ---------------------------------------------
    // The application page and the Facebook and Twitter share links of the
    // makers' site for a language; `ownPages` when the language has pages of
    // its own. The page name defaults to the application name in lower case.
    // Without a site they are all empty.
    void setupShareUrls(const QString& pageName, const QString& language, bool ownPages);
    // The same links on the makers' applications site.
    void setupSocialPageUrls(const QString& pageName);

    QString appPageUrl() const { return m_appPageUrl; }
    void setAppPageUrl(const QString& url) { m_appPageUrl = url; }
    QString facebookShareUrl() const { return m_facebookShareUrl; }
    QString extraShareUrl() const { return m_extraShareUrl; }
    QString twitterShareUrl() const { return m_twitterShareUrl; }
    QString vkontakteShareUrl() const { return m_vkontakteShareUrl; }
    void setFacebookShareUrl(const QString& url) { m_facebookShareUrl = url; }
    void setExtraShareUrl(const QString& url) { m_extraShareUrl = url; }
    void setTwitterShareUrl(const QString& url) { m_twitterShareUrl = url; }
    void setVKontakteShareUrl(const QString& url) { m_vkontakteShareUrl = url; }

    QString privacyPolicyUrl() const { return m_privacyPolicyUrl; }
    void setPrivacyPolicyUrl(const QString& url) { m_privacyPolicyUrl = url; }
    // The application page, else the makers' home page.
    QString supportPageUrl() const;

    void setPromotedAppTexts(const QString& first, const QString& second);
    QString promotedAppUrl() const { return m_promotedAppUrl; }
    void setPromotedAppUrl(const QString& url) { m_promotedAppUrl = url; }

    // --- Share texts and mails ---------------------------------------------
    // The long share text, or the application name when there is none.
    QString shareAppName() const;
    void setLongShareText(const QString& text) { m_longShareText = text; }
    QString shortShareText() const { return m_shortShareText; }
    void setShortShareText(const QString& text) { m_shortShareText = text; }

    // The rating page: the makers' web page outside the store, the store's
    // review page of the application page's product inside it.
    QString ratingUrl(bool storeBuild) const;
    // The address a tell-a-friend mail points to: the application page, else
    // the makers' page of it or its store page; empty when there is none.
    QString tellFriendLink(bool storeBuild) const;
    QString tellFriendSubject() const;
    QString tellFriendBody(bool storeBuild) const;
    // A mail to the makers naming program, system and language; empty
    // without a contact address.
    QString contactMail(const QString& language, bool storeBuild) const;
    // "mailto:" with subject and body encoded, so that "&", "#" or "?" in
    // them stay text.
    static QString mailLink(const QString& address, const QString& subject, const QString& body);

    // The system as the contact mail names it ("Win 10" on Windows).
    static QString osName();
    // The organization domain reversed and the application name.
    static QString bundleIdentifier();

private:
    QString lookUpStore(const QString& link) const;

    StoreLookup m_storeLookup;
    QMap<QString, QString> m_storeIds;
    QString m_appPageUrl;
    QString m_facebookShareUrl;
    QString m_extraShareUrl;
    QString m_twitterShareUrl;
    QString m_vkontakteShareUrl;
    QString m_privacyPolicyUrl;
    QString m_promotedAppFirstText;
    QString m_promotedAppSecondText;
    QString m_promotedAppUrl;
    QString m_longShareText;
    QString m_shortShareText;
};

} // namespace QZWidgets
