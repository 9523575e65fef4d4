#include "movements/FechamentoOrcamento.h"
#include "movements/Estoque.h"
#include "finance/FechamentoCaixa.h"
#include "finance/LancamentoCaixa.h"
#include "platform/system/Clock.h"
#include "platform/core/Errors.h"
#include <QSqlQuery>
#include <QVariantMap>
#include <cmath>

namespace {

const QString kJaFechada = QStringLiteral("Venda já Foi Fechada");

qint64 centavos(double valor)
{
    return std::llround(valor * 100.0);
}

double reais(qint64 centavos)
{
    return double(centavos) / 100.0;
}

QVariant textoOuNulo(const QString &texto)
{
    return texto.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(texto.trimmed());
}

} // namespace

QList<qint64> PartesEmCentavos(qint64 totalCentavos, int partes)
{
    QList<qint64> lista;
    if (partes <= 0)
        return lista;
    // Rounded to the nearest cent, halves away from zero.
    const qint64 sinal = totalCentavos < 0 ? -1 : 1;
    const qint64 parte = sinal * ((2 * std::abs(totalCentavos) + partes) / (2 * partes));
    for (int i = 0; i < partes - 1; ++i)
        lista << parte;
    lista << totalCentavos - parte * (partes - 1);
    return lista;
}

