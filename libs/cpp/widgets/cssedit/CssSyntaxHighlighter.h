#pragma once

#include <QHash>
#include <QStringList>
#include <QSyntaxHighlighter>
#include <QVector>

#include <functional>

namespace QZWidgets {

// Colours style-sheet (and C++-like) text: keywords and punctuation white,
// comments dark grey, lines from "#" green, digits and quoted strings cyan.
// Block comments and strings carry over from one line to the next.
// A line longer than LongestColouredLine (a minified sheet) stays plain,
// as its formats would cost many times its size.
class CssSyntaxHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    explicit CssSyntaxHighlighter(QTextDocument* document);
    ~CssSyntaxHighlighter() override;

    const QStringList& keywords() const { return m_keywords; }

    static constexpr int LongestColouredLine = 64 * 1024;

protected:
    void highlightBlock(const QString& text) override;

private:
    using Painter = std::function<void(int start, int count, const QColor& colour)>;
    // Colours one line through `paint`; the state it leaves for the next.
    int colourLine(const QString& text, int previousState, const Painter& paint) const;

    QStringList m_keywords;
    // The keywords by their first character, in the order of m_keywords.
    QHash<QChar, QVector<QString>> m_keywordsByFirst;
};

} // namespace QZWidgets
