#include "movements/FechamentoOrcamento.h"
#include "movements/DocumentoAberto.h"
#include "movements/Estoque.h"
#include "finance/FechamentoCaixa.h"
#include "finance/LancamentoCaixa.h"
#include "platform/core/Errors.h"
#include "platform/data/Dataset.h"
#include "platform/data/Retry.h"
#include "platform/system/Clock.h"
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

static FechamentoOrcamento tentaFecharOrcamento(data::Connection &connection, int codigoNota, const DadosCheque &cheque, const QDate &hoje,
                                   const QString &numCaixa)
{
    const QVariantMap nota = {{QStringLiteral("nota"), codigoNota}};
    data::Transaction transacao(connection);
    // The header row stays locked to the commit: an item written meanwhile by
    // another desktop waits for the closing and then finds the quote closed.
    const QVariant fechada = connection.scalar(QStringLiteral("SELECT COALESCE(Fechada, 0) FROM saida WHERE Codigonota = :nota FOR UPDATE"), nota);
    if (!fechada.isValid())
        throw RuleError(QStringLiteral("Orçamento não encontrado"));
    if (fechada.toInt() == 1)
        throw RuleError(kJaFechada);
    QSqlQuery cabecalho = connection.execute(
        QStringLiteral("SELECT s.Data, s.Codigocliente, s.Cliente, s.Controle, s.DataNascimento, s.CodigoFuncionario, s.Comissao, "
                       "s.Codigoparcela, s.Ncartao, s.Ro, s.CodigoFilial, s.filial, p.Descparcela, p.Quantidade AS Parcelas, "
                       "p.Entrada, p.Aplicacao, p.CodigoParcela AS CondicaoCadastrada, p.tipo AS TipoCondicao, "
                       "(SELECT f.NomeFuncionario FROM funcionario f WHERE f.CodigoFuncionario = s.CodigoFuncionario LIMIT 1) AS NomeFuncionario "
                       "FROM saida s LEFT JOIN parcela p ON p.CodigoParcela = s.Codigoparcela WHERE s.Codigonota = :nota"),
        nota);
    cabecalho.next();
    auto campo = [&cabecalho](const char *nome) { return cabecalho.value(QLatin1String(nome)); };
    const bool comEntrada = campo("Entrada").toString() == QLatin1String("S");
    const int parcelas = campo("Parcelas").toInt();
    const int partes = parcelas + (comEntrada ? 1 : 0);
    if (campo("CondicaoCadastrada").isNull() || partes <= 0 || parcelas < 0)
        throw RuleError(QStringLiteral("Condição de Pagamento em Branco !!!"));

    if (!connection.scalar(QStringLiteral("SELECT 1 FROM itenssaida WHERE Codigonota = :nota LIMIT 1"), nota).isValid())
        throw RuleError(QStringLiteral("Produtos em Branco !!!"));
    const qint64 totalCentavos = centavos(
        connection.scalar(QStringLiteral("SELECT COALESCE(SUM(Qt * Preco), 0) FROM itenssaida WHERE Codigonota = :nota"), nota).toDouble());
    const QList<qint64> valores = PartesEmCentavos(totalCentavos, partes);

    const QVariant cliente = campo("Codigocliente");
    const QString nomeCliente = campo("Cliente").toString();
    const QDate data = campo("Data").toDate();
    const QString descParcela = campo("Descparcela").toString();
    const QString aplicacao = campo("Aplicacao").toString();
    const QString nomeFuncionario = campo("NomeFuncionario").toString();
    const QString numero = QString::number(codigoNota);
    auto cabe = [&connection](const char *tabela, const char *coluna, const QString &texto) {
        return data::fittedText(connection, QLatin1String(tabela), QLatin1String(coluna), texto);
    };

    FechamentoOrcamento resultado;
    resultado.total = reais(totalCentavos);
    resultado.parcela = reais(valores.first());
    resultado.partes = partes;

    const QDateTime agora(hoje, sys::timeOfDay());
    const QString turno = cabe("saida", "turno", TurnoDaHora(connection, agora.time()).toString());

    resultado.avisos = MoveEstoqueDosItens(connection, QStringLiteral("itenssaida"), codigoNota, -1);
    const int fechadas = connection.executeCommand(
        QStringLiteral("UPDATE saida SET Fechada = 1, Tipo = '2', Condicao = :condicao, Aplicacao = :aplicacao, Total = :total, "
                       "Valor = :total, Parcela = :parcela, Descparcela = :descparcela, turno = :turno "
                       "WHERE Codigonota = :nota AND COALESCE(Fechada, 0) <> 1"),
        {{QStringLiteral("condicao"), cabe("saida", "Condicao", descParcela)},
         {QStringLiteral("aplicacao"), cabe("saida", "Aplicacao", aplicacao)},
         {QStringLiteral("total"), resultado.total},
         {QStringLiteral("parcela"), resultado.parcela},
         {QStringLiteral("descparcela"), cabe("saida", "Descparcela", descParcela)},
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
        {QStringLiteral("contro"), campo("Controle")},
        {QStringLiteral("emissao"), data},
        {QStringLiteral("nota"), numero},
        {QStringLiteral("total"), resultado.total},
        {QStringLiteral("aplicacao"), cabe("receber", "Condicaovenda", aplicacao)},
        {QStringLiteral("nome"), cabe("receber", "Nome", nomeCliente)},
        {QStringLiteral("funcionario"), campo("CodigoFuncionario")},
        {QStringLiteral("comissao"), campo("Comissao")},
        {QStringLiteral("nomefuncionario"), cabe("receber", "NomeFuncionario", nomeFuncionario)},
        {QStringLiteral("nascimento"), campo("DataNascimento")},
        {QStringLiteral("ncartao"), campo("Ncartao")},
        {QStringLiteral("ro"), campo("Ro")},
        {QStringLiteral("codigoparcela"), campo("Codigoparcela")},
        {QStringLiteral("descparcela"), cabe("receber", "DescParcela", descParcela)}};
    const bool emCheque = aplicacao == QLatin1String("CHEQUE");
    auto chequeTexto = [&](const char *coluna, const QString &texto) { return textoOuNulo(cabe("cheque", coluna, texto)); };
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
             {QStringLiteral("emitente"), cabe("cheque", "Emitente", nomeCliente)},
             {QStringLiteral("emissao"), data},
             {QStringLiteral("venc"), vencimento},
             {QStringLiteral("valor"), reais(valor)},
             {QStringLiteral("banco"), chequeTexto("Banco", cheque.banco)},
             {QStringLiteral("agencia"), chequeTexto("Agencia", cheque.agencia)},
             {QStringLiteral("conta"), chequeTexto("Conta", cheque.conta)},
             {QStringLiteral("cheque"), chequeTexto("Cheque", cheque.cheque)},
             {QStringLiteral("cpf"), chequeTexto("Cpf", cheque.cpf)},
             {QStringLiteral("cnpj"), chequeTexto("Cnpj", cheque.cnpj)},
             {QStringLiteral("baixa"), quitado ? QVariant(hoje) : QVariant(QMetaType::fromType<QDate>())}});
    };
    int parte = 0;
    if (comEntrada) {
        const qint64 entrada = valores.at(parte++);
        recebimento(QStringLiteral("ENTRADA"), numero + QStringLiteral("Entr."), hoje, true, entrada);
        // The money taken at the counter now.
        LancamentoCaixa l;
        l.es = QStringLiteral("E");
        l.especie = EspecieDaCondicao(aplicacao, campo("TipoCondicao").toString());
        l.credito = reais(entrada);
        l.codigoNota = numero;
        l.descricao = QStringLiteral("VENDA ") + numero;
        l.codigoCliente = cliente;
        l.codigoFuncionario = campo("CodigoFuncionario");
        l.nomeFuncionario = nomeFuncionario;
        l.codigoFilial = campo("CodigoFilial");
        l.filial = campo("filial").toString();
        if (entrada != 0)
            resultado.caixa = LancaCaixa(connection, l, agora, numCaixa);
    }
    for (int n = 1; n <= parcelas; ++n)
        recebimento(QString::number(n) + QStringLiteral("º PARCELA"), numero + QLatin1Char('/') + QString::number(n), hoje.addDays(30 * n),
                    false, valores.at(parte++));
    transacao.commit();
    return resultado;
}

FechamentoOrcamento FechaOrcamento(data::Connection &connection, int codigoNota, const DadosCheque &cheque, const QDate &hoje,
                                   const QString &numCaixa)
{
    return data::retryTransaction(connection, [&] { return tentaFecharOrcamento(connection, codigoNota, cheque, hoje, numCaixa); },
                                  [&] { return DocumentoFechado(connection, kOrcamentoDoc, codigoNota); });
}

void ExcluiOrcamento(data::Connection &connection, int codigoNota)
{
    const QVariantMap nota = {{QStringLiteral("n"), codigoNota}};
    data::Transaction transacao(connection);
    if (connection.executeCommand(QStringLiteral("DELETE FROM saida WHERE Codigonota = :n AND %1").arg(kOrcamentoDoc.aberto), nota) == 0
        && connection.scalar(QStringLiteral("SELECT 1 FROM saida WHERE Codigonota = :n"), nota).isValid())
        throw RuleError(kOrcamentoDoc.fechado);
    connection.executeCommand(QStringLiteral("DELETE FROM itenssaida WHERE Codigonota = :n"), nota);
    transacao.commit();
}
