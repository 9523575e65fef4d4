/*
 * Drives a register's day against abrefechacaixa, caixa and contagemcaixa. AbreCaixa writes an
 * opening and its change-fund row, and LancaSangria and LancaSuprimento add cash rows to the open
 * opening. EsperadoPorEspecie and SecaoDaContagem compare expected with counted money,
 * FechaComContagem stores the closing with its count, and ContagemGravada reads that count back.
 * Opening and the sangria/supply path first lock the open opening row through aberturaTravada, so
 * that they serialize against each other on one register. Amounts travel as Centavos and become
 * reais only when bound to SQL.
 */
#include "finance/CaixaRegistradora.h"
#include "finance/LancamentoCaixa.h"
#include "platform/core/Errors.h"
#include "platform/data/Retry.h"
#include "platform/ui/Format.h"
#include <QSqlQuery>

namespace {

// Open opening of one register: DataFechamento still null, oldest day first, with ties on one day
// broken by Controle, so the first row read is the oldest.
const QString kAbertaDoCaixa = QStringLiteral("NumCaixa = :caixa AND DataFechamento IS NULL ORDER BY DataAbertura, Controle");

// The register's open opening, its row locked until the transaction ends, so
// that a closing and a movement of the same opening never cross.
std::optional<AberturaCaixa> aberturaTravada(data::Connection &connection, const QString &numCaixa)
{
    // The trailing true asks LeAbertura for the locked read; AberturaAbertaDoCaixa uses the same
    // condition without it.
    return LeAbertura(connection, kAbertaDoCaixa, {{QStringLiteral("caixa"), numCaixa}}, true);
}

int lancaNoCaixaAberto(data::Connection &connection, const QString &numCaixa, const LancamentoCaixa &lancamento, const QDateTime &agora)
{
    // The amount checked is the credit for an entry ("E") and the debit otherwise. Zero or
    // negative amounts are refused before any transaction starts, so a R$ 0,00 sangria never
    // reaches the database.
    if (Centavos::deReais(lancamento.es == QLatin1String("E") ? lancamento.credito : lancamento.debito) <= Centavos())
        throw RuleError(QStringLiteral("Informe um valor maior que zero !!!"));
    // LancaSangria and LancaSuprimento pass an empty description when the motive is blank, so a
    // missing motive is refused here rather than saved as a bare prefix.
    if (lancamento.descricao.trimmed().isEmpty())
        throw RuleError(QStringLiteral("Informe o motivo !!!"));
    return data::retryTransaction(connection, [&] {
        // The open check and the insert run in the same transaction under the lock, so a movement
        // cannot land in an opening that is closing at the same moment.
        if (!aberturaTravada(connection, numCaixa))
            throw RuleError(QStringLiteral("O Caixa %1 não está aberto !!!").arg(numCaixa));
        // Returns whatever LancaCaixa returns for the new cash row.
        return LancaCaixa(connection, lancamento, agora, numCaixa);
    });
}

} // namespace

std::optional<AberturaCaixa> AberturaAbertaDoCaixa(data::Connection &connection, const QString &numCaixa)
{
    return LeAbertura(connection, kAbertaDoCaixa, {{QStringLiteral("caixa"), numCaixa}});
}

