#pragma once
#include "common/Funcoes.h"
#include "platform/ui/MessageService.h"
#include <QString>
#include <QVariantMap>
#include <functional>

// Windows of the hub by class name, so that a command can open a window of
// another feature without reaching into its folder. Each feature registers its
// windows when the program starts, before any window is created.
namespace janelas {

using Opener = std::function<void()>;
// An opener that takes what the caller presets ("CodigoProduto"...).
using OpenerWithArgs = std::function<void(const QVariantMap &args)>;

void registerWindow(const QString &className, Opener open);
void registerWindow(const QString &className, OpenerWithArgs open);
void unregisterWindow(const QString &className);
bool isRegistered(const QString &className);
QStringList registeredWindows();
// Opens the window (modally, by its own opener). A name that is not registered
// is a fault of the program: a ProgrammingError, shown by the command wrapper.
bool open(const QString &className, const QVariantMap &args = {});

} // namespace janelas

// Shows a window modally, frees it and trims the memory (an opener's body).
template <class Janela, class... Args>
void AbreModal(Args &&...args)
{
    {
        Janela janela(std::forward<Args>(args)...);
        ui::messages().execModal(janela);
    }
    LiberaMemoria();
}

