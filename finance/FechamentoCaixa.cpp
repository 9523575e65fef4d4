/*
 * Builds the daily cash-register closing: it finds the shift and its open opening, copies the
 * shift's movements through a scratch table, totals them in Centavos, lays out the italic report
 * and stores the closing. A caller gets the shift from TurnoDaHora and the opening from
 * AberturaDoTurno or AberturaPorControle. It then gets the lines from LinhasDoCaixa, the totals
 * from TotaisDoCaixa fed by DescontosDoTurno, and the optional sections from SecoesDoCaixa.
 * Finally it prints with MontaCaixaDiario and marks the opening closed with FechaAbertura. Species
 * are matched by exact, case-sensitive texts, so every spelling in use must be listed wherever a
 * species is counted or labelled.
 */
#include "finance/FechamentoCaixa.h"
#include "platform/core/Errors.h"
#include "platform/data/ScratchLock.h"
#include "platform/ui/Format.h"
#include <QSqlQuery>

using textprint::Style;

namespace {

// True when valor equals one of opcoes exactly; case and accents count, and an empty list gives
// false.
bool uma(const QString &valor, std::initializer_list<const char *> opcoes)
{
    for (const char *o : opcoes)
        if (valor == QString::fromUtf8(o))
            return true;
    return false;
}

const QString kTroco = QStringLiteral("AD.TROCO");

} // namespace

// The first branch covers a shift inside one day and the second a shift across midnight. Example:
// a shift from 22:00 to 06:00 holds 23:30 and 05:00 but not 12:00. When several shifts match, the
// lowest controle wins.
QVariant TurnoDaHora(data::Connection &connection, const QTime &hora)
{
    const QVariant controle = connection.scalar(
        QStringLiteral("SELECT controle FROM turno WHERE (horaabertura <= horafechamento AND horaabertura <= :hora AND horafechamento >= :hora) "
                       "OR (horaabertura > horafechamento AND (horaabertura <= :hora OR horafechamento >= :hora)) "
                       "ORDER BY controle LIMIT 1"),
        {{QStringLiteral("hora"), hora.toString(QStringLiteral("HH:mm"))}});
    // An invalid result becomes 0, the value callers get when no shift holds the time.
    return controle.isValid() ? controle : QVariant(0);
}

// condicao is placed in the SQL before LIMIT, so it can carry its own ORDER BY, and its named
// parameters come from parametros; FOR UPDATE follows LIMIT. HoraAbertura keeps its first five
// characters, so 08:15:42 becomes 08:15.
std::optional<AberturaCaixa> LeAbertura(data::Connection &connection, const QString &condicao, const QVariantMap &parametros, bool trava)
{
    QSqlQuery q = connection.execute(QStringLiteral("SELECT Controle, NumCaixa, DataAbertura, HoraAbertura, UsuarioCaixa, turno, maquina, troco "
                                                    "FROM abrefechacaixa WHERE %1 LIMIT 1%2")
                                         .arg(condicao, trava ? QStringLiteral(" FOR UPDATE") : QString()),
                                     parametros);
    if (!q.next())
        return std::nullopt;
    return AberturaCaixa{q.value(0).toInt(),        q.value(1).toString(), q.value(2).toDate(),     q.value(3).toString().left(5),
                         q.value(4).toString(),     q.value(5),            q.value(6).toString(),   q.value(7).toDouble()};
}

std::optional<AberturaCaixa> AberturaDoTurno(data::Connection &connection, const QVariant &turno, const QDate &ate)
{
    // Ordering by DataAbertura and then Controle makes the oldest still-open opening win when a
    // shift was opened more than once.
    return LeAbertura(connection, QStringLiteral("DataAbertura <= :ate AND DataFechamento IS NULL AND turno = :turno ORDER BY DataAbertura, Controle"),
                      {{QStringLiteral("ate"), ate}, {QStringLiteral("turno"), turno}});
}

