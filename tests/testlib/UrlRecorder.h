#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace BcTest {

// Takes over the desktop's link handling while it lives: every link the
// code under test opens is recorded, nothing reaches a browser or mail
// program.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    explicit UrlRecorder(const QStringList& schemes = {"http", "https", "mailto", "file", "ms-windows-store"})
        : m_schemes(schemes)
    {
        for (const QString& scheme : m_schemes)
            QDesktopServices::setUrlHandler(scheme, this, "openUrl");
    }
    ~UrlRecorder() override
    {
        for (const QString& scheme : m_schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QList<QUrl> urls;

    // The links as text, in the order they were opened.
    QStringList texts() const
    {
        QStringList list;
        for (const QUrl& url : urls)
            list << url.toString();
        return list;
    }

public slots:
    void openUrl(const QUrl& url) { urls.append(url); }

private:
    QStringList m_schemes;
};

} // namespace BcTest
