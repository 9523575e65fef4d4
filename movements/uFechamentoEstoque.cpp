/*
 * The daily stock closing, both as a window and as an unattended run. fechamentoDoDia and
 * fechaAgora make the same FechaEstoqueDoDia call with the shop, the stock table, the current date
 * and time, the terminal and the retention months from DM's config. Both then write the outcome
 * text from textoDoResultado to the "Fechamento" log. The window first runs
 * PreparaFechamentoEstoque and then lists the closed days. compara takes exactly two selected
 * days, writes the per-product comparison into a session temporary table in batches, and previews
 * a listing built from that table.
 */
#include "movements/uFechamentoEstoque.h"
#include "app/uDM.h"
#include "common/Listagem.h"
#include "common/RegistroDoPrograma.h"
#include "common/UsuarioAtual.h"
#include "movements/FechamentoEstoque.h"
#include "platform/core/Errors.h"
#include "platform/report/Preview.h"
#include "platform/system/Clock.h"
#include "platform/ui/Command.h"
#include "platform/ui/Format.h"
#include "platform/ui/MessageService.h"
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The permission code used with level 5 for the program start and for both buttons.
const QString kUti = QStringLiteral("UTI");
const QString kPrograma = QStringLiteral("Fechamento");

// agora joins the clock's date and time of day into the single timestamp the closing records.
QDateTime agora()
{
    return QDateTime(sys::today(), sys::timeOfDay());
}

// Each outcome gets its own message. For example, Feito with 120 products and refeito set gives
// "Estoque do dia fechado: 120 produto(s) (fechamento interrompido refeito)." The empty return
// after the switch is reached only by a value outside the three cases.
QString textoDoResultado(const ResultadoFechamentoEstoque &r)
{
    switch (r.situacao) {
    case ResultadoFechamentoEstoque::Situacao::Feito:
        return QStringLiteral("Estoque do dia fechado: %1 produto(s)%2.").arg(r.produtos).arg(r.refeito ? QStringLiteral(" (fechamento interrompido refeito)") : QString());
    case ResultadoFechamentoEstoque::Situacao::JaFeito:
        return QStringLiteral("O estoque de hoje já foi fechado.");
    case ResultadoFechamentoEstoque::Situacao::EmAndamento:
        return QStringLiteral("O fechamento de hoje está sendo feito em outro terminal.");
    }
    return {};
}

} // namespace

InicioDoPrograma TFrmFechamentoEstoque::programa()
{
    // The start is a factory for the window, plus the permission code and level the user must
    // hold.
    return {[] { return std::make_unique<TFrmFechamentoEstoque>(); }, kUti, 5};
}

bool TFrmFechamentoEstoque::fechamentoDoDia()
{
    // Any exception is caught, so the unattended run never throws. The failure is logged with its
    // description and reported to the caller as false.
    try {
        const ResultadoFechamentoEstoque r = FechaEstoqueDoDia(DM->MyConnection1, DM->MyLoja, DM->config().loja.tabelaEstoque, agora(),
                                                               usuario::maquina(), DM->config().loja.retencaoEstoqueMeses);
        RegistraNoLog(kPrograma, textoDoResultado(r));
        return true;
    } catch (...) {
        RegistraNoLog(kPrograma, QStringLiteral("ERRO no fechamento de estoque: ") + ui::describeException(std::current_exception()));
        return false;
    }
}