std::optional<AberturaCaixa> AberturaPorControle(data::Connection &connection, int controle)
{
    return LeAbertura(connection, QStringLiteral("Controle = :controle"), {{QStringLiteral("controle"), controle}});
}

QList<LinhaCaixa> LinhasDoCaixa(data::Connection &connection, const QDate &dia, const QVariant &turno, std::optional<int> abertura)
{
    // The guard holds the scratch table for the whole call. The table is emptied before filling so
    // rows left by an earlier run cannot get in.
    data::ScratchLock guarda(connection, QStringLiteral("caixalojatmp"));
    data::emptyScratchTable(connection, QStringLiteral("caixalojatmp"));
    QVariantMap p = {{QStringLiteral("dia"), dia}, {QStringLiteral("turno"), turno}};
    if (abertura)
        p.insert(QStringLiteral("abertura"), *abertura);
    // colunas and origem differ only in the case of Turno, and the two lists must match column for
    // column, because INSERT ... SELECT pairs columns by position.
    const QString colunas = QStringLiteral("codigonota, CodigoCliente, Descricao, Data, Condicao, especie, codigofilial, filial, es, Hora, Turno");
    const QString origem = QStringLiteral("codigonota, CodigoCliente, Descricao, Data, Condicao, especie, codigofilial, filial, es, Hora, turno");
    const QString filtro = abertura ? QStringLiteral("NfCancelada = 'N' AND (idAberturaCaixa = :abertura OR (idAberturaCaixa IS NULL "
                                                     "AND Data = :dia AND turno = :turno))")
                                    : QStringLiteral("Data = :dia AND NfCancelada = 'N' AND turno = :turno");
    // A species is compared exactly (case counts, NULL is an empty species);
    // es "e" is money in like "E", as the totals read it.
    const QString troco = QStringLiteral("BINARY COALESCE(especie, '') = 'AD.TROCO'");
    // Money out without a document; the change fund; money in (what was kept).
    connection.execute(QStringLiteral("INSERT INTO caixalojatmp (%1, Debito, valor, valorsaida, valorpgsaida) SELECT %2, Debito, Debito, Debito, "
                                      "Debito FROM caixa WHERE %3 AND UPPER(es) = 'S' AND Debito <> 0 AND NOT %4 "
                                      "AND COALESCE(codigonota, '') = '' ORDER BY Controle")
                           .arg(colunas, origem, filtro, troco),
                       p);
    // Change-fund rows go in as credits of their troco whatever es says, and their es is copied
    // unchanged; a zero troco is skipped.
    connection.execute(QStringLiteral("INSERT INTO caixalojatmp (%1, Credito, valor, valorsaida, valorpgsaida) SELECT %2, troco, troco, troco, "
                                      "troco FROM caixa WHERE %3 AND %4 AND troco <> 0 ORDER BY Controle")
                           .arg(colunas, origem, filtro, troco),
                       p);
    // Money in keeps what stayed in the drawer: a row whose change equals what was handed over nets to zero.
    connection.execute(QStringLiteral("INSERT INTO caixalojatmp (%1, Credito, valor, valorsaida, valorpgsaida, troco) SELECT %2, "
                                      "Credito - COALESCE(troco, 0), Credito - COALESCE(troco, 0), Credito - COALESCE(troco, 0), "
                                      "Credito - COALESCE(troco, 0), troco "
                                      "FROM caixa WHERE %3 AND UPPER(es) = 'E' AND Credito <> 0 AND NOT %4 ORDER BY Controle")
                           .arg(colunas, origem, filtro, troco),
                       p);
    QList<LinhaCaixa> linhas;
    // Rows from the three inserts are read back mixed by Data and Hora, with Controle breaking
    // ties. Example: Credito 50 with troco 10 comes back with credito 40, valorpgsaida 40 and
    // troco 10.
    QSqlQuery q = connection.execute(QStringLiteral("SELECT codigonota, Hora, Descricao, especie, es, Credito, Debito, valorpgsaida, troco "
                                                    "FROM caixalojatmp ORDER BY Data, Hora, Controle"));
    while (q.next())
        linhas.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString(),
                          q.value(5).toDouble(), q.value(6).toDouble(), q.value(7).toDouble(), q.value(8).toDouble()});
    // Emptied again after reading, so the next closing finds the table empty.
    data::emptyScratchTable(connection, QStringLiteral("caixalojatmp"));
    return linhas;
}

