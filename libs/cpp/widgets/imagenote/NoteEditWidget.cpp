#include "widgets/imagenote/NoteEditWidget.h"

#include "QZContext/ShellServices.h"
#include "widgets/helpers/WidgetNaming.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace QZWidgets {

NoteEditWidget::NoteEditWidget(QWidget* parent)
    : QWidget(parent)
{
    // Saving starts where the work folder is.
    QZContext::ShellServices& shell = QZContext::ShellServices::current();
    shell.setLastSaveDirectory(shell.workDirectory(true));

    setObjectName(QStringLiteral("NoteEditWidget"));
    m_textEdit = new QTextEdit;
    m_textEdit->setAttribute(Qt::WA_TranslucentBackground);
    QFont font = m_textEdit->font();
    font.setPointSize(DefaultPointSize);
    m_textEdit->setFont(font);
    m_accept = makeFlatButton(QStringLiteral("NoteEditWidgetAccept"), tr("Accept"));
    m_cancel = makeFlatButton(QStringLiteral("NoteEditWidgetReject"), tr("Cancel"));
    QPushButton* increase = makeFlatButton(QStringLiteral("NoteEditWidgetInc"), tr("Increase"));
    QPushButton* decrease = makeFlatButton(QStringLiteral("NoteEditWidgetDec"), tr("Decrease"));

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    buttons->addWidget(m_accept);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    buttons->addWidget(increase);
    buttons->addWidget(decrease);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_textEdit);
    layout->addLayout(buttons);

    connect(m_accept, &QPushButton::clicked, this, &NoteEditWidget::okClicked);
    connect(m_cancel, &QPushButton::clicked, this, &NoteEditWidget::cancelClicked);
    connect(increase, &QPushButton::clicked, this, &NoteEditWidget::slotIncrease);
    connect(decrease, &QPushButton::clicked, this, &NoteEditWidget::slotDecrease);
}

qreal NoteEditWidget::fontPointSize() const
{
    return m_textEdit->fontPointSize();
}

QFont NoteEditWidget::typedFont() const
{
    // The text's format names only what was set on the text itself (a size
    // from the increase and decrease buttons); the rest, the size it was
    // typed in above all, is the document's. The merged font carries those
    // values without marking them as chosen, and a painter takes whatever
    // is not chosen from its device: the application's small default. So
    // each one is chosen here.
    const QFont shown = m_textEdit->currentCharFormat().font().resolve(m_textEdit->document()->defaultFont());
    QFont font(shown.family(), -1, shown.weight(), shown.italic());
    if (shown.pointSizeF() > 0)
        font.setPointSizeF(shown.pointSizeF());
    else
        font.setPixelSize(shown.pixelSize());
    font.setUnderline(shown.underline());
    font.setStrikeOut(shown.strikeOut());
    return font;
}

void NoteEditWidget::showEditor()
{
    show();
    m_textEdit->show();
    m_accept->show();
    m_cancel->show();
    m_textEdit->setFocus(Qt::OtherFocusReason);
}

void NoteEditWidget::hideEditor()
{
    hide();
    m_textEdit->hide();
    m_accept->hide();
    m_cancel->hide();
}

void NoteEditWidget::slotIncrease()
{
    changePointSize(5);
}

void NoteEditWidget::slotDecrease()
{
    changePointSize(-5);
}

void NoteEditWidget::changePointSize(int step)
{
    m_textEdit->selectAll();
    const qreal current = m_textEdit->currentFont().pointSizeF();
    m_textEdit->setFontPointSize(std::max<qreal>(MinimumPointSize, current + step));
}

} // namespace QZWidgets