TFrmFechamentoEstoque::TFrmFechamentoEstoque(QWidget *parent)
    : JanelaDoPrograma(QStringLiteral("TFrmFechamentoEstoque"), QStringLiteral("Fechamento de Estoque"), parent)
{
    // The subtitle shows the shop name, the stock table in use and the current user.
    setSubtitulo(QStringLiteral("%1  -  Tabela %2  -  Usuário: %3").arg(DM->nomeLoja(), DM->config().loja.tabelaEstoque, usuario::nome()));
    adicionaBotao(QStringLiteral("btnFecharDia"), QStringLiteral("&Fechar o Dia"), QStringLiteral("cadeado"), kUti, 5, [this] { fechaAgora(); });
    adicionaBotao(QStringLiteral("btnComparar"), QStringLiteral("&Comparar Dois Dias"), QStringLiteral("relatorio"), kUti, 5, [this] { compara(); });
    auto *pagina = new QWidget;
    // The table starts with no rows, and carregaDias sets the row count.
    grdDias = new QTableWidget(0, 4, pagina);
    grdDias->setObjectName(QStringLiteral("grdDias"));
    grdDias->setHorizontalHeaderLabels({QStringLiteral("Dia"), QStringLiteral("Produtos"), QStringLiteral("Fechado em"), QStringLiteral("Terminal")});
    grdDias->setSelectionBehavior(QAbstractItemView::SelectRows);
    // MultiSelection lets each click toggle a row without modifier keys, which is how the user
    // picks the two days that compara requires.
    grdDias->setSelectionMode(QAbstractItemView::MultiSelection);
    grdDias->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDias->verticalHeader()->hide();
    grdDias->horizontalHeader()->setStretchLastSection(true);
    grdDias->setColumnWidth(2, 180);
    auto *layout = new QVBoxLayout(pagina);
    layout->addWidget(new QLabel(QStringLiteral("Dias fechados (escolha dois para comparar):"), pagina));
    layout->addWidget(grdDias, 1);
    setPagina(pagina);
    // Preparation must run before the listing, and both run inside runCommand so a failure there
    // is reported instead of escaping the constructor.
    ui::runCommand([this] {
        PreparaFechamentoEstoque(DM->MyLoja, DM->config().loja.tabelaEstoque);
        carregaDias();
    });
    grdDias->setFocus();
}

void TFrmFechamentoEstoque::carregaDias()
{
    // The table is cleared and resized to the list on each call, so reloading after a closing
    // drops stale rows.
    const QList<DiaFechado> dias = DiasFechados(DM->MyLoja);
    grdDias->clearContents();
    grdDias->setRowCount(int(dias.size()));
    for (int r = 0; r < dias.size(); ++r) {
        const DiaFechado &d = dias.at(r);
        auto *dia = CelulaDaLista(ui::formatDate(d.dia));
        // The real QDate is stored in the day cell's UserRole, so compara works with dates rather
        // than the formatted text.
        dia->setData(Qt::UserRole, d.dia);
        grdDias->setItem(r, 0, dia);
        grdDias->setItem(r, 1, CelulaDaLista(QString::number(d.produtos), true));
        grdDias->setItem(r, 2, CelulaDaLista(d.fim.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))));
        grdDias->setItem(r, 3, CelulaDaLista(d.maquina));
    }
}

// Unlike fechamentoDoDia there is no catch here: a failing closing leaves the log and the list
// untouched and surfaces as an error. On success the outcome is logged, the list is reloaded, and
// the same text is shown to the user.
void TFrmFechamentoEstoque::fechaAgora()
{
    const ResultadoFechamentoEstoque r = FechaEstoqueDoDia(DM->MyConnection1, DM->MyLoja, DM->config().loja.tabelaEstoque, agora(), usuario::maquina(),
                                                           DM->config().loja.retencaoEstoqueMeses);
    RegistraNoLog(kPrograma, textoDoResultado(r));
    carregaDias();
    ui::showMessage(textoDoResultado(r));
}

