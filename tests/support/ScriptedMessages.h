#pragma once
#include "platform/ui/MessageService.h"
#include "tests/support/QtPrinters.h"
#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QList>
#include <functional>

// Test double of the message service: records every message with its title and
// icon, answers confirmations from a script, and runs modal windows through a
// handler chosen by the window's objectName (unhandled windows are recorded and
// answered with Rejected, without being shown).
class ScriptedMessages : public ui::MessageService
{
public:
    struct Message
    {
        QString title;
        QString text;
        ui::MessageIcon icon;
        QString detail;
    };
    using DialogHandler = std::function<int(QDialog &)>;

    ScriptedMessages() { ui::setMessageService(this); }
    ~ScriptedMessages() override { ui::setMessageService(nullptr); }

    using ui::MessageService::show;
    void show(const QString &title, const QString &text, ui::MessageIcon icon, const QString &detail) override
    {
        shown.push_back({title, text, icon, detail});
        overTheWindow();
        if (onShow)
            onShow(shown.last());
    }
    bool confirm(const QString &title, const QString &text) override
    {
        confirmations.push_back({title, text, ui::MessageIcon::Question, {}});
        overTheWindow();
        return answers.isEmpty() ? false : answers.takeFirst();
    }
    int execModal(QDialog &dialog) override
    {
        dialogs << dialog.objectName();
        const auto handler = handlers.value(dialog.objectName());
        if (!handler)
            return QDialog::Rejected;
        QWidget *before = QApplication::activeWindow();
        dialog.show();
        if (realWindows)
            QApplication::setActiveWindow(&dialog);
        const int result = handler(dialog);
        dialog.hide();
        if (realWindows && before)
            QApplication::setActiveWindow(before);
        return result;
    }
    QString saveFileName(const QString &, const QString &suggestedName, const QString &) override
    {
        return nextFileName.isEmpty() ? suggestedName : nextFileName;
    }

    QString openFileName(const QString &, const QString &) override { return nextFileName; }

    QStringList texts() const
    {
        QStringList list;
        for (const Message &m : shown)
            list << m.text;
        return list;
    }

    QList<Message> shown;
    QList<Message> confirmations;
    QList<bool> answers;
    QStringList dialogs;
    QHash<QString, DialogHandler> handlers;
    QString nextFileName;
    std::function<void(const Message &)> onShow; // what a real box would do meanwhile
    // Messages and modal windows become active windows over the one that was
    // (its focus leaves and comes back as a real box's would).
    bool realWindows = false;

private:
    void overTheWindow()
    {
        QWidget *before = QApplication::activeWindow();
        if (!realWindows || !before)
            return;
        QDialog box(before);
        box.setObjectName(QStringLiteral("MessageBox"));
        box.show();
        QApplication::setActiveWindow(&box);
        box.hide();
        QApplication::setActiveWindow(before);
    }
};
