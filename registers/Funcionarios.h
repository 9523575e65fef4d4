#pragma once
#include "platform/data/Connection.h"

// The password identifies the employee at the time clock: never two alike.
// Refuses ("Senha já usada por outro funcionário, escolha outra !!!") a password
// another employee has; an empty one is not checked. codigoFuncionario is null
// for a new employee.
void ConfereSenhaDoPonto(data::Connection &connection, const QString &senha, const QVariant &codigoFuncionario);
