/*
 * Fills the shared scratch table recebertemporario with one period's invoice sales, then prints it
 * as a landscape list grouped by date of issue. TRptNfce only reads the scratch table, so
 * ListaNotasDoPeriodo must run first or the printout shows whatever the last fill left there. The
 * uNfce dialog holds a ScratchLock on that table around these calls.
 */
#include "fiscal/NotasEletronicas.h"
#include "common/Listagem.h"
#include "common/RelatorioPeriodo.h"
#include "platform/ui/Format.h"

using namespace report;

int ListaNotasDoPeriodo(data::Connection &connection, int modelo, const QDate &inicial, const QDate &final)
{
    // The delete and the insert share one transaction, which is committed only after both
    // statements have run.
    data::Transaction transacao(connection);
    connection.execute(QStringLiteral("DELETE FROM recebertemporario"));
    // Client name and payment condition are cut to 50 and 30 characters on copy, and dataproc
    // stamps the time of the fill. The count returned comes from this insert.
    const int notas = connection.executeCommand(
        QStringLiteral("INSERT INTO recebertemporario (nfce, DataEmissao, CodigoCliente, Nome, NFCancelada, especie, TotalPg, horanfce, Condicao, "
                       "usuario, dataproc) SELECT nfce, Data, Codigocliente, LEFT(Cliente, 50), NFCancelada, especie, Valorpg, horanfce, "
                       "LEFT(Condicao, 30), usuario, NOW() FROM saida WHERE Nfce IS NOT NULL AND tiponotaFiscal = :m AND Data >= :i "
                       "AND Data <= :f ORDER BY Data, Codigonota"),
        {{QStringLiteral("m"), modelo}, {QStringLiteral("i"), inicial}, {QStringLiteral("f"), final}});
    transacao.commit();
    return notas;
}

Printable TRptNfce(data::Connection &connection, const ModeloNota &m, const QDate &inicial, const QDate &final, const QString &nomeLoja,
                  const QDateTime &agora)
{
    Listagem l;
    l.titulo = QStringLiteral("Relatorio de %1 no Periodo: ").arg(m.nome) + TextoDoPeriodo(inicial, final);
    l.paisagem = true;
    l.sql = QStringLiteral("SELECT CodigoCliente, Nome, DataEmissao, nfce, NFCancelada, usuario, horanfce, TotalPg FROM recebertemporario "
                           "ORDER BY DataEmissao, Controle");
    // Each column gives caption, field, width, alignment and display format; the widths add up to
    // 262 (20+90+24+22+20+40+20+26).
    l.colunas = {{QStringLiteral("Codigo"), QStringLiteral("CodigoCliente"), 20, Qt::AlignRight, QStringLiteral("0")},
                 {QStringLiteral("Nome do Cliente "), QStringLiteral("Nome"), 90},
                 {QStringLiteral("Dt.Emissão"), QStringLiteral("DataEmissao"), 24, Qt::AlignLeft, QStringLiteral("dd/mm/yyyy")},
                 {QStringLiteral("Nº Nota"), QStringLiteral("nfce"), 22, Qt::AlignRight, QStringLiteral("0")},
                 {QStringLiteral("Cancelado"), QStringLiteral("NFCancelada"), 20},
                 {QStringLiteral("Usuario"), QStringLiteral("usuario"), 40},
                 {QStringLiteral("Hora"), QStringLiteral("horanfce"), 20},
                 {QStringLiteral("Total Pgto."), QStringLiteral("TotalPg"), 26, Qt::AlignRight, QStringLiteral("#,##0.00")}};
    // The SQL orders by DataEmissao, so each date's rows sit together; the group key, its header
    // and the TotalPg subtotal all follow that date.
    l.grupo = [](const data::RowRef &r) { return r.value(QStringLiteral("DataEmissao")); };
    l.cabecalhoDoGrupo = [](const data::RowRef &r) {
        return QStringLiteral("Data de Emissão => ") + ui::formatDate(r.value(QStringLiteral("DataEmissao")).toDate());
    };
    l.rotuloSubTotal = QStringLiteral("Sub-Total R$ =>");
    l.somasDoGrupo = {QStringLiteral("TotalPg")};
    l.rotuloContagem = QStringLiteral("Quantidade de Lançamentos => ");
    l.rotuloResumo = QStringLiteral("Valor Total => ");
    l.somasDoResumo = {QStringLiteral("TotalPg")};
    // The time shown is the agora passed in, not a clock read here, so the header shows the moment
    // the caller chose; it is added right-aligned to the page header.
    l.ajuste = [agora](Report &r, const ColumnTable &) {
        r.band(BandKind::PageHeader).items << Report::text(QStringLiteral("Data/Hora :  ") + agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                                                           {187, 10, 90, 5}, 9, false, Qt::AlignRight);
    };
    return MontaListagem(connection, nomeLoja, l);
}