void TFrmFechamentoEstoque::compara()
{
    QList<QDate> dias;
    // selectedRows gives one index per fully selected row, and the date comes from the UserRole of
    // that row's first column.
    for (const QModelIndex &i : grdDias->selectionModel()->selectedRows())
        dias << grdDias->item(i.row(), 0)->data(Qt::UserRole).toDate();
    // Exactly two days are accepted. One day or three days both raise RuleError.
    if (dias.size() != 2)
        throw RuleError(QStringLiteral("Escolha dois dias na lista !!!"));
    // Sorting puts the earlier day first. Picking the 10th and then the 3rd still compares the 3rd
    // to the 10th.
    std::sort(dias.begin(), dias.end());
    const QList<ComparacaoEstoque> linhas = ComparaDias(DM->MyConnection1, DM->MyLoja, DM->config().loja.tabelaEstoque, dias.first(), dias.last());
    // The rows go to a table of this session, which the report reads a page at a time.
    data::Connection &c = DM->MyConnection1;
    // The table persists for the session, so IF NOT EXISTS avoids an error on a second comparison
    // and the DELETE drops the previous comparison's rows.
    c.execute(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS comparacaoestoque (Codigoproduto DOUBLE NOT NULL PRIMARY KEY, Descricao VARCHAR(120), "
                             "Antes DOUBLE, Depois DOUBLE, Diferenca DOUBLE, Vendas DOUBLE, Entradas DOUBLE) ENGINE=InnoDB DEFAULT CHARSET=latin1"));
    c.execute(QStringLiteral("DELETE FROM comparacaoestoque"));
    // Rows are inserted 500 per statement. Placeholder suffixes use the overall index j, so 1200
    // rows become three inserts of 500, 500 and 200, the last using :c1000 to :c1199.
    for (qsizetype i = 0; i < linhas.size(); i += 500) {
        QStringList valores;
        QVariantMap params;
        for (qsizetype j = i; j < std::min(linhas.size(), i + 500); ++j) {
            const ComparacaoEstoque &l = linhas.at(j);
            const QString n = QString::number(j);
            valores << QStringLiteral("(:c%1, :d%1, :a%1, :p%1, :f%1, :v%1, :e%1)").arg(n);
            params.insert(QStringLiteral("c") + n, l.codigoProduto);
            // The description is cut to 120 characters to match Descricao VARCHAR(120).
            params.insert(QStringLiteral("d") + n, l.descricao.left(120));
            params.insert(QStringLiteral("a") + n, l.antes);
            params.insert(QStringLiteral("p") + n, l.depois);
            // The difference comes from ComparacaoEstoque::diferenca rather than from a separate
            // field.
            params.insert(QStringLiteral("f") + n, l.diferenca());
            params.insert(QStringLiteral("v") + n, l.vendas);
            params.insert(QStringLiteral("e") + n, l.entradas);
        }
        c.execute(QStringLiteral("INSERT INTO comparacaoestoque VALUES ") + valores.join(u','), params);
    }
    // The listing is given the same connection c, which is the session that holds the temporary
    // table.
    Listagem l;
    l.titulo = QStringLiteral("Comparação do Estoque Fechado");
    l.sql = QStringLiteral("SELECT Codigoproduto, Descricao, Antes, Vendas, Entradas, Depois, Diferenca FROM comparacaoestoque ORDER BY Codigoproduto");
    l.chave = {QStringLiteral("Codigoproduto")};
    l.linhasDoTitulo = {QStringLiteral("De %1 a %2: os produtos cujo estoque mudou ou que tiveram vendas ou entradas")
                            .arg(ui::formatDate(dias.first()), ui::formatDate(dias.last()))};
    const QString quantidade = QStringLiteral("#,##0.###");
    // The before and after columns are captioned with the two dates themselves, and quantities use
    // up to three decimals.
    l.colunas = {{QStringLiteral("Código"), QStringLiteral("Codigoproduto"), 10, Qt::AlignRight, QStringLiteral("0")},
                 {QStringLiteral("Descrição"), QStringLiteral("Descricao"), 40},
                 {ui::formatDate(dias.first()), QStringLiteral("Antes"), 11, Qt::AlignRight, quantidade},
                 {QStringLiteral("Vendas"), QStringLiteral("Vendas"), 10, Qt::AlignRight, quantidade},
                 {QStringLiteral("Entradas"), QStringLiteral("Entradas"), 10, Qt::AlignRight, quantidade},
                 {ui::formatDate(dias.last()), QStringLiteral("Depois"), 11, Qt::AlignRight, quantidade},
                 {QStringLiteral("Diferença"), QStringLiteral("Diferenca"), 11, Qt::AlignRight, quantidade}};
    l.rotuloContagem = QStringLiteral("Total de Produtos : ");
    // Only sales, entries and difference are summed in the summary, and the product count is
    // printed with rotuloContagem.
    l.somasDoResumo = {QStringLiteral("Vendas"), QStringLiteral("Entradas"), QStringLiteral("Diferenca")};
    report::preview(MontaListagem(c, DM->nomeLoja(), l));
}