// Each line adds to every bucket its species matches, so the buckets overlap: BANCO money in adds
// to entradas, dinheiro and entradaBanco. Money in adds valor, which is what stayed in the drawer,
// and money out adds debito. Example: an E line of DINHEIRO with valor 40 adds 40,00 to both
// entradas and dinheiro.
TotaisCaixa TotaisDoCaixa(const QList<LinhaCaixa> &linhas, Centavos descontos)
{
    TotaisCaixa t;
    for (const LinhaCaixa &l : linhas) {
        // A money-in row whose change equalled what was handed over was stored with credito 0, so
        // it is skipped here.
        if (l.credito == 0 && l.debito == 0)
            continue;
        // Each line's amounts become Centavos before they are summed.
        const Centavos a = Centavos::deReais(l.valor);
        const Centavos d = Centavos::deReais(l.debito);
        const QString &e = l.especie;
        // es is upper-cased, so e and s count like E and S; any other es adds to no bucket.
        const QString es = l.es.toUpper();
        if (es == QLatin1String("E")) {
            t.entradas += a;
            if (uma(e, {"DINHEIRO", "Dinheiro", "BANCO"}))
                t.dinheiro += a;
            if (e == QLatin1String("BANCO"))
                t.entradaBanco += a;
            if (uma(e, {"Recebimento Crediario Dinheiro", "RECEBIMENTO CREDIARIO DINHEIRO"}))
                t.crediarioDinheiro += a;
            if (uma(e, {"CARTAO DEBITO", "Recebimento Crediario Cartao Debito", "Cartão de Debito"}))
                t.cartaoDebito += a;
            if (uma(e, {"CARTAO CREDITO", "Cartão de Credito", "CARTÃO DE CREDITO", "Recebimento Crediario Cartao Credito"}))
                t.cartaoCredito += a;
            if (uma(e, {"Crediario", "CREDIARIO", "CREDITO LOJA"}))
                t.crediarioLoja += a;
            if (uma(e, {"CHEQUE", "Cheque"}))
                t.cheques += a;
            // Change-fund rows recorded as money in add here as well as to entradas; the report
            // subtracts them again.
            if (e == kTroco)
                t.fundoTroco += a;
        } else if (es == QLatin1String("S")) {
            // Every S line except DEVOLUCAO counts as a payment, including SANGRIA and BANCO;
            // returns are kept apart in devolucoes.
            if (e != QLatin1String("DEVOLUCAO"))
                t.pagamentos += d;
            if (e == QLatin1String("BANCO"))
                t.banco += d;
            if (e == QLatin1String("DEVOLUCAO"))
                t.devolucoes += d;
            if (uma(e, {"DINHEIRO", "Dinheiro"}))
                t.saidaDinheiro += d;
            if (e == QLatin1String("CARTAO DEBITO"))
                t.saidaCartao += d;
            if (uma(e, {"CHEQUE", "Cheque"}))
                t.saidaCheques += d;
            if (e == QLatin1String("SANGRIA"))
                t.sangrias += d;
        }
    }
    // Discounts are not summed from the lines; the value passed in is taken as it is.
    t.descontos = descontos;
    return t;
}

