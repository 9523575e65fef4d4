#pragma once
#include <QString>

// The signed-in user's name (upper case), held for the run; empty before the sign-in.
namespace usuario {

QString nome();
void setNome(const QString &name);
// The machine label: computer name, "-", operating-system user name.
QString maquina();

} // namespace usuario