FechamentoOrcamento FechaOrcamento(data::Connection &connection, int codigoNota, const DadosCheque &cheque, const QDate &hoje,
                                   const QString &numCaixa)
{
    const QVariantMap nota = {{QStringLiteral("nota"), codigoNota}};
    QSqlQuery cabecalho = connection.execute(
        QStringLiteral("SELECT s.Fechada, s.Data, s.Codigocliente, s.Cliente, s.Controle, s.DataNascimento, s.CodigoFuncionario, s.Comissao, "
                       "s.Codigoparcela, s.Ncartao, s.Ro, p.Descparcela, p.Quantidade, p.Entrada, p.Aplicacao, p.CodigoParcela, "
                       "(SELECT f.NomeFuncionario FROM funcionario f WHERE f.CodigoFuncionario = s.CodigoFuncionario LIMIT 1), p.tipo, "
                       "s.CodigoFilial, s.filial "
                       "FROM saida s LEFT JOIN parcela p ON p.CodigoParcela = s.Codigoparcela WHERE s.Codigonota = :nota"),
        nota);
    if (!cabecalho.next())
        throw RuleError(QStringLiteral("Orçamento não encontrado"));
    if (cabecalho.value(0).toInt() == 1)
        throw RuleError(kJaFechada);
    const bool comEntrada = cabecalho.value(13).toString() == QLatin1String("S");
    const int parcelas = cabecalho.value(12).toInt();
    const int partes = parcelas + (comEntrada ? 1 : 0);
    if (cabecalho.value(15).isNull() || partes <= 0 || parcelas < 0)
        throw RuleError(QStringLiteral("Condição de Pagamento em Branco !!!"));

    if (!connection.scalar(QStringLiteral("SELECT 1 FROM itenssaida WHERE Codigonota = :nota LIMIT 1"), nota).isValid())
        throw RuleError(QStringLiteral("Produtos em Branco !!!"));
    const qint64 totalCentavos = centavos(
        connection.scalar(QStringLiteral("SELECT COALESCE(SUM(Qt * Preco), 0) FROM itenssaida WHERE Codigonota = :nota"), nota).toDouble());
    const QList<qint64> valores = PartesEmCentavos(totalCentavos, partes);

    const QVariant cliente = cabecalho.value(2);
    const QString nomeCliente = cabecalho.value(3).toString();
    const QDate data = cabecalho.value(1).toDate();
    const QString descParcela = cabecalho.value(11).toString();
    const QString aplicacao = cabecalho.value(14).toString();
    const QString numero = QString::number(codigoNota);

    FechamentoOrcamento resultado;
    resultado.total = reais(totalCentavos);
    resultado.parcela = reais(valores.first());
    resultado.partes = partes;

    const QDateTime agora(hoje, sys::timeOfDay());
    const QString turno = TurnoDaHora(connection, agora.time()).toString().left(1);

    data::Transaction transacao(connection);
    resultado.avisos = MoveEstoqueDosItens(connection, QStringLiteral("itenssaida"), codigoNota, -1);
    const int fechadas = connection.executeCommand(
        QStringLiteral("UPDATE saida SET Fechada = 1, Tipo = '2', Condicao = :condicao, Aplicacao = :aplicacao, Total = :total, "
                       "Valor = :total, Parcela = :parcela, Descparcela = :descparcela, turno = :turno "
                       "WHERE Codigonota = :nota AND COALESCE(Fechada, 0) <> 1"),
        {{QStringLiteral("condicao"), descParcela.left(25)},
         {QStringLiteral("aplicacao"), aplicacao.left(15)},
         {QStringLiteral("total"), resultado.total},
         {QStringLiteral("parcela"), resultado.parcela},
         {QStringLiteral("descparcela"), descParcela.left(30)},
         {QStringLiteral("turno"), turno},
         {QStringLiteral("nota"), codigoNota}});
    if (fechadas == 0)
        throw RuleError(kJaFechada); // another desktop closed it meanwhile
    connection.executeCommand(QStringLiteral("UPDATE itenssaida SET Turno = :turno WHERE Codigonota = :nota"),
                              {{QStringLiteral("turno"), turno}, {QStringLiteral("nota"), codigoNota}});
    if (!cliente.isNull())
        connection.executeCommand(QStringLiteral("UPDATE cliente SET Datacompra = :hoje WHERE Codigocliente = :cliente"),
                                  {{QStringLiteral("hoje"), hoje}, {QStringLiteral("cliente"), cliente}});

    const QVariantMap comum = {
        {QStringLiteral("cliente"), cliente},
        {QStringLiteral("contro"), cabecalho.value(4)},
        {QStringLiteral("emissao"), data},
        {QStringLiteral("nota"), numero},
        {QStringLiteral("total"), resultado.total},
        {QStringLiteral("aplicacao"), aplicacao.left(15)},
        {QStringLiteral("nome"), nomeCliente.left(50)},
        {QStringLiteral("funcionario"), cabecalho.value(6)},
        {QStringLiteral("comissao"), cabecalho.value(7)},
        {QStringLiteral("nomefuncionario"), cabecalho.value(16).toString().left(50)},
        {QStringLiteral("nascimento"), cabecalho.value(5)},
        {QStringLiteral("ncartao"), cabecalho.value(9)},
        {QStringLiteral("ro"), cabecalho.value(10)},
        {QStringLiteral("codigoparcela"), cabecalho.value(8)},
        {QStringLiteral("descparcela"), descParcela.left(50)}};
    const bool emCheque = aplicacao == QLatin1String("CHEQUE");
    auto recebimento = [&](const QString &condicao, const QString &controles, const QDate &vencimento, bool quitado, qint64 valor) {
        QVariantMap p = comum;
        p.insert(QStringLiteral("condicao"), condicao);
        p.insert(QStringLiteral("controles"), controles);
        p.insert(QStringLiteral("venc"), vencimento);
        p.insert(QStringLiteral("quitacao"), quitado ? QVariant(hoje) : QVariant(QMetaType::fromType<QDate>()));
        p.insert(QStringLiteral("pago"), quitado ? QVariant(reais(valor)) : QVariant(QMetaType::fromType<double>()));
        p.insert(QStringLiteral("valor"), reais(valor));
        p.insert(QStringLiteral("opcao"), quitado ? QStringLiteral("Quitado") : QStringLiteral("A Quitar"));
        connection.executeCommand(
            QStringLiteral("INSERT INTO receber (Tipo, CodigoCliente, Contro, DataEmissao, DataVenc, DataQuitacao, Condicao, CodigoNota, "
                           "Controles, Total, TotalPg, Valor, Condicaovenda, Nome, CodigoFuncionario, Comissao, NomeFuncionario, Fechada, "
                           "Opcao, DataNascimento, Ncartao, Ro, CodigoParcela, DescParcela, Impinvativo) VALUES ('2', :cliente, :contro, "
                           ":emissao, :venc, :quitacao, :condicao, :nota, :controles, :total, :pago, :valor, :aplicacao, :nome, "
                           ":funcionario, :comissao, :nomefuncionario, '0', :opcao, :nascimento, :ncartao, :ro, :codigoparcela, "
                           ":descparcela, 'N')"),
            p);
        if (!emCheque)
            return;
        connection.executeCommand(
            QStringLiteral("INSERT INTO cheque (Codigonota, Controles, Emitente, DataEmissao, Datavencimento, Valor, Banco, Agencia, Conta, "
                           "Cheque, Cpf, Cnpj, DataBaixa) VALUES (:nota, :controles, :emitente, :emissao, :venc, :valor, :banco, :agencia, "
                           ":conta, :cheque, :cpf, :cnpj, :baixa)"),
            {{QStringLiteral("nota"), codigoNota},
             {QStringLiteral("controles"), controles},
             {QStringLiteral("emitente"), nomeCliente.left(50)},
             {QStringLiteral("emissao"), data},
             {QStringLiteral("venc"), vencimento},
             {QStringLiteral("valor"), reais(valor)},
             {QStringLiteral("banco"), textoOuNulo(cheque.banco.left(25))},
             {QStringLiteral("agencia"), textoOuNulo(cheque.agencia.left(10))},
             {QStringLiteral("conta"), textoOuNulo(cheque.conta.left(10))},
             {QStringLiteral("cheque"), textoOuNulo(cheque.cheque.left(10))},
             {QStringLiteral("cpf"), textoOuNulo(cheque.cpf.left(14))},
             {QStringLiteral("cnpj"), textoOuNulo(cheque.cnpj.left(18))},
             {QStringLiteral("baixa"), quitado ? QVariant(hoje) : QVariant(QMetaType::fromType<QDate>())}});
    };
    int parte = 0;
    if (comEntrada) {
        const qint64 entrada = valores.at(parte++);
        recebimento(QStringLiteral("ENTRADA"), numero + QStringLiteral("Entr."), hoje, true, entrada);
        // The money taken at the counter now.
        LancamentoCaixa l;
        l.es = QStringLiteral("E");
        l.especie = EspecieDaCondicao(aplicacao, cabecalho.value(17).toString());
        l.credito = reais(entrada);
        l.codigoNota = numero;
        l.descricao = QStringLiteral("VENDA ") + numero;
        l.codigoCliente = cliente;
        l.codigoFuncionario = cabecalho.value(6);
        l.nomeFuncionario = cabecalho.value(16).toString();
        l.codigoFilial = cabecalho.value(18);
        l.filial = cabecalho.value(19).toString();
        if (entrada != 0)
            resultado.caixa = LancaCaixa(connection, l, agora, numCaixa);
    }
    for (int n = 1; n <= parcelas; ++n)
        recebimento(QString::number(n) + QStringLiteral("º PARCELA"), numero + QLatin1Char('/') + QString::number(n), hoje.addDays(30 * n),
                    false, valores.at(parte++));
    transacao.commit();
    return resultado;
}