// Adds field by field through member pointers. The list names all 17 Centavos members of
// TotaisCaixa, so a new member must be added here or sums across closings will drop it.
TotaisCaixa &TotaisCaixa::operator+=(const TotaisCaixa &o)
{
    for (auto membro : {&TotaisCaixa::dinheiro, &TotaisCaixa::crediarioDinheiro, &TotaisCaixa::cartaoDebito, &TotaisCaixa::cartaoCredito,
                        &TotaisCaixa::crediarioLoja, &TotaisCaixa::cheques, &TotaisCaixa::fundoTroco, &TotaisCaixa::entradas,
                        &TotaisCaixa::pagamentos, &TotaisCaixa::banco, &TotaisCaixa::devolucoes, &TotaisCaixa::saidaDinheiro,
                        &TotaisCaixa::saidaCartao, &TotaisCaixa::saidaCheques, &TotaisCaixa::sangrias, &TotaisCaixa::descontos,
                        &TotaisCaixa::entradaBanco})
        this->*membro += o.*membro;
    return *this;
}

// The first matching species wins, and the label is cut to 12 characters: Receb.Dinheiro prints as
// Receb.Dinhei and Venda C.Credito as Venda C.Cred. SANGRIA gets a label only with es S, which is
// why callers pass es upper-cased; an unknown species prints blank.
QString RotuloDaEspecie(const QString &e, const QString &es)
{
    QString rotulo;
    if (e == kTroco)
        rotulo = QStringLiteral("Troco Caixa");
    else if (e == QLatin1String("SANGRIA") && es == QLatin1String("S"))
        rotulo = QStringLiteral("Sangria Caixa");
    else if (uma(e, {"DINHEIRO", "Dinheiro"}))
        rotulo = es == QLatin1String("E") ? QStringLiteral("Receb.Dinheiro") : QStringLiteral("Pagto.Dinheiro");
    else if (uma(e, {"Recebimento Crediario Dinheiro", "RECEBIMENTO CREDIARIO DINHEIRO"}))
        rotulo = QStringLiteral("Receb.Cred.Dinh.");
    else if (uma(e, {"CARTAO DEBITO", "Recebimento Crediario Cartao Debito", "Cartão de Debito"}))
        rotulo = QStringLiteral("Receb.C.Debito");
    else if (uma(e, {"CARTAO CREDITO", "Cartão de Credito"}))
        rotulo = QStringLiteral("Venda C.Credito");
    else if (uma(e, {"CHEQUE", "Cheque"}))
        rotulo = QStringLiteral("Cheque");
    else if (uma(e, {"Crediario", "CREDIARIO"}))
        rotulo = QStringLiteral("Crediario");
    return rotulo.left(12);
}

