#include "widgets/cssedit/CssSyntaxHighlighter.h"

namespace QZWidgets {

namespace {

enum BlockState { Normal = -1, InComment = 0, InString = 1 };

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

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
}

CssSyntaxHighlighter::~CssSyntaxHighlighter() = default;

void CssSyntaxHighlighter::highlightBlock(const QString& text)
{
    const QColor keywordColour(Qt::white);
    const QColor commentColour(Qt::darkGray);
    const QColor hashColour(Qt::green);
    const QColor literalColour(Qt::cyan);

    int state = previousBlockState();
    if (state != InComment && state != InString)
        state = Normal;
    int start = 0;
    const int length = text.length();
    int i = 0;
    while (i < length) {
        if (state == InComment) {
            if (text.midRef(i, 2) == QLatin1String("*/")) {
                setFormat(start, i - start + 2, commentColour);
                i += 2;
                state = Normal;
            } else {
                ++i;
            }
            continue;
        }
        if (state == InString) {
            const bool escaped = i > 0 && text.at(i - 1) == QLatin1Char('\\');
            if (isQuote(text.at(i)) && !escaped) {
                setFormat(start, i - start + 1, literalColour);
                state = Normal;
            }
            ++i;
            continue;
        }
        if (text.midRef(i, 2) == QLatin1String("//")) {
            setFormat(i, length - i, commentColour);
            break;
        }
        if (text.at(i) == QLatin1Char('#')) {
            setFormat(i, length - i, hashColour);
            break;
        }
        if (isNumberCharacter(text.at(i))) {
            setFormat(i, 1, literalColour);
            ++i;
        } else if (text.midRef(i, 2) == QLatin1String("/*")) {
            start = i;
            state = InComment;
            ++i;
        } else if (isQuote(text.at(i))) {
            start = i;
            state = InString;
            ++i;
        } else {
            int matched = 0;
            for (const QString& keyword : m_keywords) {
                if (text.midRef(i, keyword.length()) == keyword) {
                    matched = keyword.length();
                    break;
                }
            }
            if (matched > 0) {
                setFormat(i, matched, keywordColour);
                i += matched;
            } else {
                ++i;
            }
        }
    }
    if (state == InComment)
        setFormat(start, length - start, commentColour);
    else if (state == InString)
        setFormat(start, length - start, literalColour);
    setCurrentBlockState(state);
}

} // namespace QZWidgets
