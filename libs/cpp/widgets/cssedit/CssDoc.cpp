#include "widgets/cssedit/CssDoc.h"

#include "ZDesktop/Os.h"
#include "ZTools/FileReading.h"
#include "ZTools/FileWriting.h"
#include "ZTools/text/TextFileFormat.h"
#include "widgets/cssedit/CssSyntaxHighlighter.h"
#include "widgets/dialogs/ZMessageBox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QMessageBox>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

namespace QZWidgets {

namespace {

// Far beyond any style sheet; a larger file is not one.
constexpr qint64 maximumFileSize = 16 * 1024 * 1024;

// Text goes in pieces of about this many characters (ending at a line
// end), as many per event loop turn as fit in its time; a text of one
// piece goes in at once.
constexpr int kPieceCharacters = 16 * 1024;
constexpr int kSliceMilliseconds = 15;

// The length of a broken line's parts.
constexpr int kBrokenLineLength = 1000;

int longestLine(const QString& text)
{
    int longest = 0;
    for (int start = 0; start <= text.size();) {
        int end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        longest = qMax(longest, end - start);
        start = end + 1;
    }
    return longest;
}

bool isBreakAfter(QChar c)
{
    return c == QLatin1Char('}') || c == QLatin1Char(';') || c == QLatin1Char(' ');
}

// `text` with each line longer than `longest` broken into lines of at most
// kBrokenLineLength, after a "}", ";" or space near a part's end where
// there is one, never inside a surrogate pair.
QString brokenLines(const QString& text, int longest)
{
    QString shown;
    shown.reserve(text.size() + text.size() / (kBrokenLineLength / 2) + 1);
    for (int start = 0; start <= text.size();) {
        int end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        int at = start;
        if (end - start > longest) {
            while (end - at > kBrokenLineLength) {
                int cut = at + kBrokenLineLength;
                for (int i = cut; i > at + kBrokenLineLength / 2; --i) {
                    if (isBreakAfter(text.at(i - 1))) {
                        cut = i;
                        break;
                    }
                }
                if (text.at(cut).isLowSurrogate())
                    --cut;
                shown += text.midRef(at, cut - at);
                shown += QLatin1Char('\n');
                at = cut;
            }
        }
        shown += text.midRef(at, end - at);
        if (end < text.size())
            shown += QLatin1Char('\n');
        start = end + 1;
    }
    return shown;
}

} // namespace

CssDoc::CssDoc(QWidget* parent)
    : QPlainTextEdit(parent)
    , m_format(new ZTools::TextFileFormat)
{
    m_highlighter = new CssSyntaxHighlighter(document());
    applyEditorLook();
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        // A change of formats alone (the colouring) has as many characters
        // added as removed.
        if (!m_inserting && removed != added)
            textChangedElsewhere();
    });
}

CssDoc::~CssDoc() = default;

void CssDoc::applyEditorLook()
{
    QFont font(QStringLiteral("Lucida Console"), 12, QFont::Normal, false);
    document()->setDefaultFont(font);
    setStyleSheet(QStringLiteral("QPlainTextEdit{background: #000060; color: yellow;}"));
}

void CssDoc::reportFailure(const QString& title, const QString& text)
{
    ZMessageBox::warning(this, title, text, QMessageBox::Ok);
}

