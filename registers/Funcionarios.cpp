/*
 * Keeps time-clock passwords unique by counting other employees that already hold the password and
 * throwing a RuleError when any does.
 */
#include "registers/Funcionarios.h"
#include "platform/core/Errors.h"

void ConfereSenhaDoPonto(data::Connection &connection, const QString &senha, const QVariant &codigoFuncionario)
{
    if (senha.isEmpty())
        return;
    // A null code is replaced by -1 because comparing with NULL matches no row; with -1 a new
    // employee is compared with the others.
    const int outros = connection
                           .scalar(QStringLiteral("SELECT COUNT(*) FROM funcionario WHERE senha = :senha AND CodigoFuncionario <> :codigo"),
                                   {{QStringLiteral("senha"), senha},
                                    {QStringLiteral("codigo"), codigoFuncionario.isNull() ? QVariant(-1) : codigoFuncionario}})
                           .toInt();
    if (outros > 0)
        throw RuleError(QStringLiteral("Senha já usada por outro funcionário, escolha outra !!!"));
}
