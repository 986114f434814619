#include "widgets/pickers/SearchFilter.h"

#include "widgets/helpers/WidgetNaming.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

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

    auto* close = new QAction(QStringLiteral("Close"), this);
    close->setShortcut(Qt::Key_Escape);
    addAction(close);

    connect(m_clear, &QPushButton::clicked, this, &SearchFilter::slotClearClicked);
    connect(close, &QAction::triggered, this, &SearchFilter::slotClearClicked);
    connect(this, &QLineEdit::textChanged, this, &SearchFilter::slotTextChanged);
}

void SearchFilter::slotTextChanged(const QString& text)
{
    if (!m_clear->isVisible())
        m_clear->show();
    else if (text.isEmpty())
        m_clear->hide();
}

void SearchFilter::slotClearClicked()
{
    clear();
    m_clear->hide();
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
