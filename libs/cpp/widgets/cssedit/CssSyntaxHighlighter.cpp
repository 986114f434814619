/*
 * Colours a document line by line as Qt asks for it. highlightBlock() takes the state the line
 * before ended in, lets colourLine() scan the text from left to right, and stores the state it
 * returns for the line after. When a stored state changes, Qt goes on to the next line by itself,
 * so typing a comment opener recolours the lines below. colourLine() touches no document: it
 * reports ranges through the painter it is given.
 */
#include "widgets/cssedit/CssSyntaxHighlighter.h"

#include <QTextDocument>

namespace QZWidgets {

namespace {

// Normal is -1 because previousBlockState() gives that for the first line and after a line with no
// state set.
enum BlockState { Normal = -1, InComment = 0, InString = 1 };

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// Beyond ASCII other numerals count too, such as a superscript two.
bool isNumberCharacter(QChar c)
{
    return c.unicode() < 128 ? (c >= QLatin1Char('0') && c <= QLatin1Char('9')) : c.isNumber();
}

} // namespace

CssSyntaxHighlighter::CssSyntaxHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document)
    , m_keywords({"foreach", "bool",    "int",       "void",   "double", "float",  "char",    "delete",    "class",
                  "const",   "virtual", "mutable",   "this",   "struct", "union",  "throw",   "for",       "if",
                  "else",    "false",   "namespace", "switch", "case",   "public", "private", "protected", "new",
                  "return",  "using",   "true",      "->",     ">>",     "<<",     ">",       "<",         "(",
                  ")",       "{",       "}",         "[",      "]",      "+",      "-",       "*",         "/",
                  "=",       "!",       ".",         ",",      ";",      ":",      "&",       "emit",      "connect",
                  "SIGNAL",  "|",       "SLOT",      "slots",  "signals"})
{
    // The lists keep the order of m_keywords, and the first match wins, so a longer keyword must
    // stand before one it begins with: with "for" ahead of "foreach", the "each" would stay
    // uncoloured. An empty keyword is not allowed, as at(0) needs a character.
    for (const QString& keyword : qAsConst(m_keywords))
        m_keywordsByFirst[keyword.at(0)].append(keyword);
}

CssSyntaxHighlighter::~CssSyntaxHighlighter() = default;

void CssSyntaxHighlighter::highlightBlock(const QString& text)
{
    if (text.length() > LongestColouredLine) {
        // The line is not scanned, so the state it came in with is passed on: a comment opened
        // above it still runs on below.
        const int carried = previousBlockState();
        setCurrentBlockState(carried == InComment || carried == InString ? carried : Normal);
        return;
    }
    setCurrentBlockState(colourLine(text, previousBlockState(), [this](int start, int count, const QColor& colour) {
        setFormat(start, count, colour);
    }));
}

int CssSyntaxHighlighter::colourLine(const QString& text, int previousState, const Painter& paint) const
{
    const QColor keywordColour(Qt::white);
    const QColor commentColour(Qt::darkGray);
    const QColor hashColour(Qt::green);
    const QColor literalColour(Qt::cyan);

    int state = previousState;
    if (state != InComment && state != InString)
        state = Normal;
    // Stays 0 for a comment or string carried over from the line before, which is then coloured
    // from the first character.
    int start = 0;
    const int length = text.length();
    int i = 0;
    while (i < length) {
        if (state == InComment) {
            if (text.midRef(i, 2) == QLatin1String("*/")) {
                paint(start, i - start + 2, commentColour);
                i += 2;
                state = Normal;
            } else {
                ++i;
            }
            continue;
        }
        if (state == InString) {
            // A carried-over string can meet a quote at position 0, where there is no character
            // before it to look at.
            const bool escaped = i > 0 && text.at(i - 1) == QLatin1Char('\\');
            if (isQuote(text.at(i)) && !escaped) {
                paint(start, i - start + 1, literalColour);
                state = Normal;
            }
            ++i;
            continue;
        }
        if (text.midRef(i, 2) == QLatin1String("//")) {
            paint(i, length - i, commentColour);
            break;
        }
        if (text.at(i) == QLatin1Char('#')) {
            paint(i, length - i, hashColour);
            break;
        }
        if (isNumberCharacter(text.at(i))) {
            paint(i, 1, literalColour);
            ++i;
        } else if (text.midRef(i, 2) == QLatin1String("/*")) {
            // Nothing is painted yet, as the length is known only at the closing mark or at the
            // end of the line.
            start = i;
            state = InComment;
            ++i;
        } else if (isQuote(text.at(i))) {
            start = i;
            state = InString;
            ++i;
        } else {
            int matched = 0;
            const auto candidates = m_keywordsByFirst.constFind(text.at(i));
            if (candidates != m_keywordsByFirst.constEnd()) {
                for (const QString& keyword : candidates.value()) {
                    // Near the end of the line midRef() gives a shorter piece, which simply does
                    // not match.
                    if (text.midRef(i, keyword.length()) == keyword) {
                        matched = keyword.length();
                        break;
                    }
                }
            }
            if (matched > 0) {
                paint(i, matched, keywordColour);
                i += matched;
            } else {
                ++i;
            }
        }
    }
    // What is still open is coloured to the end of the line. An empty line inside a comment paints
    // nothing but still returns InComment, so the comment passes through it.
    if (state == InComment)
        paint(start, length - start, commentColour);
    else if (state == InString)
        paint(start, length - start, literalColour);
    return state;
}

} // namespace QZWidgets
