/*
 * Reads, by three separate lookups, the values a quote's header copies from its payment condition,
 * client and employee.
 */
#include "movements/CabecalhoOrcamento.h"
#include <QDate>
#include <QSqlQuery>

CopiasDoCabecalho LeCopiasDoCabecalho(data::Connection &connection, const QVariant &codigoParcela, const QVariant &codigoCliente,
                                      const QVariant &codigoFuncionario)
{
    CopiasDoCabecalho c;
    c.descParcela = connection.scalar(QStringLiteral("SELECT Descparcela FROM parcela WHERE CodigoParcela = :p"), {{QStringLiteral("p"), codigoParcela}})
                        .toString();
    QSqlQuery cliente = connection.execute(QStringLiteral("SELECT Controle, Datanasc FROM cliente WHERE Codigocliente = :c LIMIT 1"),
                                           {{QStringLiteral("c"), codigoCliente}});
    // LIMIT 1 takes the first row if the code matches several clients; controle stays empty when
    // none matches.
    if (cliente.next()) {
        c.controle = cliente.value(0).toString();
        c.dataNascimento = cliente.value(1);
    } else {
        // A null that keeps the date type, unlike an empty QVariant.
        c.dataNascimento = QVariant(QMetaType::fromType<QDate>());
    }
    c.comissao = connection.scalar(QStringLiteral("SELECT Comissao FROM funcionario WHERE CodigoFuncionario = :f"),
                                   {{QStringLiteral("f"), codigoFuncionario}});
    return c;
}
