#include "finance/BaixaCheque.h"
#include "common/Filial.h"
#include "platform/core/Errors.h"
#include <QSqlQuery>
#include <cmath>

QString NumeroDaNota(const QVariant &codigoNota)
{
    if (codigoNota.isNull() || codigoNota.toString().trimmed().isEmpty())
        return {};
    return QString::number(std::llround(codigoNota.toDouble()));
}

void BaixaChequeNoCaixa(data::Connection &connection, int contador, const QString &usuario, const QDateTime &agora)
{
    data::Transaction transacao(connection);
    const int marcados = connection.executeCommand(
        QStringLiteral("UPDATE cheque SET DataBaixa = :hoje WHERE Contador = :contador AND DataBaixa IS NULL"),
        {{QStringLiteral("hoje"), agora.date()}, {QStringLiteral("contador"), contador}});
    if (marcados == 0)
        throw RuleError(QStringLiteral("Opps, Chque já baixado !!!"), QStringLiteral("Qox Sistemas, Atenção !!!"));

    QSqlQuery cheque = connection.execute(QStringLiteral("SELECT Emitente, Codigonota, Valor FROM cheque WHERE Contador = :contador"),
                                          {{QStringLiteral("contador"), contador}});
    cheque.next();
    const Filial filial = PrimeiraFilial(connection);
    const QString nome = usuario.left(30);
    connection.executeCommand(
        QStringLiteral("INSERT INTO caixa (Tipo, Descricao, Opcao, Tp, es, Usuario, NomeFuncionario, NomeFunciionario, CodigoNota, Data, "
                       "Hora, Credito, valor, Especie, Condicao, filial, CodigoFilial) VALUES ('CREDITO', :descricao, '2', '1', 'E', "
                       ":usuario, :nome, :nome, :nota, :data, :hora, :valor, :valor, 'Recebimento Cheque', 'CHEQUE', :filial, :codigofilial)"),
        {{QStringLiteral("descricao"), cheque.value(0).toString().left(50)},
         {QStringLiteral("usuario"), usuario.left(50)},
         {QStringLiteral("nome"), nome},
         {QStringLiteral("nota"), NumeroDaNota(cheque.value(1))},
         {QStringLiteral("data"), agora.date()},
         {QStringLiteral("hora"), agora.time().toString(QStringLiteral("HH:mm:ss"))},
         {QStringLiteral("valor"), cheque.value(2)},
         {QStringLiteral("filial"), filial.nome},
         {QStringLiteral("codigofilial"), filial.codigo}});
    transacao.commit();
}