QString CssDoc::editedText() const
{
    if (m_loading || m_broken)
        return m_wholeText;
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

bool CssDoc::loadFile(const QString& fileName)
{
    // Only a regular file (a pipe or a device would never end), and only
    // one a style sheet can be.
    QByteArray bytes;
    QString why;
    if (!ZTools::readFileWhole(fileName, maximumFileSize, &bytes, &why)) {
        reportFailure(tr("Open"), why);
        return false;
    }
    m_loading = false;
    // The text shows with plain line breaks; saving gives it back the
    // file's own encoding and line ends.
    *m_format = ZTools::TextFileFormat::of(bytes);
    m_wholeText = m_format->decode(bytes);
    m_savedText = m_wholeText;
    m_savedBytes = bytes;
    m_fileName = fileName;
    // Laying out a line of megabytes takes seconds and gigabytes, and
    // typing in it as long each time.
    const int longest = longestLine(m_wholeText);
    m_broken = longest > LongestEditableLine;
    m_shownText = m_broken ? brokenLines(m_wholeText, LongestEditableLine) : m_wholeText;
    setNotice(m_broken ? tr("A line of %L1 characters is too long to edit here: it is shown broken into lines, "
                            "read-only. Apply, Save and Save As take the style sheet as the file holds it.")
                             .arg(longest)
                       : QString());

    int firstEnd = m_shownText.indexOf(QLatin1Char('\n'), qMin(m_shownText.size(), kPieceCharacters));
    firstEnd = firstEnd < 0 ? m_shownText.size() : firstEnd + 1;
    m_inserting = true;
    setPlainText(m_shownText.left(firstEnd));
    m_inserting = false;
    m_shownUpTo = firstEnd;
    if (m_shownUpTo < m_shownText.size()) {
        // The rest a slice per turn; the user's undo begins with the whole
        // text.
        m_loading = true;
        setReadOnly(true);
        document()->setUndoRedoEnabled(false);
        QTimer::singleShot(0, this, &CssDoc::loadSlice);
    } else {
        finishLoading();
    }
    emit changeWindowTitle(fileName);
    return true;
}

void CssDoc::loadSlice()
{
    if (!m_loading)
        return;
    QTextDocument* doc = document();
    QElapsedTimer clock;
    clock.start();
    QTextCursor cursor(doc);
    cursor.movePosition(QTextCursor::End);
    m_inserting = true;
    while (m_shownUpTo < m_shownText.size() && !clock.hasExpired(kSliceMilliseconds)) {
        int end = m_shownText.indexOf(QLatin1Char('\n'), qMin(m_shownText.size(), m_shownUpTo + kPieceCharacters));
        end = end < 0 ? m_shownText.size() : end + 1;
        cursor.insertText(m_shownText.mid(m_shownUpTo, end - m_shownUpTo));
        m_shownUpTo = end;
    }
    m_inserting = false;
    if (m_shownUpTo < m_shownText.size()) {
        QTimer::singleShot(0, this, &CssDoc::loadSlice);
        return;
    }
    m_loading = false;
    doc->setUndoRedoEnabled(true);
    doc->setModified(false);
    finishLoading();
}

void CssDoc::finishLoading()
{
    moveCursor(QTextCursor::Start);
    setReadOnly(m_broken);
    m_shownText.clear();
    if (!m_broken) {
        m_savedText = editedText();
        m_wholeText.clear();
    }
}

void CssDoc::textChangedElsewhere()
{
    if (m_loading) {
        m_loading = false;
        document()->setUndoRedoEnabled(true);
    }
    if (m_broken || !m_wholeText.isEmpty()) {
        m_broken = false;
        setReadOnly(false);
        m_wholeText.clear();
        m_shownText.clear();
        setNotice(QString());
    }
}

void CssDoc::setNotice(const QString& text)
{
    if (text == m_notice)
        return;
    m_notice = text;
    emit noticeChanged(text);
}

QString CssDoc::styleSheetText() const
{
    return m_loading || m_broken ? m_wholeText : toPlainText();
}

bool CssDoc::saveFile(const QString& fileName)
{
    const QString text = editedText();
    QByteArray bytes;
    if (text == m_savedText) {
        // Nothing was edited: the very bytes that were read, whatever the
        // file mixed (line ends, a character its encoding cannot hold).
        bytes = m_savedBytes;
    } else {
        QChar unfit;
        if (!m_format->encode(text, &bytes, &unfit)) {
            reportFailure(tr("Save"), tr("%1 is in the encoding %2, which cannot hold the character \"%3\" "
                                         "(U+%4) of the text. Nothing was saved.")
                                          .arg(QDir::toNativeSeparators(fileName), m_format->encodingName(), unfit)
                                          .arg(unfit.unicode(), 4, 16, QLatin1Char('0')));
            return false;
        }
    }
    // Replaced whole: a failure (a full disk) leaves the old file and names
    // its reason.
    QString reason;
    if (!ZTools::writeFileWhole(fileName, bytes, &reason)) {
        reportFailure(tr("Save"), tr("Cannot write %1:\n%2").arg(QDir::toNativeSeparators(fileName), reason));
        return false;
    }
    m_savedText = text;
    m_savedBytes = bytes;
    emit changeWindowTitle(fileName);
    return true;
}

void CssDoc::slotLoad()
{
    const QString name = Os::getOpenFileName(this, QString(), QString(), QString());
    if (!name.isEmpty())
        loadFile(name);
}

void CssDoc::slotSave()
{
    if (m_fileName.isEmpty()) {
        slotSaveAs();
        return;
    }
    saveFile(m_fileName);
}

void CssDoc::slotSaveAs()
{
    const QString name = Os::getSaveFileName(this, m_fileName, QString(), QString());
    if (name.isEmpty())
        return;
    // The new name sticks only once the text is in it.
    if (saveFile(name))
        m_fileName = name;
}

} // namespace QZWidgets