int AbreCaixa(data::Connection &connection, const PedidoAbertura &pedido, const QDateTime &agora)
{
    if (pedido.numCaixa.trimmed().isEmpty())
        throw RuleError(QStringLiteral("Informe o número do Caixa !!!"));
    // A zero fund is allowed; only a negative one is refused.
    if (pedido.troco < Centavos())
        throw RuleError(QStringLiteral("O fundo de troco não pode ser negativo !!!"));
    return data::retryTransaction(connection, [&] {
        // Any opening not closed blocks, whatever its shift or day. A second desktop opening the
        // same register waits on the lock, then finds the first one's opening and is refused.
        if (const std::optional<AberturaCaixa> aberta = aberturaTravada(connection, pedido.numCaixa))
            throw RuleError(QStringLiteral("O Caixa %1 está aberto desde %2 às %3 (%4): feche-o antes de abrir outro !!!")
                                .arg(pedido.numCaixa, ui::formatDate(aberta->dataAbertura), aberta->horaAbertura, aberta->usuario));
        // The shift is looked up from the opening time and stored as returned.
        const QVariant turno = TurnoDaHora(connection, agora.time());
        // Text fields are cut to 50 characters, the hour is stored as HH:mm:ss text and the fund
        // is stored in reais.
        QSqlQuery q = connection.execute(
            QStringLiteral("INSERT INTO abrefechacaixa (NumCaixa, DataAbertura, HoraAbertura, UsuarioCaixa, turno, maquina, troco) "
                           "VALUES (:caixa, :dia, :hora, :usuario, :turno, :maquina, :troco)"),
            {{QStringLiteral("caixa"), pedido.numCaixa.left(50)},
             {QStringLiteral("dia"), agora.date()},
             {QStringLiteral("hora"), agora.time().toString(QStringLiteral("HH:mm:ss"))},
             {QStringLiteral("usuario"), pedido.usuario.left(50)},
             {QStringLiteral("turno"), turno},
             {QStringLiteral("maquina"), pedido.maquina.left(50)},
             {QStringLiteral("troco"), pedido.troco.reais()}});
        // The opening's key, taken before the fund row is written and returned to the caller.
        const int controle = q.lastInsertId().toInt();
        // The fund also goes in as an entry row of species "AD.TROCO" whose credit and troco both
        // equal the fund; a zero fund still writes this row, with 0.
        LancamentoCaixa fundo;
        fundo.es = QStringLiteral("E");
        fundo.especie = QStringLiteral("AD.TROCO");
        fundo.credito = pedido.troco.reais();
        fundo.troco = pedido.troco.reais();
        fundo.descricao = QStringLiteral("FUNDO DE TROCO");
        fundo.usuario = pedido.usuario;
        LancaCaixa(connection, fundo, agora, pedido.numCaixa);
        return controle;
    });
}

int LancaSangria(data::Connection &connection, const QString &numCaixa, Centavos valor, const QString &motivo, const QString &usuario,
                 const QDateTime &agora)
{
    LancamentoCaixa l;
    // A sangria is an exit: es "S" with the amount as debit.
    l.es = QStringLiteral("S");
    l.especie = QStringLiteral("SANGRIA");
    l.debito = valor.reais();
    // A blank motive gives an empty description, which lancaNoCaixaAberto refuses; otherwise
    // "troco" becomes "SANGRIA: troco".
    l.descricao = motivo.trimmed().isEmpty() ? QString() : QStringLiteral("SANGRIA: ") + motivo.trimmed();
    l.usuario = usuario;
    return lancaNoCaixaAberto(connection, numCaixa, l, agora);
}

int LancaSuprimento(data::Connection &connection, const QString &numCaixa, Centavos valor, const QString &motivo, const QString &usuario,
                    const QDateTime &agora)
{
    LancamentoCaixa l;
    // A supply is an entry in species DINHEIRO with the amount as credit, described as
    // "SUPRIMENTO: " plus the motive.
    l.es = QStringLiteral("E");
    l.especie = QStringLiteral("DINHEIRO");
    l.credito = valor.reais();
    l.descricao = motivo.trimmed().isEmpty() ? QString() : QStringLiteral("SUPRIMENTO: ") + motivo.trimmed();
    l.usuario = usuario;
    return lancaNoCaixaAberto(connection, numCaixa, l, agora);
}

QList<LinhaCaixa> MovimentosDaAbertura(data::Connection &connection, const AberturaCaixa &abertura)
{
    // Rows chosen by the opening's day, shift and Controle through LinhasDoCaixa.
    return LinhasDoCaixa(connection, abertura.dataAbertura, abertura.turno, abertura.controle);
}

QList<ContagemEspecie> EsperadoPorEspecie(const TotaisCaixa &t)
{
    // Cash expected = fund + cash + crediarioDinheiro − entradaBanco − saidaDinheiro − sangrias −
    // devolucoes. For example, fund 100,00, cash 500,00, entradaBanco 50,00, sangrias 200,00 and
    // the rest zero gives 100 + 500 − 50 − 200 = 350,00.
    const Centavos dinheiro = t.fundoTroco + t.dinheiro - t.entradaBanco + t.crediarioDinheiro - t.saidaDinheiro - t.sangrias - t.devolucoes;
    // Five species in a fixed order, each with contado left at zero for the count to fill;
    // ContagemGravada reuses this order for sorting.
    return {{QStringLiteral("DINHEIRO"), dinheiro, {}},
            {QStringLiteral("CARTAO DEBITO"), t.cartaoDebito - t.saidaCartao, {}},
            {QStringLiteral("CARTAO CREDITO"), t.cartaoCredito, {}},
            {QStringLiteral("CHEQUE"), t.cheques - t.saidaCheques, {}},
            {QStringLiteral("PIX/TRANSFERENCIA"), t.entradaBanco, {}}};
}

