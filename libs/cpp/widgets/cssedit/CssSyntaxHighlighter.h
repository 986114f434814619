#pragma once

#include <QStringList>
#include <QSyntaxHighlighter>

namespace QZWidgets {

// Colours style-sheet (and C++-like) text: keywords and punctuation white,
// comments dark grey, lines from "#" green, digits and quoted strings cyan.
// Block comments and strings carry over from one line to the next.
class CssSyntaxHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    explicit CssSyntaxHighlighter(QTextDocument* document);
    ~CssSyntaxHighlighter() override;

    const QStringList& keywords() const { return m_keywords; }

protected:
    void highlightBlock(const QString& text) override;

private:
    QStringList m_keywords;
};

} // namespace QZWidgets