namespace {

const QChar kTraco = QLatin1Char('-');

// The page is as long as what is printed.
int linhasDoCaixaDiario(const QList<LinhaCaixa> &linhas, const QList<SecaoCaixa> &secoes)
{
    // Six header lines, one line per movement and 27 totals lines, then per section 2 lines plus
    // its five-line head, its rows and its closing lines, plus one more. Example: 10 movements and
    // one section with 3 rows and 2 closing lines give 6 + 10 + 27 + 12 + 1 = 56.
    int fim = 6 + int(linhas.size()) + 27;
    for (const SecaoCaixa &s : secoes)
        fim += 2 + 5 + int(s.linhas.size()) + int(s.rodape.size());
    return fim + 1;
}

void poeCabecalho(textprint::TextDocument &d, const CabecalhoCaixa &c)
{
    d.text(1, 1, c.loja + QStringLiteral(" - Caixa Diario - Fuc.: ") + c.usuario, Style::DoubleWidth | Style::Italic);
    d.text(2, 1, QStringLiteral("Data:") + ui::formatDate(c.hoje) + QStringLiteral("-Hora:") + c.hora + QStringLiteral("-Movimento:")
                     + ui::formatDate(c.movimento), Style::Italic);
    d.rule(3, kTraco, 1, 64);
    d.text(4, 1, QStringLiteral("Cont. Hora  Descricao      Especie  T/P  V.Receb.  Troco  V.Pagto"), Style::Italic);
    d.rule(5, kTraco, 1, 64);
}

// One line per movement from line 6 (a movement without value keeps its line blank).
void poeMovimentos(textprint::TextDocument &d, const QList<LinhaCaixa> &linhas)
{
    // Movements start below the five header lines. The line advances even for a blank movement, so
    // the totals can go at 6 plus the number of movements.
    int linha = 6;
    for (const LinhaCaixa &l : linhas) {
        if (l.credito != 0 || l.debito != 0) {
            d.text(linha, 1, l.codigoNota.left(5), Style::Italic);
            d.text(linha, 7, l.hora.left(5), Style::Italic);
            d.text(linha, 13, l.descricao.left(14), Style::Italic);
            d.text(linha, 28, RotuloDaEspecie(l.especie, l.es.toUpper()), Style::Italic);
            d.text(linha, 39, l.es, Style::Italic);
            d.number(linha, 41, l.valor, QStringLiteral("##0.00"), Style::Italic);
            d.number(linha, 48, l.troco, QStringLiteral("##0.00"), Style::Italic);
            // The last column adds the change back to show what was handed over, summed in
            // Centavos: valor 40 with troco 10 prints 50,00.
            d.number(linha, 58, (Centavos::deReais(l.troco) + Centavos::deReais(l.valor)).reais(), QStringLiteral("##0.00"), Style::Italic);
        }
        ++linha;
    }
}

// The totals block, from line L + 1.
void poeTotais(textprint::TextDocument &d, int L, const TotaisCaixa &t)
{
    // Places an amount at column 54 and, when one is given, its label at column 1; a null label
    // prints a bare subtotal under the dashes.
    auto valor = [&d](int n, const char *rotulo, Centavos quantia) {
        if (rotulo)
            d.text(n, 1, QString::fromUtf8(rotulo), Style::Italic);
        d.number(n, 54, quantia.reais(), QStringLiteral("###,##0.00"), Style::Italic);
    };
    valor(L + 1, "ENTRADA DE DINHEIRO............R$", t.dinheiro);
    valor(L + 2, "ENTRADA DO CREDIARIO DINHEIRO .R$", t.crediarioDinheiro);
    valor(L + 3, "ENTRADA DE CARTAO DE DEBITO....R$", t.cartaoDebito);
    valor(L + 4, "ENTRADA DE CARTAO DE.CREDITO...R$", t.cartaoCredito);
    valor(L + 5, "ENTRADA DE CREDIARIO.......... R$", t.crediarioLoja);
    valor(L + 6, "ENTRADA DE CHEQUE..............R$", t.cheques);
    d.text(L + 7, 54, QStringLiteral("----------"), Style::Italic);
    // Money in without the change fund: entradas 540 with fundoTroco 40 prints 500,00. L + 9 stays
    // blank before the outgoing part.
    valor(L + 8, nullptr, t.entradas - t.fundoTroco);
    valor(L + 10, "SAIDA PAGTO. P/BANCO ..........R$", t.banco);
    valor(L + 11, "SAIDA DEVOLUÇÃO DE PRODUTO.....R$", t.devolucoes);
    valor(L + 12, "SAIDA DE DINHEIRO..............R$", t.saidaDinheiro);
    valor(L + 13, "SAIDA DE CARTÃO................R$", t.saidaCartao);
    valor(L + 14, "SAIDA DE CHEQUES...............R$", t.saidaCheques);
    valor(L + 15, "SAIDA SANGRIA..................R$", t.sangrias);
    valor(L + 16, "SAIDA DESCONTOS................R$", t.descontos);
    d.text(L + 17, 54, QStringLiteral("----------"), Style::Italic);
    // Payments plus discounts plus returns. Returns were kept out of pagamentos, so each one
    // counts only once.
    valor(L + 18, nullptr, t.pagamentos + t.descontos + t.devolucoes);
    d.rule(L + 19, kTraco, 1, 64);
    valor(L + 20, "TOTAL COM O TROCO    R$", t.fundoTroco + t.entradasSemTroco());
    valor(L + 21, "TROCO                R$", t.fundoTroco);
    valor(L + 22, "TOTAL SEM O TROCO    R$", t.entradasSemTroco());
    valor(L + 23, "TOTAL DE DESCONTOS   R$", t.descontos);
    valor(L + 24, "TOTAL DE PAGAMENTOS  R$", t.pagamentos);
    // Example: entradas 540, pagamentos 120 and fundoTroco 40 give SALDO DO DIA 380,00.
    valor(L + 25, "SALDO DO DIA         R$", t.entradas - t.pagamentos - t.fundoTroco);
    valor(L + 26, "TOTAL DE DEVOLUÇÃO   R$", t.devolucoes);
    // Drawer cash is dinheiro, which includes BANCO money in, less bleeds and returns.
    valor(L + 27, "SALDO EM DINHEIRO    R$", t.dinheiro - t.sangrias - t.devolucoes);
}

// The optional sections, from line inicio: a rule, the title, the column header, the rows and the closing lines.
void poeSecoes(textprint::TextDocument &d, int inicio, const QList<SecaoCaixa> &secoes)
{
    // A numeric field prints its valor using texto as the mask; any other field prints texto.
    auto poe = [&d](int n, const QList<CampoCaixa> &campos) {
        for (const CampoCaixa &campo : campos) {
            if (campo.numero)
                d.number(n, campo.coluna, campo.valor, campo.texto, Style::Italic);
            else
                d.text(n, campo.coluna, campo.texto, Style::Italic);
        }
    };
    // Each section is a rule, its title, a blank line, its column header and a rule, then its rows
    // and closing lines from inicio + 5. The next section starts after one blank line.
    for (const SecaoCaixa &s : secoes) {
        d.rule(inicio, kTraco, 1, 64);
        d.text(inicio + 1, 1, s.titulo, Style::Italic);
        d.text(inicio + 3, 1, s.cabecalho, Style::Italic);
        d.rule(inicio + 4, kTraco, 1, 64);
        int n = inicio + 5;
        for (const QList<CampoCaixa> &campos : s.linhas)
            poe(n++, campos);
        for (const QList<CampoCaixa> &campos : s.rodape)
            poe(n++, campos);
        inicio = n + 1;
    }
}

} // namespace

