#pragma once

#include <QFrame>
#include <QString>

namespace QZWidgets {

// Paints one slide, scaled to fit and centred on black, sharp at any pixel
// ratio. The picture is read from its file at every paint (nothing cached).
class HelpDisplay : public QFrame
{
    Q_OBJECT
public:
    explicit HelpDisplay(QWidget* parent = nullptr);
    ~HelpDisplay() override;

    // Stores the path and schedules a repaint.
    void setSlide(const QString& path);
    QString slide() const { return m_slidePath; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_slidePath;
};

} // namespace QZWidgets