SecaoCaixa SecaoDaContagem(const QList<ContagemEspecie> &contagem)
{
    SecaoCaixa s{QStringLiteral("Conferencia do Caixa (quebra de caixa)"),
                 QStringLiteral("Especie                  Esperado     Contado   Diferenca"), {}, {}};
    // Every numeric column uses the mask ###,##0.00, placed at columns 24, 36 and 48 to sit under
    // the heading's Esperado, Contado and Diferenca.
    auto numero = [](int coluna, Centavos valor) { return CampoCaixa{coluna, QStringLiteral("###,##0.00"), valor.reais(), true}; };
    // Running sums for the TOTAL line; its difference is contado − esperado, the same sign as each
    // row's diferenca(), so a short drawer shows negative.
    Centavos esperado, contado;
    for (const ContagemEspecie &c : contagem) {
        esperado += c.esperado;
        contado += c.contado;
        // Species cut to 20 characters at column 1, followed by expected, counted and difference.
        s.linhas << QList<CampoCaixa>{{1, c.especie.left(20)}, numero(24, c.esperado), numero(36, c.contado), numero(48, c.diferenca())};
    }
    s.rodape << QList<CampoCaixa>{{24, QStringLiteral("------------------------------------")}}
             << QList<CampoCaixa>{{1, QStringLiteral("TOTAL")}, numero(24, esperado), numero(36, contado), numero(48, contado - esperado)};
    return s;
}

void FechaComContagem(data::Connection &connection, int controle, const QDate &dia, const QTime &hora, const QString &usuario,
                      const TotaisCaixa &totais, const QList<ContagemEspecie> &contagem)
{
    data::retryTransaction(connection, [&] {
        // The closing is written first, then one contagemcaixa row per species, all in the same
        // retried transaction; an empty contagem stores the closing alone.
        FechaAbertura(connection, controle, dia, hora, usuario, totais);
        for (const ContagemEspecie &c : contagem)
            connection.execute(QStringLiteral("INSERT INTO contagemcaixa (idAberturaCaixa, especie, esperado, contado, diferenca, usuario, data, hora) "
                                              "VALUES (:abertura, :especie, :esperado, :contado, :diferenca, :usuario, :dia, :hora)"),
                               {{QStringLiteral("abertura"), controle},
                                {QStringLiteral("especie"), c.especie.left(20)},
                                {QStringLiteral("esperado"), c.esperado.reais()},
                                {QStringLiteral("contado"), c.contado.reais()},
                                {QStringLiteral("diferenca"), c.diferenca().reais()},
                                {QStringLiteral("usuario"), usuario.left(50)},
                                {QStringLiteral("dia"), dia},
                                {QStringLiteral("hora"), hora.toString(QStringLiteral("HH:mm:ss"))}});
    });
}

QList<ContagemEspecie> ContagemGravada(data::Connection &connection, int controle)
{
    QList<ContagemEspecie> contagem;
    // Rows come back in whatever order the table gives and are sorted below.
    QSqlQuery q = connection.execute(QStringLiteral("SELECT especie, esperado, contado FROM contagemcaixa WHERE idAberturaCaixa = :abertura"),
                                     {{QStringLiteral("abertura"), controle}});
    while (q.next())
        contagem.push_back({q.value(0).toString(), Centavos::deReais(q.value(1)), Centavos::deReais(q.value(2))});
    // In the order the count is typed.
    const QList<ContagemEspecie> ordem = EsperadoPorEspecie({});
    std::sort(contagem.begin(), contagem.end(), [&ordem](const ContagemEspecie &a, const ContagemEspecie &b) {
        auto posicao = [&ordem](const QString &e) {
            for (int i = 0; i < ordem.size(); ++i)
                if (ordem.at(i).especie == e)
                    return i;
            // A species not among the five sorts after all of them.
            return int(ordem.size());
        };
        return posicao(a.especie) < posicao(b.especie);
    });
    return contagem;
}

QString SqlDasAberturasDoPeriodo()
{
    // Openings whose DataAbertura lies between :inicio and :fim, per register, then by day, hour
    // and Controle.
    return QStringLiteral("SELECT Controle, NumCaixa, DataAbertura, HoraAbertura, UsuarioCaixa, turno, troco, DataFechamento, HoraFechamento, "
                          "UsuarioFechamento, TotalDineiro, TotalCartaoDebito, TotalCartaoCredito, TotalCheque, TotalCreditoLoja FROM abrefechacaixa "
                          "WHERE DataAbertura >= :inicio AND DataAbertura <= :fim ORDER BY NumCaixa, DataAbertura, HoraAbertura, Controle");
}
