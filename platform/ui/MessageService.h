#pragma once
#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

// Every message box, confirmation, file dialog and modal window of the program
// goes through this interface, so that tests script the answers and read what
// was shown.
namespace ui {

enum class MessageIcon { None, Information, Warning, Error, Question };

class MessageService
{
public:
    virtual ~MessageService() = default;
    // detail: text for whoever investigates (a server's own words), behind a button.
    virtual void show(const QString &title, const QString &text, MessageIcon icon, const QString &detail) = 0;
    void show(const QString &title, const QString &text, MessageIcon icon) { show(title, text, icon, QString()); }
    // Yes/No question; No is the default answer.
    virtual bool confirm(const QString &title, const QString &text) = 0;
    // Shows a modal window and returns its result.
    virtual int execModal(QDialog &dialog) = 0;
    virtual QString saveFileName(const QString &caption, const QString &suggestedName, const QString &filter) = 0;
    // A file to read; empty when the user gave none.
    virtual QString openFileName(const QString &caption, const QString &filter) = 0;
};

// The service in force (the production dialogs unless a test replaced it).
MessageService &messages();
void setMessageService(MessageService *service);

// Production implementation on QMessageBox and QFileDialog.
class DialogMessageService : public MessageService
{
public:
    using MessageService::show;
    void show(const QString &title, const QString &text, MessageIcon icon, const QString &detail) override;
    bool confirm(const QString &title, const QString &text) override;
    int execModal(QDialog &dialog) override;
    QString saveFileName(const QString &caption, const QString &suggestedName, const QString &filter) override;
    QString openFileName(const QString &caption, const QString &filter) override;
};

// Shorthands.
void showMessage(const QString &text);                       // plain box, application title
void showWarning(const QString &title, const QString &text); // warning icon
void showError(const QString &text, const QString &detail = QString()); // the standard error box
QString applicationTitle();

} // namespace ui
