#include "QZMusic/trainer/NotesLernReportDialog.h"

#include "QZContext/ShellServices.h"
#include "QZMusic/trainer/NotesLernBar.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace QZMusic {

NotesLernReportDialog::NotesLernReportDialog(const KeyResults& results, QWidget* parent)
    : QDialog(parent)
{
    setMinimumWidth(300);

    auto* okButton = new QPushButton(tr("&Ok"));
    okButton->setObjectName(QStringLiteral("PushButton"));
    okButton->setFixedHeight(32);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

    // One grid for all rows: every bar starts and ends where the others
    // do, clear of the keys and the counts whatever their widths.
    auto* rows = new QGridLayout;
    rows->setColumnStretch(1, 1);
    // Two-digit counts side by side still read as two numbers.
    rows->setHorizontalSpacing(12);
    int row = 0;
    for (auto it = results.cbegin(); it != results.cend(); ++it, ++row) {
        auto* keyLabel = new QLabel(it.key());
        keyLabel->setObjectName(QStringLiteral("ReportLabel"));
        rows->addWidget(keyLabel, row, 0);

        auto* bar = new NotesLernBar;
        bar->setMinimumWidth(175);
        bar->setRightCount(it.value().first);
        bar->setWrongCount(it.value().second);
        rows->addWidget(bar, row, 1);

        auto* rightLabel = new QLabel(QStringLiteral("<FONT COLOR='#33FF33'>") + QString::number(it.value().first)
                                      + QStringLiteral("</FONT>"));
        rightLabel->setObjectName(QStringLiteral("ReportLabel"));
        rightLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rows->addWidget(rightLabel, row, 2);

        auto* wrongLabel = new QLabel(QStringLiteral("<FONT COLOR='#FF6A6A'>") + QString::number(it.value().second)
                                      + QStringLiteral("</FONT>"));
        wrongLabel->setObjectName(QStringLiteral("ReportLabel"));
        wrongLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rows->addWidget(wrongLabel, row, 3);
    }

    auto* layout = new QVBoxLayout;
    if (QZContext::ShellServices::current().isSmallScreen())
        layout->setSpacing(1);
    layout->addLayout(rows);
    if (results.isEmpty())
        layout->addWidget(new QLabel(tr("<CENTER><H3>No report data is available</H3></CENTER>")));
    // In a tall window the rows stay at the top and Ok at the bottom.
    layout->addStretch(1);
    layout->addWidget(okButton);
    setLayout(layout);
}

} // namespace QZMusic
