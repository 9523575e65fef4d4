/*
 * Runs a goods exchange in two steps. Closing the entry, a nota with aplicacao 'TROCA', puts the
 * returned items back into stock and creates an open exit (saida) whose troca holds the entry
 * number. Closing that exit takes the new items out of stock. It settles the difference between
 * the two totals as money into the register or as a voucher, and always writes a settled
 * receivable. Both closes go through data::retryTransaction with one transaction per attempt, and
 * each refuses a document that is already closed. Deleting, voucher reading and printing, and
 * copying client and date onto entry items are separate calls.
 */
#include "movements/Troca.h"
#include "movements/DocumentoAberto.h"
#include "finance/LancamentoCaixa.h"
#include "movements/Estoque.h"
#include "platform/core/Errors.h"
#include "platform/data/Dataset.h"
#include "platform/data/Retry.h"
#include <QSqlQuery>
#include <cmath>

using textprint::Style;

namespace {

// The entry message is also raised when the entry to delete is missing or closed, and the exit
// message when the exit to delete is missing or closed.
const QString kNotaFechada = QStringLiteral("Nota já Foi Fechada");
const QString kTrocaFechada = QStringLiteral("Troca já Foi Fechada");

// All rows written by one close take the same time text from the agora passed in, not from the
// clock at each write.
QString horaTexto(const QDateTime &agora)
{
    return agora.time().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

TotaisTroca TotaisDaTroca(data::Connection &connection, const QVariant &codigoNota, const QVariant &codigoSaida)
{
    TotaisTroca t;
    // A null code skips its query and leaves that side at its default. The entry sums itensnota
    // and the exit sums itenssaida. COALESCE turns a side with no items into 0.
    if (!codigoNota.isNull())
        t.entrada = Centavos::deReais(connection.scalar(QStringLiteral("SELECT COALESCE(SUM(Qt * Preco), 0) FROM itensnota WHERE Codigonota = :n"),
                                                        {{QStringLiteral("n"), codigoNota}}));
    if (!codigoSaida.isNull())
        t.saida = Centavos::deReais(connection.scalar(QStringLiteral("SELECT COALESCE(SUM(Qt * Preco), 0) FROM itenssaida WHERE Codigonota = :n"),
                                                      {{QStringLiteral("n"), codigoSaida}}));
    return t;
}

static FechamentoEntrada tentaFecharEntrada(data::Connection &connection, int codigoNota)
{
    const QVariantMap nota = {{QStringLiteral("n"), codigoNota}};
    // The first branch is read before the transaction opens. The header, its items and the new
    // exit are all stamped with it.
    const Filial filial = PrimeiraFilial(connection);
    data::Transaction transacao(connection);
    // FOR UPDATE holds the entry header until commit, so a second desktop's attempt on the same
    // entry waits. A number whose row is not an exchange entry is reported as not found.
    QSqlQuery cabecalho = connection.execute(QStringLiteral("SELECT Codigofornecedor, NomeFornecedor, Data, Fechada FROM nota "
                                                            "WHERE Codigonota = :n AND aplicacao = 'TROCA' FOR UPDATE"),
                                             nota);
    if (!cabecalho.next())
        throw RuleError(QStringLiteral("Troca não encontrada"));
    const QVariant cliente = cabecalho.value(QStringLiteral("Codigofornecedor"));
    const QString nome = cabecalho.value(QStringLiteral("NomeFornecedor")).toString();
    const QVariant data = cabecalho.value(QStringLiteral("Data"));
    // Closes the entry only while it is still open. Zero rows means another desktop closed it, and
    // the attempt stops before stock moves. troca is set to the entry's own number, the same value
    // the new exit stores in its troca column.
    const int fechadas = connection.executeCommand(
        QStringLiteral("UPDATE nota SET troca = Codigonota, aplicacao = 'TROCA', Tipo = 'T', Fechada = '1', codigofilial = :cf, "
                       "filial = :f WHERE Codigonota = :n AND COALESCE(Fechada, '') <> '1'"),
        {{QStringLiteral("n"), codigoNota}, {QStringLiteral("cf"), filial.codigo}, {QStringLiteral("f"), CabeNaColuna(connection, "nota", "filial", filial.nome)}});
    if (fechadas == 0)
        throw RuleError(kNotaFechada);
    FechamentoEntrada r;
    // Sign +1 brings the returned goods back into stock. The warnings MoveEstoqueDosItens returns
    // are passed on in avisos rather than failing the close.
    r.avisos = MoveEstoqueDosItens(connection, QStringLiteral("itensnota"), codigoNota, +1);
    // The items take the client as CodigoFornecedor, the header's date and the branch, and
    // descricao is filled from each item's produto.
    connection.executeCommand(
        QStringLiteral("UPDATE itensnota SET fechada = '1', aplicacao = 'TROCA', CodigoFornecedor = :cliente, descricao = produto, "
                       "codigofilial = :cf, filial = :f, Data = :data WHERE Codigonota = :n"),
        {{QStringLiteral("n"), codigoNota},
         {QStringLiteral("cliente"), cliente},
         {QStringLiteral("cf"), filial.codigo},
         {QStringLiteral("f"), CabeNaColuna(connection, "itensnota", "filial", filial.nome)},
         {QStringLiteral("data"), data}});
    // The new exit starts open (Fechada 0) under the same client, date and branch, with troca set
    // to the entry number. Its generated key is returned so the second step can close it.
    QSqlQuery saida = connection.execute(
        QStringLiteral("INSERT INTO saida (Codigocliente, Cliente, Data, Fechada, Aplicacao, troca, CodigoFilial, filial) "
                       "VALUES (:cliente, :nome, :data, 0, 'TROCA', :n, :cf, :f)"),
        {{QStringLiteral("cliente"), cliente},
         {QStringLiteral("nome"), CabeNaColuna(connection, "saida", "Cliente", nome)},
         {QStringLiteral("data"), data},
         {QStringLiteral("n"), codigoNota},
         {QStringLiteral("cf"), filial.codigo},
         {QStringLiteral("f"), CabeNaColuna(connection, "saida", "filial", filial.nome)}});
    r.codigoSaida = saida.lastInsertId().toInt();
    transacao.commit();
    return r;
}

FechamentoEntrada FechaEntradaTroca(data::Connection &connection, int codigoNota)
{
    // A retry repeats the whole attempt, including reading the branch and creating the exit.
    return data::retryTransaction(connection, [&] { return tentaFecharEntrada(connection, codigoNota); },
                                  [&] { return DocumentoFechado(connection, kEntradaTrocaDoc, codigoNota); });
}

namespace {

// The exchange's exit, read under the lock of its header.
struct SaidaDaTroca
{
    int codigo = 0;
    // The exit number as text, stored as CodigoNota in the register row and in the receivable.
    QString numero;
    // nota is the entry number read from the exit's troca column. The totals and the voucher are
    // tied to it.
    QVariant nota, cliente, codigoFilial;
    QString nomeCliente, filial;
    QDate data;
};

// Locks the exit's header to the commit (items written meanwhile wait and then
// find it closed) and reads it; refused when gone or closed.
SaidaDaTroca leSaidaAberta(data::Connection &connection, int codigoSaida)
{
    // COALESCE treats a NULL Fechada as open. Only a value of 1 refuses the close.
    QSqlQuery q = connection.execute(
        QStringLiteral("SELECT troca, Codigocliente, Cliente, Data, CodigoFilial, filial, COALESCE(Fechada, 0) AS Fechada FROM saida "
                       "WHERE Codigonota = :s FOR UPDATE"),
        {{QStringLiteral("s"), codigoSaida}});
    if (!q.next())
        throw RuleError(QStringLiteral("Troca não encontrada"));
    if (q.value(QStringLiteral("Fechada")).toInt() == 1)
        throw RuleError(kTrocaFechada);
    SaidaDaTroca s;
    s.codigo = codigoSaida;
    s.numero = QString::number(codigoSaida);
    s.nota = q.value(QStringLiteral("troca"));
    s.cliente = q.value(QStringLiteral("Codigocliente"));
    s.nomeCliente = q.value(QStringLiteral("Cliente")).toString();
    s.data = q.value(QStringLiteral("Data")).toDate();
    s.codigoFilial = q.value(QStringLiteral("CodigoFilial"));
    s.filial = q.value(QStringLiteral("filial")).toString();
    return s;
}

QVariant funcionarioOuNulo(const AcertoTroca &acerto)
{
    // An invalid or empty employee code is stored as a null QVariant of type double, so the column
    // receives NULL rather than empty text.
    return acerto.funcionario.isValid() && !acerto.funcionario.toString().isEmpty() ? acerto.funcionario : QVariant(QMetaType::fromType<double>());
}

// Marks the exit closed (only if no other desktop did) and takes its items out of stock.
QStringList marcaSaidaFechada(data::Connection &connection, const SaidaDaTroca &s, const TotaisTroca &totais, const AcertoTroca &acerto,
                              const QString &hora, const QDate &hoje)
{
    // Total and Valorpg both get the exit total. DataVenc and DataPago get the day of agora, and
    // hora and Horafim the same time. The Fechada condition refuses a second close even if it
    // passed the read.
    const int fechadas = connection.executeCommand(
        QStringLiteral("UPDATE saida SET Tipo = '2', Aplicacao = 'TROCA', Fechada = 1, Lancado = '1', hora = :hora, Horafim = :hora, "
                       "DataVenc = :hoje, DataPago = :hoje, Total = :total, Valorpg = :total, troca = :nota, CodigoFuncionario = :func "
                       "WHERE Codigonota = :s AND COALESCE(Fechada, 0) <> 1"),
        {{QStringLiteral("s"), s.codigo},
         {QStringLiteral("hora"), hora},
         {QStringLiteral("hoje"), hoje},
         {QStringLiteral("total"), totais.saida.reais()},
         {QStringLiteral("nota"), s.nota},
         {QStringLiteral("func"), funcionarioOuNulo(acerto)}});
    if (fechadas == 0)
        throw RuleError(kTrocaFechada); // another desktop closed it meanwhile
    // Sign -1 takes the new goods out of stock, only after this exit was marked closed in the same
    // transaction.
    const QStringList avisos = MoveEstoqueDosItens(connection, QStringLiteral("itenssaida"), s.codigo, -1);
    // The items take the header's date, client and branch. Only the time goes through
    // CabeNaColuna, sized to the items' Hora column.
    connection.executeCommand(QStringLiteral("UPDATE itenssaida SET fechada = '1', Hora = :hora, Horafim = :hora, Aplicacao = 'TROCA', "
                                             "Data = :data, Codigocliente = :cliente, codigofilial = :cf, filial = :f WHERE Codigonota = :s"),
                              {{QStringLiteral("s"), s.codigo},
                               {QStringLiteral("hora"), CabeNaColuna(connection, "itenssaida", "Hora", hora)},
                               {QStringLiteral("data"), s.data},
                               {QStringLiteral("cliente"), s.cliente},
                               {QStringLiteral("cf"), s.codigoFilial},
                               {QStringLiteral("f"), s.filial}});
    return avisos;
}

// The client takes a voucher for what the returned goods were worth more.
int lancaVale(data::Connection &connection, const SaidaDaTroca &s, Centavos valor, const QString &hora)
{
    // The voucher's Contador is the lowest item counter of the entry. SQL MIN gives NULL when the
    // entry has no items.
    const QVariant contador = connection.scalar(QStringLiteral("SELECT MIN(Contador) FROM itensnota WHERE Codigonota = :n"),
                                                {{QStringLiteral("n"), s.nota}});
    // CodigoNota holds the exit number and CodigoNota01 the entry number. The generated key
    // becomes FechamentoSaida::vale.
    QSqlQuery vale = connection.execute(
        QStringLiteral("INSERT INTO vales (Contador, CodigoNota, CodigoNota01, Data, Hora, Codigocliente, NomeCliente, Valor, CodigoFilial, "
                       "Filial) VALUES (:contador, :s, :n, :data, :hora, :cliente, :nome, :valor, :cf, :f)"),
        {{QStringLiteral("contador"), contador},
         {QStringLiteral("s"), s.codigo},
         {QStringLiteral("n"), s.nota},
         {QStringLiteral("data"), s.data},
         {QStringLiteral("hora"), hora},
         {QStringLiteral("cliente"), s.cliente},
         {QStringLiteral("nome"), CabeNaColuna(connection, "vales", "NomeCliente", s.nomeCliente)},
         {QStringLiteral("valor"), valor.reais()},
         {QStringLiteral("cf"), s.codigoFilial},
         {QStringLiteral("f"), s.filial}});
    return vale.lastInsertId().toInt();
}

// The client pays the difference now: money in, in the shift of the hour and this desktop's open register.
int lancaDiferencaNoCaixa(data::Connection &connection, const SaidaDaTroca &s, Centavos valor, const AcertoTroca &acerto, const QDateTime &agora)
{
    // A credit row of kind 'E' for the amount the client pays, under the exit number and the
    // client's name. LancaCaixa gets agora and acerto.numCaixa, and the value it returns becomes
    // FechamentoSaida::caixa.
    LancamentoCaixa l;
    l.es = QStringLiteral("E");
    l.especie = acerto.especie;
    l.credito = valor.reais();
    l.codigoNota = s.numero;
    l.descricao = s.nomeCliente;
    l.codigoCliente = s.cliente;
    l.codigoFuncionario = acerto.funcionario;
    l.nomeFuncionario = acerto.usuario;
    l.usuario = acerto.usuario;
    l.codigoFilial = s.codigoFilial;
    l.filial = s.filial;
    l.tipo = QStringLiteral("CREDITO");
    l.tp = QStringLiteral("2");
    l.opcao = QStringLiteral("1");
    return LancaCaixa(connection, l, agora, acerto.numCaixa);
}

// The exchange's settled receivable: the difference, positive or negative.
void recebimentoDaTroca(data::Connection &connection, const SaidaDaTroca &s, Centavos diferenca, const AcertoTroca &acerto, const QString &hora)
{
    // One receivable, already settled. Total and TotalPg both hold the signed difference, so the
    // voucher case writes a negative or zero amount. The emission, due and settlement dates are
    // all the exit's date, not today.
    connection.executeCommand(
        QStringLiteral("INSERT INTO receber (CodigoNota, Controles, DataEmissao, DataVenc, DataQuitacao, hora, horafim, CodigoCliente, Nome, "
                       "CodigoFuncionario, NomeFuncionario, CodigoFilial, filial, Fechada, Total, TotalPg, Condicao, Aplicacao, Tipo, lancado, "
                       "fechadatotal, especie) VALUES (:numero, :numero, :data, :data, :data, :hora, :hora, :cliente, :nome, :func, :nomefunc, "
                       ":cf, :f, '1', :valor, :valor, 'TROCA', 'TROCA', '2', 'S', '1', :especie)"),
        {{QStringLiteral("numero"), s.numero},
         {QStringLiteral("data"), s.data},
         {QStringLiteral("hora"), hora},
         {QStringLiteral("cliente"), s.cliente},
         {QStringLiteral("nome"), CabeNaColuna(connection, "receber", "Nome", s.nomeCliente)},
         {QStringLiteral("func"), funcionarioOuNulo(acerto)},
         {QStringLiteral("nomefunc"), CabeNaColuna(connection, "receber", "NomeFuncionario", acerto.nomeFuncionario)},
         {QStringLiteral("cf"), s.codigoFilial},
         {QStringLiteral("f"), s.filial},
         {QStringLiteral("valor"), diferenca.reais()},
         {QStringLiteral("especie"), CabeNaColuna(connection, "receber", "especie", acerto.especie)}});
}

FechamentoSaida tentaFecharSaida(data::Connection &connection, int codigoSaida, const AcertoTroca &acerto, const QDateTime &agora)
{
    data::Transaction transacao(connection);
    // The exit is locked and checked before any total is read, so a closed or missing exit fails
    // with nothing written.
    const SaidaDaTroca s = leSaidaAberta(connection, codigoSaida);
    FechamentoSaida r;
    r.totais = TotaisDaTroca(connection, s.nota, codigoSaida);
    // Example: returned items worth 80.00 and new items worth 100.00 give 20.00, so the client
    // pays 20.00 into the register. With 120.00 returned against 100.00, the difference is -20.00
    // and a voucher of 20.00 is written. A difference of zero also takes the voucher path, with
    // value 0.
    const Centavos diferenca = r.totais.diferenca(); // S - E
    const bool clientePaga = diferenca > Centavos();
    // Species and employee are required only when money comes in. Both checks run before the first
    // write.
    if (clientePaga && acerto.especie.trimmed().isEmpty())
        throw RuleError(QStringLiteral("Espécie em Branco !!!"));
    if (clientePaga && (acerto.funcionario.isNull() || acerto.funcionario.toString().isEmpty()))
        throw RuleError(QStringLiteral("Funcionário em Branco !!!"));

    const QString hora = horaTexto(agora);
    // The exit is closed before the register row or voucher is written. A close that loses the
    // race fails at the guarded update and writes neither.
    r.avisos = marcaSaidaFechada(connection, s, r.totais, acerto, hora, agora.date());
    if (clientePaga)
        r.caixa = lancaDiferencaNoCaixa(connection, s, diferenca, acerto, agora);
    else
        r.vale = lancaVale(connection, s, -diferenca, hora);
    // The receivable is written whether the client paid or got a voucher.
    recebimentoDaTroca(connection, s, diferenca, acerto, hora);
    transacao.commit();
    return r;
}

} // namespace

FechamentoSaida FechaSaidaTroca(data::Connection &connection, int codigoSaida, const AcertoTroca &acerto, const QDateTime &agora)
{
    // A retry repeats the lock, the totals and every write, with the same agora.
    return data::retryTransaction(connection, [&] { return tentaFecharSaida(connection, codigoSaida, acerto, agora); },
                                  [&] { return DocumentoFechado(connection, kSaidaTrocaDoc, codigoSaida); });
}

// Only an open exchange entry is deleted, header first. Zero rows covers missing, non-exchange and
// closed entries alike, and is refused with the closed message before any item is removed. The
// items go in the same transaction.
void ExcluiEntradaTroca(data::Connection &connection, int codigoNota)
{
    const QVariantMap nota = {{QStringLiteral("n"), codigoNota}};
    data::Transaction transacao(connection);
    const int apagadas = connection.executeCommand(
        QStringLiteral("DELETE FROM nota WHERE Codigonota = :n AND aplicacao = 'TROCA' AND COALESCE(Fechada, '') <> '1'"), nota);
    if (apagadas == 0)
        throw RuleError(kNotaFechada);
    connection.executeCommand(QStringLiteral("DELETE FROM itensnota WHERE Codigonota = :n"), nota);
    transacao.commit();
}

void ExcluiSaidaTroca(data::Connection &connection, int codigoSaida)
{
    // A single statement, so no explicit transaction. Only an open exit with troca set qualifies,
    // and only the header row is deleted.
    const int apagadas = connection.executeCommand(
        QStringLiteral("DELETE FROM saida WHERE Codigonota = :s AND troca IS NOT NULL AND COALESCE(Fechada, 0) <> 1"),
        {{QStringLiteral("s"), codigoSaida}});
    if (apagadas == 0)
        throw RuleError(kTrocaFechada);
}

ValeMercadoria LeValeMercadoria(data::Connection &connection, int controle)
{
    ValeMercadoria v;
    // The voucher is found by its Controle. The store's address, district, city and phone come
    // from the first configuracao row and stay empty when there is none.
    QSqlQuery q = connection.execute(QStringLiteral("SELECT CodigoNota, Data, Hora, NomeCliente, Valor, Filial FROM vales WHERE Controle = :c"),
                                     {{QStringLiteral("c"), controle}});
    if (!q.next())
        throw RuleError(QStringLiteral("Vale não encontrado"));
    // codigoSaida takes the voucher's CodigoNota, which lancaVale fills with the exit number.
    v.codigoSaida = q.value(0).toInt();
    v.data = q.value(1).toDate();
    v.hora = q.value(2).toString();
    v.cliente = q.value(3).toString();
    v.valor = q.value(4).toDouble();
    v.filial = q.value(5).toString();
    QSqlQuery loja = connection.execute(QStringLiteral("SELECT Endereco, Bairro, Cidade, Tel1 FROM configuracao ORDER BY 1 LIMIT 1"));
    if (loja.next()) {
        v.endereco = loja.value(0).toString();
        v.bairro = loja.value(1).toString();
        v.cidade = loja.value(2).toString();
        v.telefone = loja.value(3).toString();
    }
    return v;
}

textprint::TextDocument MontaValeMercadoria(const ValeMercadoria &v)
{
    // A 48-column page of 34 rows, with 20 as the third argument where the reprint uses 17.
    textprint::TextDocument d(48, 34, 20);
    const QString regua(48, QLatin1Char('-'));
    d.field(1, 1, 48, QStringLiteral("    ") + v.filial, Style::DoubleWidth);
    // Rule rows that split the shop block, client, title, control line, value and signature areas.
    for (int linha : {3, 7, 9, 11, 13, 15, 26})
        d.text(linha, 1, regua);
    d.field(4, 1, 48, v.endereco);
    d.field(5, 1, 48, v.bairro + QStringLiteral("-") + v.cidade);
    d.field(6, 1, 48, v.telefone);
    d.field(8, 1, 48, QStringLiteral("Cliente :") + v.cliente);
    d.text(10, 1, QStringLiteral("   VALE DE MERCADORIA"), Style::DoubleWidth);
    d.text(12, 1, QStringLiteral("Controle: ") + QString::number(v.codigoSaida));
    d.centered(12, 25, QStringLiteral("Data: ") + v.data.toString(QStringLiteral("dd/MM/yyyy")));
    d.centered(12, 41, QStringLiteral("Hora: ") + v.hora);
    d.text(14, 1, QStringLiteral("Valor R$   "), Style::DoubleWidth);
    d.number(14, 20, v.valor, QStringLiteral("###,###,##0.00"), Style::DoubleWidth);
    d.text(16, 1, QStringLiteral("           Este Vale só tem Validade "));
    d.text(17, 1, QStringLiteral("   Com a Assinatura do Responsável Pela Loja"));
    d.text(21, 1, QString(47, QLatin1Char('_')));
    d.text(22, 1, QStringLiteral("           Assinatura do Responsável"));
    d.text(27, 1, QStringLiteral("      Volte Sempre"), Style::DoubleWidth);
    return d;
}

// Copies the header's client and date onto every item of entry codigoNota. There is no transaction
// or open check here; the same columns are written again when the entry closes.
void CopiaClienteEDataParaItens(data::Connection &connection, const QVariant &codigoNota, const QVariant &cliente, const QVariant &data)
{
    connection.executeCommand(QStringLiteral("UPDATE itensnota SET CodigoFornecedor = :c, Data = :d WHERE Codigonota = :n"),
                              {{QStringLiteral("c"), cliente}, {QStringLiteral("d"), data}, {QStringLiteral("n"), codigoNota}});
}
