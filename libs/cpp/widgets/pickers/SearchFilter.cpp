#include "widgets/pickers/SearchFilter.h"

#include "widgets/helpers/WidgetNaming.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QShortcutEvent>

namespace QZWidgets {

SearchFilter::SearchFilter(QWidget* parent)
    : QLineEdit(parent)
{
    setNameAndToolTip(this, QStringLiteral("SearchFilter"), tr("Search Filter"));

    m_clear = new QPushButton(this);
    m_clear->hide();
    m_clear->setCursor(Qt::ArrowCursor);
    m_clear->setMouseTracking(true);
    m_clear->setFlat(true);
    m_clear->setFixedSize(16, 16);
    setNameAndToolTip(m_clear, QStringLiteral("SearchFilterDel"), tr("Clear"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    row->addWidget(m_clear);
    // Typed text stops short of the button rather than running under it.
    setTextMargins(0, 0, m_clear->width() + 2, 0);

    // Escape clears the field from anywhere in its window. Only a field
    // with text claims the key, so two empty fields, or one empty and one
    // filled, leave nothing to choose between; and an empty field leaves
    // Escape to its window (a dialog closes on it).
    m_close = new QAction(QStringLiteral("Close"), this);
    m_close->setShortcut(Qt::Key_Escape);
    m_close->setEnabled(false);
    m_close->installEventFilter(this);
    addAction(m_close);

    connect(m_clear, &QPushButton::clicked, this, &SearchFilter::slotClearClicked);
    connect(m_close, &QAction::triggered, this, &SearchFilter::slotClearClicked);
    connect(this, &QLineEdit::textChanged, this, &SearchFilter::slotTextChanged);
}

void SearchFilter::slotTextChanged(const QString& text)
{
    // By the text alone: before the window shows, the button is not
    // visible even when it is meant to be.
    m_clear->setVisible(!text.isEmpty());
    m_close->setEnabled(!text.isEmpty());
}

void SearchFilter::slotClearClicked()
{
    clear();
    m_clear->hide();
    m_close->setEnabled(false);
}

bool SearchFilter::eventFilter(QObject* watched, QEvent* event)
{
    // Two filled fields in one window both claim Escape; Qt then offers the
    // key to one of them as ambiguous and drops it. The one being typed in
    // is cleared, else the one offered; the next Escape clears the other.
    if (watched == m_close && event->type() == QEvent::Shortcut && static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
        auto* focused = qobject_cast<SearchFilter*>(QApplication::focusWidget());
        if (focused && focused->window() == window() && !focused->text().isEmpty())
            focused->slotClearClicked();
        else
            slotClearClicked();
        return true;
    }
    return QLineEdit::eventFilter(watched, event);
}

void SearchFilter::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (!text().isEmpty())
        return;
    const int h = height();
    const int w = width();
    QPainter painter(this);
    if (QApplication::focusWidget() != this) {
        painter.setPen(Qt::white);
        painter.drawText(QRect(5, 0, w - 5, h), Qt::AlignLeft | Qt::AlignVCenter, tr("Search:"));
    }
    const QPixmap magnifier(QStringLiteral(":/pix/search.png"));
    if (!magnifier.isNull())
        painter.drawPixmap(w - h, 0, magnifier.scaled(h, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

} // namespace QZWidgets
