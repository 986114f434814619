#pragma once

#include "widgets/helpers/Label.h"

#include <QList>
#include <QUrl>

class QPushButton;

namespace QZWidgets {

// A picture area that takes dropped files or folders, or opens them with
// its button, and hands them on as URLs; by default it hides itself once
// it has delivered.
class DropWidget : public Label
{
    Q_OBJECT
public:
    explicit DropWidget(QWidget* parent = nullptr);

    // Non-zero opens files (several at once), 0 opens one folder.
    void setOpenMode(int mode) { m_openMode = mode; }
    void setButtonText(const QString& text);
    void setDropText(const QString& text);
    void hideButton();
    void setHideOnDrop(bool hide) { m_hideOnDrop = hide; }

    QList<QUrl> urls() const { return m_urls; }
    QPushButton* openButton() const { return m_openButton; }

    // How far the title and the button keep inside the picture's edge, as
    // a share of the picture's smaller side.
    static constexpr double InsetShare = 0.06;

signals:
    void dropped(QList<QUrl> urls);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void slotOpenClicked();

private:
    void deliver(const QList<QUrl>& urls);
    void keepInsidePicture();

    QList<QUrl> m_urls;
    QPushButton* m_openButton = nullptr;
    bool m_hideOnDrop = true;
    int m_openMode = 1;
};

} // namespace QZWidgets
