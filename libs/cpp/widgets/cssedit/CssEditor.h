#pragma once

#include <QMainWindow>

namespace QZWidgets {

class CssDoc;

// A small window for trying style sheets on the running application: edit,
// open or save a sheet, apply it to the whole application or reset it, and
// label every widget with its class and object name in its tooltip.
class CssEditor : public QMainWindow
{
    Q_OBJECT
public:
    explicit CssEditor(QWidget* parent = nullptr);
    ~CssEditor() override;

    CssDoc* document() const { return m_doc; }

public slots:
    void slotApply();
    void slotAbout();
    void slotReset();
    void slotChangeWindowTitle(QString str);
    void slotApplyToolTipsInfo();

private:
    CssDoc* m_doc = nullptr;
};

} // namespace QZWidgets
