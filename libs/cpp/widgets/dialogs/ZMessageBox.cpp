#include "widgets/dialogs/ZMessageBox.h"

#include "widgets/app/App.h"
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

QPixmap iconFor(int kind)
{
    QStyle::StandardPixmap which;
    switch (kind) {
    case ZMessageBox::Information: which = QStyle::SP_MessageBoxInformation; break;
    case ZMessageBox::Warning: which = QStyle::SP_MessageBoxWarning; break;
    case ZMessageBox::Critical: which = QStyle::SP_MessageBoxCritical; break;
    case ZMessageBox::Question: which = QStyle::SP_MessageBoxQuestion; break;
    default: return QPixmap();
    }
    return QApplication::style()->standardPixmap(which);
}

bool smallScreen()
{
    if (const App* app = App::instance())
        return app->isSmallScreen();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->virtualGeometry() : QRect();
    return desktop.width() < 480 || desktop.height() < 480;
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
    textLabel->setWordWrap(true);
    textLabel->setText(text);

    const QPixmap icon = iconFor(kind);
    iconLabel->setFixedSize(icon.width() + 5, icon.height() + 5);
    iconLabel->setPixmap(icon);

    QBoxLayout* buttonRow
        = smallScreen() ? static_cast<QBoxLayout*>(new QVBoxLayout) : static_cast<QBoxLayout*>(new QHBoxLayout);
    buttonRow->setContentsMargins(1, 1, 1, 1);
    buttonRow->setSpacing(3);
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
    for (const ButtonEntry& entry : entries) {
        if (!(buttons & entry.bit))
            continue;
        auto* button = new QPushButton(tr(entry.text));
        buttonRow->addWidget(button);
        connect(button, &QPushButton::clicked, this, entry.slot);
        styleDialogButton(button);
    }
    if (!userButtonText.isEmpty()) {
        auto* button = new QPushButton(userButtonText);
        buttonRow->addWidget(button);
        connect(button, &QPushButton::clicked, this, &ZMessageBox::slotUserDefined);
        styleDialogButton(button);
    }
    buttonRow->addStretch(1);

    auto* topRow = new QHBoxLayout;
    topRow->setContentsMargins(1, 1, 1, 1);
    topRow->setSpacing(1);
    topRow->addWidget(iconLabel);
    topRow->addWidget(textLabel);

    auto* mainLayout = new QVBoxLayout;
    mainLayout->setContentsMargins(5, 5, 5, 5);
    mainLayout->setSpacing(5);
    mainLayout->addLayout(topRow, 0);
    mainLayout->addLayout(buttonRow, 0);
    setLayout(mainLayout);
}

int ZMessageBox::run(int kind, QWidget* parent, const QString& title, const QString& text, int buttons)
{
    // The parent may go away while the box runs; the box goes with it then.
    QPointer<ZMessageBox> box = new ZMessageBox(kind, title, text, buttons, parent, QString());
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

void ZMessageBox::slotOk()
{
    done(QMessageBox::Ok);
}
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
