#pragma once

#include <QComboBox>
#include <QObject>
#include <QPointer>
#include <QPolygon>

namespace QZWidgets {

// Paints the combo boxes it is installed on in a flat style of its own: a
// framed box, the current text centred, a small arrow in the lower right.
// It swallows the paint events of anything else it is installed on.
class ComboBoxFilter : public QObject
{
    Q_OBJECT
public:
    explicit ComboBoxFilter(QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;
    QComboBox* lastComboBox() const { return m_comboBox; }

    // The arrow of a box of `size`, where it is drawn.
    static QPolygonF arrow(const QSize& size);

private:
    QPointer<QComboBox> m_comboBox;
};

} // namespace QZWidgets