textprint::TextDocument MontaCaixaDiario(const CabecalhoCaixa &c, const QList<LinhaCaixa> &linhas, const TotaisCaixa &t,
                                         const QList<SecaoCaixa> &secoes)
{
    // The page length comes from linhasDoCaixaDiario, so it grows with the movements and sections.
    textprint::TextDocument d(65, linhasDoCaixaDiario(linhas, secoes), 20);
    poeCabecalho(d, c);
    poeMovimentos(d, linhas);
    // This is the first line after the movements. The totals fill L + 1 to L + 27, and the
    // sections start two lines later, at L + 29.
    const int primeiraLivre = 6 + int(linhas.size());
    poeTotais(d, primeiraLivre, t);
    poeSecoes(d, primeiraLivre + 29, secoes);
    return d;
}

Centavos DescontosDoTurno(data::Connection &connection, const QDate &dia, const QVariant &turno)
{
    // Sums saida.Desconto for the day and shift, with 0 when there is none, then turns the reais
    // into Centavos.
    return Centavos::deReais(
        connection.scalar(QStringLiteral("SELECT COALESCE(SUM(Desconto), 0) FROM saida WHERE Data = :dia AND turno = :turno AND Desconto <> 0"),
                          {{QStringLiteral("dia"), dia}, {QStringLiteral("turno"), turno}}));
}

