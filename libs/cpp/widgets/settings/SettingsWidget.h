#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>
#include <QWidget>

namespace QZWidgets {

// One page of the settings dialog: writes its values into an element of
// its own and reads them back from it.
class SettingsWidget : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void readSettings(const QDomNode& element) = 0;
    // An element named elementName(), made with `document`.
    virtual QDomElement writeSettings(QDomDocument& document) = 0;
    virtual QString elementName() const = 0;

public slots:
    // Puts the values shown on the page into effect.
    virtual void slotApply() {}
};

} // namespace QZWidgets
