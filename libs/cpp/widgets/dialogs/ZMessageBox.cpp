/*
 * Builds a dialog from a kind, a text and a mask of button bits, and turns the pressed button into
 * a return code. The constructor finds the icon, then walks a table pairing each button bit with
 * its label and slot; each slot ends the dialog through done(), whose code exec() returns. The
 * four static functions for the kinds share run(), which shows a box only when DialogAnswers has
 * no answer. about() asks DialogAnswers too, but shows Qt's own about box.
 */
#include "widgets/dialogs/ZMessageBox.h"

#include "ZDesktop/DialogAnswers.h"
#include "widgets/helpers/SmallDesktop.h"
#include "widgets/helpers/WidgetNaming.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace QZWidgets {

namespace {

// The program's own badge of the kind when its artwork is compiled in
// (painted at twice its shown size), else the platform style's icon.
QPixmap iconFor(int kind)
{
    struct KindIcon
    {
        int kind;
        QStyle::StandardPixmap standard;
        const char* badge;
    };
    // NoIcon has no row here, so it ends at the null pixmap after the loop, as an unknown kind
    // does.
    static const KindIcon icons[] = {
        {ZMessageBox::Information, QStyle::SP_MessageBoxInformation, ":/message_information.png"},
        {ZMessageBox::Warning, QStyle::SP_MessageBoxWarning, ":/message_warning.png"},
        {ZMessageBox::Critical, QStyle::SP_MessageBoxCritical, ":/message_critical.png"},
        {ZMessageBox::Question, QStyle::SP_MessageBoxQuestion, ":/message_question.png"},
    };
    for (const KindIcon& icon : icons) {
        if (icon.kind != kind)
            continue;
        QPixmap own(QLatin1String(icon.badge));
        if (own.isNull())
            return QApplication::style()->standardPixmap(icon.standard);
        // At ratio 2 a badge of 96x96 pixels takes up 48x48 in the layout; without this it would
        // show at twice that size.
        own.setDevicePixelRatio(2.0);
        return own;
    }
    return QPixmap();
}

bool smallScreen()
{
    return isSmallDesktop();
}

} // namespace

ZMessageBox::ZMessageBox(int kind, const QString& title, const QString& text, int buttons, QWidget* parent,
                         const QString& userButtonText)
    : QDialog(parent)
{
    setMinimumSize(300, 200);
    setObjectName(QStringLiteral("MessageBox"));
    setWindowTitle(title);

    textLabel = new QLabel;
    iconLabel = new QLabel;
    // The style sheet sets its type size, as for the program's other dialogs.
    textLabel->setObjectName(QStringLiteral("MessageText"));
    textLabel->setWordWrap(true);
    textLabel->setMinimumWidth(240);
    textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    textLabel->setText(text);

    const QPixmap icon = iconFor(kind);
    // A 96x96 badge at ratio 2 gives 48x48 here and a label of 53x53. The null pixmap of NoIcon
    // has size 0x0 and ratio 1, so its label is 5x5.
    const QSize shown = icon.size() / icon.devicePixelRatio();
    iconLabel->setFixedSize(shown.width() + 5, shown.height() + 5);
    iconLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    iconLabel->setPixmap(icon);

    // Buttons stand in a column on a small desktop, else in a row. The casts give both branches
    // one type.
    QBoxLayout* buttonRow
        = smallScreen() ? static_cast<QBoxLayout*>(new QVBoxLayout) : static_cast<QBoxLayout*>(new QHBoxLayout);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(8);
    // Together with the stretch after the last button, this centres the group.
    buttonRow->addStretch(1);

    struct ButtonEntry
    {
        int bit;
        const char* text;
        void (ZMessageBox::*slot)();
    };
    // Layout order: No stands before Yes.
    static const ButtonEntry entries[] = {
        {QMessageBox::Ok, QT_TR_NOOP("Ok"), &ZMessageBox::slotOk},
        {QMessageBox::Cancel, QT_TR_NOOP("Cancel"), &ZMessageBox::slotCancel},
        {QMessageBox::No, QT_TR_NOOP("No"), &ZMessageBox::slotNo},
        {QMessageBox::Yes, QT_TR_NOOP("Yes"), &ZMessageBox::slotYes},
        {QMessageBox::Abort, QT_TR_NOOP("Abort"), &ZMessageBox::slotAbort},
        {QMessageBox::Retry, QT_TR_NOOP("Retry"), &ZMessageBox::slotRetry},
        {QMessageBox::Ignore, QT_TR_NOOP("Ignore"), &ZMessageBox::slotIgnore},
        {QMessageBox::YesToAll, QT_TR_NOOP("YesAll"), &ZMessageBox::slotYesAll},
        {QMessageBox::NoToAll, QT_TR_NOOP("NoAll"), &ZMessageBox::slotNoAll},
    };
    // The table sets the order, not the mask: Yes | No adds No first, then Yes. A bit without a
    // row, such as QMessageBox::Save, adds no button.
    for (const ButtonEntry& entry : entries) {
        if (!(buttons & entry.bit))
            continue;
        // QT_TR_NOOP only marks the text for translation; tr() looks it up here, each time a box
        // is built.
        auto* button = new QPushButton(tr(entry.text));
        buttonRow->addWidget(button);
        connect(button, &QPushButton::clicked, this, entry.slot);
        styleDialogButton(button);
    }
    // run() passes an empty text, so this extra button appears only for callers of the
    // constructor.
    if (!userButtonText.isEmpty()) {
        auto* button = new QPushButton(userButtonText);
        buttonRow->addWidget(button);
        connect(button, &QPushButton::clicked, this, &ZMessageBox::slotUserDefined);
        styleDialogButton(button);
    }
    buttonRow->addStretch(1);

    auto* topRow = new QHBoxLayout;
    topRow->setContentsMargins(0, 0, 0, 0);
    topRow->setSpacing(14);
    topRow->addWidget(iconLabel, 0, Qt::AlignTop);
    topRow->addWidget(textLabel, 1);

    // Room around the words, the buttons kept at the foot.
    auto* mainLayout = new QVBoxLayout;
    mainLayout->setContentsMargins(18, 18, 18, 14);
    mainLayout->setSpacing(16);
    mainLayout->addLayout(topRow, 1);
    mainLayout->addLayout(buttonRow, 0);
    // Installing the layout makes the dialog the parent of the labels and buttons, which were
    // created without one, so they are deleted with it.
    setLayout(mainLayout);
}

