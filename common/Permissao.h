#pragma once
#include <QString>
#include <functional>

// The signed-in user's 24 permission strings ("S"/"N" per position), empty
// until the sign-in loads them.
namespace permissoes {

QString get(const QString &group);
void set(const QString &group, const QString &value);
void clear();

// A register's checks of one group's positions: the one that refuses (as
// VerificaPermissao) and the one that only answers (as TemPermissao).
std::function<void(int position)> verificaGrupo(const QString &group);
std::function<bool(int position)> temNoGrupo(const QString &group);

} // namespace permissoes

// Returns when position p (1-based) of the string is "S" (either case);
// otherwise shows the access-denied window and abandons the command silently.
void VerificaPermissao(const QString &permission, int position);
// The same condition, without showing anything.
bool TemPermissao(const QString &permission, int position);
