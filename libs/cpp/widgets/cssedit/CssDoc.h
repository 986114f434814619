#pragma once

#include <QByteArray>
#include <QString>
#include <QTextEdit>

#include <memory>

namespace ZTools {
class TextFileFormat;
}

namespace QZWidgets {

class CssSyntaxHighlighter;

// The style-sheet text of the editor and the file it came from.
class CssDoc : public QTextEdit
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
    bool loadFile(const QString& fileName);
    bool saveFile(const QString& fileName);
    // Whether a file's text is still being coloured after loadFile(): a
    // large file is coloured a slice at a time, the page responsive.
    bool isLoading() const;

signals:
    void changeWindowTitle(QString title);

public slots:
    void slotLoad();
    void slotSave();
    void slotSaveAs();

private:
    void reportFailure(const QString& title, const QString& text);
    // The text as typed, line breaks as "\n" (toPlainText() would turn
    // no-break spaces into spaces).
    QString editedText() const;

    QString m_fileName;
    std::unique_ptr<ZTools::TextFileFormat> m_format;
    // The text as last read or saved, and its bytes.
    QString m_savedText;
    QByteArray m_savedBytes;
    CssSyntaxHighlighter* m_highlighter = nullptr;
};

} // namespace QZWidgets
