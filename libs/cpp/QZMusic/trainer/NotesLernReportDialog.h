#pragma once

#include <QDialog>
#include <QMap>
#include <QPair>
#include <QString>

namespace QZMusic {

// Right and wrong counts per answer key.
using KeyResults = QMap<QString, QPair<int, int>>;

// The modal training report: one row per answer key pressed, in key order,
// with its right and wrong counts and their bar.
class NotesLernReportDialog : public QDialog
{
    Q_OBJECT
public:
    NotesLernReportDialog(const KeyResults& results, QWidget* parent = nullptr);
};

} // namespace QZMusic