QList<SecaoCaixa> SecoesDoCaixa(data::Connection &connection, const QDate &dia, const QVariant &turno, const OpcoesCaixa &opcoes)
{
    QList<SecaoCaixa> secoes;
    const QVariantMap p = {{QStringLiteral("dia"), dia}, {QStringLiteral("turno"), turno}};
    // numero keeps the mask in texto and marks the field as numeric; texto builds a plain text
    // field.
    auto numero = [](int coluna, double valor, const char *mascara) { return CampoCaixa{coluna, QLatin1String(mascara), valor, true}; };
    auto texto = [](int coluna, const QString &t) { return CampoCaixa{coluna, t}; };
    // Sections are added in a fixed order, each only when its option is on, and MontaCaixaDiario
    // prints them in that order.
    if (opcoes.produtosVendidos) {
        SecaoCaixa s{QStringLiteral("Relatorio Geral de Produtos Vendidos"),
                     QStringLiteral("Func. Cont. Cod. Descricao          Qtd.   Unit.  Total   Desc."), {}, {}};
        Centavos total, desconto;
        QSqlQuery q = connection.execute(
            QStringLiteral("SELECT i.CodigoFuncionario, i.Codigonota, i.Codigoproduto, i.Produto, i.Qt, i.Preco, i.Desconto FROM itenssaida i "
                           "INNER JOIN saida s ON i.Codigonota = s.Codigonota WHERE s.NfCancelada = 'N' AND i.turno = :turno AND i.Data = :dia "
                           "ORDER BY i.Contador"),
            p);
        while (q.next()) {
            // A line's total is Qt times Preco. The totals and discounts are summed in Centavos
            // item by item for the closing lines.
            const double valor = q.value(4).toDouble() * q.value(5).toDouble();
            total += Centavos::deReais(valor);
            desconto += Centavos::deReais(q.value(6));
            s.linhas << QList<CampoCaixa>{numero(1, q.value(0).toDouble(), "###"), texto(6, q.value(1).toString().left(5)),
                                          numero(12, q.value(2).toDouble(), "####"), texto(17, q.value(3).toString().left(17)),
                                          numero(36, q.value(4).toDouble(), "0.00"), numero(42, q.value(5).toDouble(), "##0.00"),
                                          numero(50, valor, "##0.00"), numero(58, q.value(6).toDouble(), "##0.00")};
        }
        s.rodape << QList<CampoCaixa>{texto(46, QStringLiteral("-------------------"))}
                 << QList<CampoCaixa>{numero(46, total.reais(), "###,##0.00"), numero(57, desconto.reais(), ",##0.00")};
        secoes << s;
    }
    if (opcoes.vendasVendedor) {
        SecaoCaixa s{QStringLiteral("Relatorio Totalizador de Vendas Por Vendedor"),
                     QStringLiteral("Codigo Nome do Vendedor                                  Total"), {}, {}};
        Centavos total;
        // One row per seller, ordered by that seller's first note. Cancelled items and TROCA
        // parcels are left out, and somenteSemNota also drops items that have an nfce.
        QSqlQuery q = connection.execute(
            QStringLiteral("SELECT i.Codigofuncionario, f.nomefuncionario, SUM(i.Preco * i.Qt) AS Total FROM itenssaida i "
                           "INNER JOIN funcionario f ON i.codigofuncionario = f.codigofuncionario WHERE i.turno = :turno AND i.data = :dia "
                           "AND i.NfCancelada = 'N' AND i.descparcela <> 'TROCA'%1 GROUP BY i.CodigoFuncionario ORDER BY MIN(i.codigoNota)")
                .arg(opcoes.somenteSemNota ? QStringLiteral(" AND i.nfce IS NULL") : QString()),
            p);
        while (q.next()) {
            total += Centavos::deReais(q.value(2));
            s.linhas << QList<CampoCaixa>{numero(1, q.value(0).toDouble(), "####"), texto(8, q.value(1).toString().left(37)),
                                          numero(54, q.value(2).toDouble(), "###,##0.00")};
        }
        s.rodape << QList<CampoCaixa>{texto(54, QStringLiteral("----------"))} << QList<CampoCaixa>{numero(54, total.reais(), "###,##0.00")};
        secoes << s;
    }
    if (opcoes.entradaProdutos) {
        SecaoCaixa s{QStringLiteral("Relatorio Geral de Entrada Produtos"),
                     QStringLiteral("Func. Cont. Cod. Descricao                  Qtd.   Unit.  Total"), {}, {}};
        Centavos total;
        QSqlQuery q = connection.execute(
            QStringLiteral("SELECT usuario, Codigonota, Codigoproduto, produto, Qt, Preco FROM itensnota WHERE NfCancelada = 'N' "
                           "AND Data = :dia ORDER BY CodigoNota, Contador"), // purchase items carry no shift: the whole day
            p);
        while (q.next()) {
            // Qt times Preco per purchase item; the closing total sums these values in Centavos.
            const double valor = q.value(4).toDouble() * q.value(5).toDouble();
            total += Centavos::deReais(valor);
            s.linhas << QList<CampoCaixa>{texto(1, q.value(0).toString().left(3)), texto(6, q.value(1).toString().left(5)),
                                          numero(12, q.value(2).toDouble(), "####"), texto(17, q.value(3).toString().left(26)),
                                          numero(45, q.value(4).toDouble(), "0.00"), numero(50, q.value(5).toDouble(), "##0.00"),
                                          numero(58, valor, "##0.00")};
        }
        s.rodape << QList<CampoCaixa>{texto(54, QStringLiteral("----------"))} << QList<CampoCaixa>{numero(54, total.reais(), "###,##0.00")};
        secoes << s;
    }
    if (opcoes.estoqueMinimo) {
        SecaoCaixa s{QStringLiteral("Relatorio de Produtos Dentro do Estoque Minimo"),
                     QStringLiteral("Codigo Descrição do Produto                Est.Atual    Est.Min."), {}, {}};
        // Not tied to the day or shift: lists every product below its minimum or with no quantity,
        // skipping empty descriptions. This section has no closing lines.
        QSqlQuery q = connection.execute(QStringLiteral("SELECT codigoproduto, descricao, quantidade, QtMinima FROM produto "
                                                        "WHERE ((QtMinima > quantidade) OR (quantidade IS NULL)) AND (descricao <> '') "
                                                        "ORDER BY Descricao"));
        while (q.next())
            s.linhas << QList<CampoCaixa>{numero(1, q.value(0).toDouble(), "####"), texto(8, q.value(1).toString().left(37)),
                                          numero(45, q.value(2).toDouble(), "#,##0.00"), numero(56, q.value(3).toDouble(), "#,##0.00")};
        secoes << s;
    }
    return secoes;
}

