#pragma once

#include <QString>
#include <QTextEdit>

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
    // says what went wrong.
    bool loadFile(const QString& fileName);
    bool saveFile(const QString& fileName);

signals:
    void changeWindowTitle(QString title);

public slots:
    void slotLoad();
    void slotSave();
    void slotSaveAs();

private:
    void reportFailure(const QString& title, const QString& text);

    QString m_fileName;
    CssSyntaxHighlighter* m_highlighter = nullptr;
};

} // namespace QZWidgets
