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
//
// A large text is coloured a slice of lines per event loop turn after
// highlightInSlices(), so the page stays responsive while a file loads; a
// line longer than LongestColouredLine (a minified sheet) stays plain, as
// its formats would cost many times its size.
class CssSyntaxHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    explicit CssSyntaxHighlighter(QTextDocument* document);
    ~CssSyntaxHighlighter() override;

    const QStringList& keywords() const { return m_keywords; }

    static constexpr int LongestColouredLine = 64 * 1024;

    // Colours the document's lines from the first one on, in slices, from
    // the next event loop turn; lines not reached yet stay plain, edits
    // among them too until the slices reach them. Call it before the text
    // is set, so that setting it colours nothing at once.
    void highlightInSlices();
    bool isHighlighting() const { return m_slicing; }

signals:
    void highlightingFinished();

protected:
    void highlightBlock(const QString& text) override;

private:
    using Painter = std::function<void(int start, int count, const QColor& colour)>;
    // Colours one line through `paint`; the state it leaves for the next.
    int colourLine(const QString& text, int previousState, const Painter& paint) const;
    void highlightSlice();

    QStringList m_keywords;
    // The keywords by their first character, in the order of m_keywords.
    QHash<QChar, QVector<QString>> m_keywordsByFirst;
    bool m_slicing = false;
    // Lines before this one are coloured while slicing.
    int m_readyBlocks = 0;
};

} // namespace QZWidgets