int ZMessageBox::run(int kind, QWidget* parent, const QString& title, const QString& text, int buttons)
{
    if (const auto given = DialogAnswers::answer(DialogAnswers::Question::message(kind, title, text, buttons)))
        return given->button;
    // The parent may go away while the box runs; the box goes with it then.
    QPointer<ZMessageBox> box = new ZMessageBox(kind, title, text, buttons, parent, QString());
    // exec() runs its own event loop, in which the parent can be deleted. The QPointer is then
    // null, and deleting null does nothing.
    const int result = box->exec();
    delete box.data();
    return result;
}

int ZMessageBox::information(QWidget* parent, const QString& title, const QString& text, int buttons)
{
    return run(Information, parent, title, text, buttons);
}

int ZMessageBox::warning(QWidget* parent, const QString& title, const QString& text, int buttons)
{
    return run(Warning, parent, title, text, buttons);
}

int ZMessageBox::critical(QWidget* parent, const QString& title, const QString& text, int buttons)
{
    return run(Critical, parent, title, text, buttons);
}

int ZMessageBox::question(QWidget* parent, const QString& title, const QString& text, int buttons)
{
    return run(Question, parent, title, text, buttons);
}

void ZMessageBox::about(QWidget* parent, const QString& title, const QString& text)
{
    // Only whether there is an answer counts here; its button is ignored, as about() returns
    // nothing.
    if (DialogAnswers::answer(DialogAnswers::Question::message(NoIcon, title, text, QMessageBox::Ok)))
        return;
    QMessageBox::about(parent, title, text);
}

// Like the slots below, hides the dialog and makes exec() return the code given to done().
void ZMessageBox::slotOk()
{
    done(QMessageBox::Ok);
}
// Escape or the window's close button goes through reject() instead and yields 0, not this code.
void ZMessageBox::slotCancel()
{
    done(QMessageBox::Cancel);
}
void ZMessageBox::slotYes()
{
    done(QMessageBox::Yes);
}
void ZMessageBox::slotNo()
{
    done(QMessageBox::No);
}
void ZMessageBox::slotAbort()
{
    done(QMessageBox::Abort);
}
void ZMessageBox::slotRetry()
{
    done(QMessageBox::Retry);
}
void ZMessageBox::slotIgnore()
{
    done(QMessageBox::Ignore);
}
void ZMessageBox::slotYesAll()
{
    done(QMessageBox::YesToAll);
}
void ZMessageBox::slotNoAll()
{
    done(QMessageBox::NoToAll);
}
void ZMessageBox::slotUserDefined()
{
    done(UserDefined);
}

} // namespace QZWidgets
