/*
 * Writes the month's fixed payables. GeraContasFixas first checks the store database for the
 * month's mark and reads the first branch. Then, under one transaction on each connection, it
 * inserts a completed pagar row for every supplier with a nonzero amount and a due day, writes the
 * mark last and commits both. dueDate turns the supplier's text due day into a date of the month
 * and rejects text that is not a day number.
 */
#include "shell/ContasFixas.h"
#include "app/uDM.h"
#include "common/Funcoes.h"
#include "common/UsuarioAtual.h"

namespace {

// The supplier's due day in the month; a day the month does not have falls on
// its last day, so that no supplier is skipped.
QDate dueDate(const QString &diavenc, const QDate &firstDay, const QString &supplier)
{
    bool ok = false;
    // toInt sets ok to false on text that is not a whole number, such as "5a".
    const int day = diavenc.trimmed().toInt(&ok);
    // A value outside 1–31, or one that is not a number, throws; the error names the text and the
    // supplier, and the commits below are never reached.
    if (!ok || day < 1 || day > 31)
        throw data::DatabaseError(QStringLiteral("Dia de vencimento \"%1\" inválido no fornecedor %2").arg(diavenc, supplier));
    // Example: due day "31" in a 28-day February gives the 28th; "15" gives the 15th of any month.
    return QDate(firstDay.year(), firstDay.month(), std::min(day, firstDay.daysInMonth()));
}

} // namespace

int GeraContasFixas(const QDate &primeiroDiaDoMes)
{
    data::Connection &main = DM->MyConnection1;
    data::Connection &loja = DM->MyLoja;
    // The month's first day in yyyy-MM-dd form, put into the check query.
    const QString mes = primeiroDiaDoMes.toString(QStringLiteral("yyyy-MM-dd"));
    QSqlQuery marked = loja.execute(QStringLiteral("select * from lancapagarfixa where Data = \"%1\"").arg(mes));
    // If any mark row exists for that month, nothing is written and 0 is returned.
    if (marked.next())
        return 0;

    QString codigoFilial, nomeFilial;
    {
        // Only the branch with the lowest code is used; with no branch, the code goes out as null
        // and the name as empty.
        QSqlQuery filial = main.execute(QStringLiteral("SELECT Codigofilial, Nomefilial FROM filial ORDER BY Codigofilial LIMIT 1"));
        if (filial.next()) {
            codigoFilial = filial.value(0).toString();
            nomeFilial = filial.value(1).toString();
        }
    }

    // The mark and the payables commit together: the store transaction is
    // opened first and committed last.
    data::Transaction storeWork(loja);
    data::Transaction mainWork(main);
    int written = 0;
    QSqlQuery suppliers = main.execute(QStringLiteral("SELECT CodigoFornecedor, Nome, codigogerencial, gerencial, valor, diavenc "
                                                      "FROM fornecedor ORDER BY codigofornecedor"));
    struct Supplier
    {
        QVariant codigo, nome, codigoGerencial, gerencial;
        // A null or non-numeric amount converts to 0, so such a supplier is skipped below.
        double valor;
        QString diavenc;
    };
    QList<Supplier> list;
    while (suppliers.next())
        list.push_back({suppliers.value(0), suppliers.value(1), suppliers.value(2), suppliers.value(3),
                        suppliers.value(4).toDouble(), suppliers.value(5).toString()});
    for (const Supplier &s : std::as_const(list)) {
        // A zero amount or a blank due day gives no payable for this supplier.
        if (s.valor == 0 || s.diavenc.trimmed().isEmpty())
            continue;
        const QDate vencimento = dueDate(s.diavenc, primeiroDiaDoMes, s.nome.toString());
        // Saved empty first for its Controle, then completed.
        const QVariant controle = main.execute(QStringLiteral("INSERT INTO pagar () VALUES ()")).lastInsertId();
        main.execute(QStringLiteral("UPDATE pagar SET Nota = :nota, Codigofilial = :codigofilial, filial = :filial, "
                                    "nomefilial = :filial, CodigoFornecedor = :fornecedor, Nome = :nome, nomefornecedor = :nome, "
                                    "codigogerencial = :codigogerencial, gerencial = :gerencial, gerenial = :gerencial, "
                                    "codigotipo = 2, tipo = 'FIXA', parcelas = 1, condicao = :condicao, Obs = :obs, pago = 'N', "
                                    "Dataemissao = :emissao, Valor = :valor, Datavenc = :vencimento, horalanc = :hora "
                                    "WHERE Controle = :controle"),
                     {{QStringLiteral("nota"), controle.toString() + QStringLiteral("/1")},
                      {QStringLiteral("codigofilial"), codigoFilial.isEmpty() ? QVariant() : QVariant(codigoFilial.toDouble())},
                      {QStringLiteral("filial"), nomeFilial},
                      {QStringLiteral("fornecedor"), s.codigo},
                      {QStringLiteral("nome"), s.nome},
                      {QStringLiteral("codigogerencial"), s.codigoGerencial},
                      {QStringLiteral("gerencial"), s.gerencial},
                      {QStringLiteral("condicao"), QStringLiteral("1ª PARCELA")},
                      {QStringLiteral("obs"), QStringLiteral("LANÇAMENTO AUTOMATICO")},
                      {QStringLiteral("emissao"), primeiroDiaDoMes},
                      {QStringLiteral("valor"), s.valor},
                      {QStringLiteral("vencimento"), vencimento},
                      {QStringLiteral("hora"), HoraAtual()},
                      {QStringLiteral("controle"), controle}});
        ++written;
    }
    // Written after all payables and inside the store transaction, so the mark commits with them.
    loja.execute(QStringLiteral("INSERT INTO lancapagarfixa (data, hora, usuario) VALUES (:data, :hora, :usuario)"),
                 {{QStringLiteral("data"), primeiroDiaDoMes},
                  {QStringLiteral("hora"), HoraAtual()},
                  {QStringLiteral("usuario"), usuario::maquina()}});
    mainWork.commit();
    storeWork.commit();
    return written;
}
