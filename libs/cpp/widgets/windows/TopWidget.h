#pragma once

#include <QEventLoop>
#include <QFrame>

class QAction;
class QMovie;
class QPushButton;
class QVBoxLayout;

namespace QZWidgets {

class IconLabel;
class TitleLabel;

// A frameless top-level window with a title bar of its own (drag the title
// to move it; Close, Maximize, Minimize; an optional icon and a picture or
// animation floating over the title). exec() runs it modally like a dialog;
// derived windows put their content into contentLayout().
class TopWidget : public QFrame
{
    Q_OBJECT
public:
    explicit TopWidget(bool separateContentArea = false, QWidget* parent = nullptr);
    ~TopWidget() override;

    QVBoxLayout* contentLayout() const { return bodyLayout; }

    void setTitle(const QString& title);
    void setTitleHeight(int height);

    void hideCloseButton();
    void hideMaximizeButton();
    void hideMinimizeButton();
    void showCloseButton();
    void showMaximizeButton();
    void showMinimizeButton();

    void setIcon(const QPixmap& pixmap);
    void setTitleOverlay(QWidget* widget, const QPoint& offset);
    void setTitlePixmap(const QPixmap& pixmap, const QPoint& offset);
    void setTitleMovie(QMovie* movie, const QPoint& offset);

    // Shows the window modally until accept() (1) or reject() (0).
    int exec();

public slots:
    void accept();
    void reject();

private:
    QVBoxLayout* bodyLayout = nullptr;
    QPushButton* closeButton = nullptr;
    QPushButton* maximizeButton = nullptr;
    QPushButton* minimizeButton = nullptr;
    TitleLabel* titleLabel = nullptr;
    IconLabel* iconLabel = nullptr;
    QEventLoop eventLoop;
    QAction* escapeAction = nullptr;
};

} // namespace QZWidgets
