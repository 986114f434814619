/*
 * Shrinks a script by sliding a two-character window over it: m_a is the next character to write,
 * m_b the one after it. run() judges the pair and has action() write or drop one of them. action()
 * refills m_b through next(), which reduces comments to whitespace, but copies string and regular
 * expression literals through get(), so comment marks inside them stay. A failure sets m_error and
 * leaves kEnd in m_a, which ends the loop.
 */
#include "ZTools/text/ScriptMinifier.h"

namespace ZTools {

namespace {

constexpr int kEnd = -1;

class Minifier
{
public:
    explicit Minifier(const QString& source)
        : m_input(source)
    {
    }

    QString run(QString* error)
    {
        // readByte() would turn this mark into a '?' at the head of the output.
        if (!m_input.isEmpty() && m_input.at(0) == QChar(0xFEFF))
            m_index = 1;
        if (peek() == 239) { // a UTF-8 byte order mark read as Latin-1
            get();
            get();
            get();
        }
        // The window starts as if after a line break, and action(3) just fills m_b. A script
        // starting with a letter therefore yields a leading newline.
        m_a = '\n';
        action(3);
        while (m_a != kEnd && m_error.isEmpty()) {
            if (m_a == ' ') {
                // A space stays between two word characters: "var x" keeps it, while "x = 1"
                // becomes "x=1".
                action(isAlphanum(m_b) ? 1 : 2);
            } else if (m_a == '\n') {
                if (m_b == ' ')
                    action(3);
                else if (isOneOf(m_b, "{[(+-!~"))
                    action(1);
                else
                    action(isAlphanum(m_b) ? 1 : 2);
            } else if (m_b == ' ') {
                action(isAlphanum(m_a) ? 1 : 3);
            } else if (m_b == '\n') {
                // A statement may end after these characters without a semicolon, so the line
                // break has to stay.
                if (isOneOf(m_a, "}])+-\"'`"))
                    action(1);
                else
                    action(isAlphanum(m_a) ? 1 : 3);
            } else {
                action(1);
            }
        }
        // Empty on success; after a failure the output written so far is still returned.
        if (error)
            *error = m_error;
        return m_output;
    }

private:
    static bool isOneOf(int c, const char* set)
    {
        for (; *set; ++set)
            if (c == *set)
                return true;
        return false;
    }

    static bool isAlphanum(int c)
    {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$'
               || c == '\\' || c > 126;
    }

    int readByte()
    {
        if (m_index >= m_input.size())
            return kEnd;
        const ushort code = m_input.at(m_index++).unicode();
        return code > 0xff ? '?' : int(code);
    }

    int get()
    {
        int c = m_lookahead;
        m_lookahead = kEnd;
        if (c == kEnd)
            c = readByte();
        if (c >= ' ' || c == '\n' || c == kEnd)
            return c;
        if (c == '\r')
            return '\n';
        return ' ';
    }

    int peek()
    {
        // The character is held back for the next get(); kEnd in m_lookahead means none is held.
        m_lookahead = get();
        return m_lookahead;
    }

    int next()
    {
        int c = get();
        if (c == '/') {
            const int following = peek();
            if (following == '/') {
                do
                    c = get();
                while (c != '\n' && c != kEnd);
            } else if (following == '*') {
                get();
                for (;;) {
                    c = get();
                    if (c == '*') {
                        if (peek() == '/') {
                            get();
                            c = ' ';
                            break;
                        }
                    } else if (c == kEnd) {
                        m_error = QStringLiteral("Unterminated comment.");
                        break;
                    }
                }
            }
        }
        // m_y is what next() returned before m_x, so action() can tell which whitespace stood
        // before m_b.
        m_y = m_x;
        m_x = c;
        return c;
    }

    void put(int c) { m_output += QChar(ushort(c)); }

    // The steps run on from d: 1 writes m_a, moves m_b into m_a and reads a new m_b; 2 drops m_a
    // unwritten; 3 keeps m_a and replaces m_b.
    void action(int d)
    {
        if (d <= 1) {
            put(m_a);
            // Without the separator "a + +b" would become "a++b"; this way it gives "a+ +b".
            if ((m_y == '\n' || m_y == ' ') && isOneOf(m_a, "+-*/") && isOneOf(m_b, "+-*/"))
                put(m_y);
        }
        if (d <= 2) {
            m_a = m_b;
            if (m_a == '\'' || m_a == '"' || m_a == '`') {
                for (;;) {
                    put(m_a);
                    m_a = get();
                    // m_b still holds the opening quote, so the literal ends at the same kind of
                    // quote.
                    if (m_a == m_b)
                        break;
                    if (m_a == '\\') {
                        put(m_a);
                        // The escaped character is taken without the quote test, so \" does not
                        // end the string.
                        m_a = get();
                    }
                    if (m_a == kEnd) {
                        m_error = QStringLiteral("Unterminated string literal.");
                        return;
                    }
                }
            }
        }
        m_b = next();
        if (!m_error.isEmpty()) {
            m_a = kEnd;
            return;
        }
        // After one of these characters a slash starts a regular expression, as in "a=/x/"; after
        // a name, as in "a/b", it divides.
        if (m_b == '/' && (isOneOf(m_a, "(,=:[!&|?+-~*/{") || m_a == '\n')) {
            put(m_a);
            if (m_a == '/' || m_a == '*')
                put(' ');
            put(m_b);
            for (;;) {
                m_a = get();
                // A slash inside a set does not end the expression: /[/]/ is copied whole.
                if (m_a == '[') {
                    for (;;) {
                        put(m_a);
                        m_a = get();
                        if (m_a == ']')
                            break;
                        if (m_a == '\\') {
                            put(m_a);
                            m_a = get();
                        }
                        if (m_a == kEnd) {
                            m_error = QStringLiteral("Unterminated set in regular expression literal.");
                            return;
                        }
                    }
                } else if (m_a == '/') {
                    break;
                } else if (m_a == '\\') {
                    put(m_a);
                    m_a = get();
                }
                if (m_a == kEnd) {
                    m_error = QStringLiteral("Unterminated regular expression literal.");
                    return;
                }
                put(m_a);
            }
            peek();
            m_b = next();
            if (!m_error.isEmpty())
                m_a = kEnd;
        }
    }

    QString m_output;
    QString m_input;
    int m_index = 0;
    int m_lookahead = kEnd;
    int m_x = kEnd;
    int m_y = kEnd;
    int m_a = kEnd;
    int m_b = kEnd;
    QString m_error;
};

} // namespace

// The read position and window are never reset, so each call needs its own Minifier.
QString minifyScript(const QString& source, QString* error)
{
    return Minifier(source).run(error);
}

} // namespace ZTools
