#pragma once

#include <QByteArray>
#include <QPlainTextEdit>
#include <QString>

#include <memory>

namespace ZTools {
class TextFileFormat;
}

namespace QZWidgets {

class CssSyntaxHighlighter;

// The style-sheet text of the editor and the file it came from. A plain
// text edit: it lays out only the lines in view, where a rich one lays out
// the whole text, in time that grows with the square of its lines.
class CssDoc : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit CssDoc(QWidget* parent = nullptr);
    ~CssDoc() override;

    QString fileName() const { return m_fileName; }
    // The editor's own font and colours, whatever the application's style.
    void applyEditorLook();

    // Reads or writes a file; on failure nothing changes and a message box
    // says what went wrong. A file is written back in the encoding, byte
    // order mark and line ends it was read with (a new one in the locale's
    // encoding with LF), and unedited text as the very bytes read; text its
    // encoding cannot hold is refused.
    //
    // A large file goes in a slice per event loop turn, coloured as it
    // goes, the text read-only meanwhile, so the page stays responsive;
    // Apply and saving take the whole file all the same. A file with a line
    // too long to lay out at once (a minified sheet) shows that line broken
    // into short ones, read-only, and says so in notice().
    bool loadFile(const QString& fileName);
    bool saveFile(const QString& fileName);
    // Whether a file's text is still going in after loadFile().
    bool isLoading() const { return m_loading; }
    // The style sheet as the user has it: the text typed, or the file's own
    // while it loads or is shown broken.
    QString styleSheetText() const;
    // Why the text is shown as it is, when it is not as in the file; empty
    // otherwise.
    QString notice() const { return m_notice; }

    // A line longer than this is shown broken into lines, read-only.
    static constexpr int LongestEditableLine = 256 * 1024;

signals:
    void changeWindowTitle(QString title);
    void noticeChanged(QString text);

public slots:
    void slotLoad();
    void slotSave();
    void slotSaveAs();

private:
    void reportFailure(const QString& title, const QString& text);
    void loadSlice();
    void finishLoading();
    void setNotice(const QString& text);
    // A change not made by loading ends the loading, and the broken view.
    void textChangedElsewhere();
    // The text as typed, line breaks as "\n" (toPlainText() would turn
    // no-break spaces into spaces).
    QString editedText() const;

    QString m_fileName;
    std::unique_ptr<ZTools::TextFileFormat> m_format;
    // The text as last read or saved, and its bytes.
    QString m_savedText;
    QByteArray m_savedBytes;
    CssSyntaxHighlighter* m_highlighter = nullptr;
    // The file's text while it loads or shows broken; what is shown of it
    // and how much of that is in.
    QString m_wholeText;
    QString m_shownText;
    int m_shownUpTo = 0;
    bool m_loading = false;
    bool m_broken = false;
    bool m_inserting = false;
    QString m_notice;
};

} // namespace QZWidgets
