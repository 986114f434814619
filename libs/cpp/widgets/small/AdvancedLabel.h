#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace QZWidgets {

// A clickable picture with an optional caption: the picture fills the
// label inside its margin and lights up while the mouse is over it.
class AdvancedLabel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit AdvancedLabel(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return m_text; }
    void setPixmap(const QPixmap& pixmap);
    QPixmap pixmap() const { return m_pixmap; }
    void setMargin(int margin);
    int margin() const { return m_margin; }
    bool isHovered() const { return m_hovered; }

    // Where the picture is drawn: inside the margin, above the caption.
    QRect pictureRect() const;
    // The caption's band along the bottom; empty without a caption.
    QRect captionRect() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_text;
    QPixmap m_pixmap;
    int m_margin = 0;
    bool m_hovered = false;
};

} // namespace QZWidgets