void FechaAbertura(data::Connection &connection, int controle, const QDate &dia, const QTime &hora, const QString &usuario,
                   const TotaisCaixa &t)
{
    // The DataFechamento IS NULL condition makes the update change nothing on an opening that is
    // already closed, and the count of changed rows shows this. The user name is cut to 50
    // characters.
    const int fechadas = connection.executeCommand(
        QStringLiteral("UPDATE abrefechacaixa SET DataFechamento = :dia, HoraFechamento = :hora, UsuarioFechamento = :usuario, "
                       "TotalDineiro = :dinheiro, TotalCheque = :cheque, TotalCartaoCredito = :credito, TotalCartaoDebito = :debito, "
                       "TotalCreditoLoja = :loja WHERE Controle = :controle AND DataFechamento IS NULL"),
        {{QStringLiteral("dia"), dia},
         {QStringLiteral("hora"), hora},
         {QStringLiteral("usuario"), usuario.left(50)},
         {QStringLiteral("dinheiro"), t.dinheiro.reais()},
         {QStringLiteral("cheque"), t.cheques.reais()},
         {QStringLiteral("credito"), t.cartaoCredito.reais()},
         {QStringLiteral("debito"), t.cartaoDebito.reais()},
         {QStringLiteral("loja"), t.crediarioDinheiro.reais()},
         {QStringLiteral("controle"), controle}});
    // No row changed means either that the opening was already closed or that controle matched
    // none; both raise the same RuleError.
    if (fechadas == 0)
        throw RuleError(QStringLiteral("Este Data o Caixa já foi Fechado  !!!"), QStringLiteral("Qox Sistemas, Atenção !!!"));
}
