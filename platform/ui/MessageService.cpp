/*
 * Routes every message, question and file dialog through one replaceable service. messages()
 * returns the service set by setMessageService, or else a static DialogMessageService. That
 * service shows modal QMessageBox and QFileDialog windows parented to the active window. fitTitle
 * widens each box so its title fits. The shorthands fill in the application title and icon, then
 * call messages().
 */
#include "platform/ui/MessageService.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>

namespace ui {

namespace {
MessageService *&current()
{
    // A function-local static behind a reference, so setMessageService can assign it; it stays
    // null until a service is set.
    static MessageService *service = nullptr;
    return service;
}

QMessageBox::Icon toIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
    }
    // MessageIcon::None, and any value not listed, give no icon.
    return QMessageBox::NoIcon;
}
// The window manager cuts a title wider than its box ("Q…s"): the box is made wide enough for it.
void fitTitle(QMessageBox &box)
{
    // QMessageBox's grid layout is assumed; if the layout is something else, the box is left as it
    // is.
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    const int room = 160; // the title bar's icon and buttons
    const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + room;
    // The spacer gets a new bottom row spanning every column, with zero fixed height. A title 200
    // px wide makes the box at least 360 px wide and adds no height.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1, grid->columnCount());
}
} // namespace

MessageService &messages()
{
    static DialogMessageService dialogs;
    // Only the pointer is stored, so a replacing service must outlive its use; passing nullptr
    // brings back the dialogs.
    return current() ? *current() : dialogs;
}

void setMessageService(MessageService *service)
{
    current() = service;
}

void DialogMessageService::show(const QString &title, const QString &text, MessageIcon icon, const QString &detail)
{
    // activeWindow may be null, and the box then has no parent window.
    QMessageBox box(toIcon(icon), title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.setDetailedText(detail);
    fitTitle(box);
    box.exec();
}

bool DialogMessageService::confirm(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    // No is the default, so Enter answers No.
    box.setDefaultButton(QMessageBox::No);
    fitTitle(box);
    // Portuguese labels with accelerators, so Alt+S and Alt+N answer.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
    // Any close other than Yes, Escape included, gives false.
    return box.exec() == QMessageBox::Yes;
}

int DialogMessageService::execModal(QDialog &dialog)
{
    return dialog.exec();
}

QString DialogMessageService::saveFileName(const QString &caption, const QString &suggestedName, const QString &filter)
{
    // QFileDialog returns an empty string when the user cancels.
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, suggestedName, filter);
}

QString DialogMessageService::openFileName(const QString &caption, const QString &filter)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, QString(), filter);
}

QString applicationTitle()
{
    const QString name = QApplication::applicationDisplayName();
    // The display name falls back to the application name when empty.
    return name.isEmpty() ? QApplication::applicationName() : name;
}

void showMessage(const QString &text)
{
    messages().show(applicationTitle(), text, MessageIcon::None);
}

void showWarning(const QString &title, const QString &text)
{
    messages().show(title, text, MessageIcon::Warning);
}

void showError(const QString &text, const QString &detail)
{
    // The detail text goes behind QMessageBox's details button.
    messages().show(applicationTitle(), text, MessageIcon::Error, detail);
}

} // namespace ui
