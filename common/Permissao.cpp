/*
 * Keeps the permission strings keyed by upper-cased group name and checks one position of a
 * string. TemPermissao only answers; VerificaPermissao shows the access-denied window and throws
 * SilentAbort when the position is refused.
 */
#include "common/Permissao.h"
#include "common/Funcoes.h"
#include "common/uAcessoNegado.h"
#include "platform/core/SilentAbort.h"
#include "platform/ui/MessageService.h"
#include <QApplication>
#include <QHash>

namespace permissoes {

namespace {
QHash<QString, QString> &strings()
{
    static QHash<QString, QString> map;
    return map;
}
} // namespace

QString get(const QString &group)
{
    return strings().value(group.toUpper());
}

void set(const QString &group, const QString &value)
{
    strings().insert(group.toUpper(), value);
}

void clear()
{
    strings().clear();
}

std::function<void(int)> verificaGrupo(const QString &group)
{
    // The lambdas read the group's string when called, so they see strings set after they were
    // made.
    return [group](int position) { VerificaPermissao(get(group), position); };
}

std::function<bool(int)> temNoGrupo(const QString &group)
{
    return [group](int position) { return TemPermissao(get(group), position); };
}

} // namespace permissoes

bool TemPermissao(const QString &permission, int position)
{
    // Positions are 1-based: with "SNs", positions 1 and 3 pass, while 2, 0 and 4 fail.
    return position >= 1 && permission.size() >= position && permission.at(position - 1).toUpper() == QLatin1Char('S');
}

void VerificaPermissao(const QString &permission, int position)
{
    if (TemPermissao(permission, position))
        return;
    {
        // The window is destroyed in its own scope before the memory trim and the throw.
        TfrmAcessoNegado window(QApplication::activeWindow());
        ui::messages().execModal(window);
    }
    LiberaMemoria();
    throw SilentAbort();
}
