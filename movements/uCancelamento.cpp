/*
 * The main window of the sale cancellation program. busca checks the three filters and builds a
 * parameter map in which each unused filter is a typed null. It fills grdVendas from
 * SqlDasVendasFechadas and marks cancelled sales in red. Moving the current row calls mostraVenda,
 * which reloads the chosen sale through VendaParaCancelar and fills the header label and the
 * items, receivables and cash grids. cancela reads the sale again and refuses it if it is missing
 * or already cancelled. It asks about any fiscal document, asks for a reason and a final
 * confirmation, then calls CancelaVenda and runs busca again.
 */
#include "movements/uCancelamento.h"
#include "app/uDM.h"
#include "common/UsuarioAtual.h"
#include "common/uDigiteValores.h"
#include "platform/core/Errors.h"
#include "platform/system/Clock.h"
#include "platform/ui/Command.h"
#include "platform/ui/Format.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Widgets.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The grid is read-only and selects one whole row at a time. The column at index esticada takes
// the spare width, for example the client column of the sales grid.
QTableWidget *grade(QWidget *pai, const QString &nome, const QStringList &colunas, int esticada)
{
    auto *g = new QTableWidget(0, int(colunas.size()), pai);
    g->setObjectName(nome);
    g->setHorizontalHeaderLabels(colunas);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setSectionResizeMode(esticada, QHeaderView::Stretch);
    return g;
}

// Dates are shown in the UI date format, floating-point values as money text through
// Centavos::deReais, and everything else as its string form.
QString texto(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return ui::formatDate(v.toDate());
    case QMetaType::Double:
    case QMetaType::Float:
        return Centavos::deReais(v).texto();
    default:
        return v.toString();
    }
}

// Fills a grid with a statement's rows, every column as read.
void preenche(QTableWidget *g, QSqlQuery q)
{
    // Old rows are cleared first. Each row of the query becomes one grid row, and the grid's
    // column count decides how many query columns are read.
    g->setRowCount(0);
    int r = 0;
    while (q.next()) {
        g->insertRow(r);
        for (int c = 0; c < g->columnCount(); ++c) {
            auto *item = new QTableWidgetItem(texto(q.value(c)));
            // Only Double columns are right-aligned. Float values still get money text but keep
            // the default alignment.
            if (q.value(c).metaType().id() == QMetaType::Double)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->setItem(r, c, item);
        }
        ++r;
    }
}

} // namespace

InicioDoPrograma TFrmCancelamento::programa()
{
    // The factory builds a new window each time the program is started.
    return {[] { return std::make_unique<TFrmCancelamento>(); }, QStringLiteral("UTI"), 2};
}

TFrmCancelamento::TFrmCancelamento(QWidget *parent)
    : JanelaDoPrograma(QStringLiteral("TFrmCancelamento"), QStringLiteral("Cancelamento de Saida"), parent)
{
    // The subtitle shows the store's name and the current user's name.
    setSubtitulo(QStringLiteral("%1  -  Usuário: %2").arg(DM->nomeLoja(), usuario::nome()));
    adicionaBotao(QStringLiteral("btnCancelarVenda"), QStringLiteral("&Cancelar Venda"), QStringLiteral("cancelar"), QStringLiteral("UTI"), 2,
                  [this] { cancela(); });

    auto *pagina = new QWidget;
    edtNumero = new QLineEdit(pagina);
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    edtNumero->setMaxLength(10);
    edtNumero->setFixedWidth(110);
    edtCliente = new QLineEdit(pagina);
    edtCliente->setObjectName(QStringLiteral("edtCliente"));
    edtCliente->setMaxLength(50);
    ui::forceUpperCase(edtCliente);
    edtData = new QLineEdit(pagina);
    edtData->setObjectName(QStringLiteral("edtData"));
    // The mask shows '_' for each empty position of a dd/mm/yyyy date.
    edtData->setInputMask(QStringLiteral("99/99/9999;_"));
    edtData->setFixedWidth(110);
    auto *btnBuscar = new QPushButton(QStringLiteral("&Buscar"), pagina);
    btnBuscar->setObjectName(QStringLiteral("btnBuscar"));
    auto *linha = new QHBoxLayout;
    auto rotulo = [pagina, linha](const QString &t, QWidget *w) {
        auto *l = new QLabel(t, pagina);
        l->setBuddy(w);
        linha->addWidget(l);
        linha->addWidget(w);
    };
    rotulo(QStringLiteral("Nº da &Venda"), edtNumero);
    rotulo(QStringLiteral("C&liente"), edtCliente);
    rotulo(QStringLiteral("&Data"), edtData);
    linha->addWidget(btnBuscar);
    grdVendas = grade(pagina, QStringLiteral("grdVendas"),
                      {QStringLiteral("Venda"), QStringLiteral("Data"), QStringLiteral("Cód."), QStringLiteral("Cliente"), QStringLiteral("Condição"),
                       QStringLiteral("Total R$"), QStringLiteral("Cancelada")},
                      3);
    lblVenda = new QLabel(pagina);
    lblVenda->setObjectName(QStringLiteral("lblVenda"));
    lblVenda->setStyleSheet(QStringLiteral("font-weight: bold; padding: 4px;"));
    grdItens = grade(pagina, QStringLiteral("grdItens"),
                     {QStringLiteral("Item"), QStringLiteral("Produto"), QStringLiteral("Descrição"), QStringLiteral("Qt"), QStringLiteral("Preço"),
                      QStringLiteral("Total")},
                     2);
    grdParcelas = grade(pagina, QStringLiteral("grdParcelas"),
                        {QStringLiteral("Controle"), QStringLiteral("Parcela"), QStringLiteral("Condição"), QStringLiteral("Vencimento"),
                         QStringLiteral("Valor"), QStringLiteral("Quitação"), QStringLiteral("Pago")},
                        1);
    grdCaixa = grade(pagina, QStringLiteral("grdCaixa"),
                     {QStringLiteral("Controle"), QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Espécie"), QStringLiteral("E/S"),
                      QStringLiteral("Crédito"), QStringLiteral("Débito"), QStringLiteral("Troco"), QStringLiteral("Cancelada")},
                     3);
    auto caixaDe = [pagina](const QString &titulo, QWidget *w) {
        auto *g = new QGroupBox(titulo, pagina);
        auto *l = new QVBoxLayout(g);
        l->addWidget(w);
        return g;
    };
    auto *detalhes = new QHBoxLayout;
    detalhes->addWidget(caixaDe(QStringLiteral("Itens"), grdItens), 3);
    detalhes->addWidget(caixaDe(QStringLiteral("Contas a Receber"), grdParcelas), 2);
    detalhes->addWidget(caixaDe(QStringLiteral("Movimento de Caixa"), grdCaixa), 2);
    auto *layout = new QVBoxLayout(pagina);
    layout->addLayout(linha);
    layout->addWidget(grdVendas, 2);
    layout->addWidget(lblVenda);
    layout->addLayout(detalhes, 2);
    setPagina(pagina);
    setTabOrder(edtNumero, edtCliente);
    setTabOrder(edtCliente, edtData);
    setTabOrder(edtData, btnBuscar);
    setTabOrder(btnBuscar, grdVendas);
    for (QLineEdit *e : {edtNumero, edtCliente, edtData})
        connect(e, &QLineEdit::returnPressed, this, [this] { ui::runCommand([this] { busca(); }); });
    connect(btnBuscar, &QPushButton::clicked, this, [this] { ui::runCommand([this] { busca(); }); });
    // Each change of the current sale row reloads the detail grids and the label.
    connect(grdVendas, &QTableWidget::currentCellChanged, this, [this] { ui::runCommand([this] { mostraVenda(); }); });
    edtNumero->setFocus();
}

void TFrmCancelamento::busca()
{
    // Each filter starts as a null of its own type, and only filled fields replace their null. For
    // example, searching by date alone leaves numero and nome null.
    QVariantMap p = {{QStringLiteral("numero"), QVariant(QMetaType::fromType<int>())},
                     {QStringLiteral("nome"), QVariant(QMetaType::fromType<QString>())},
                     {QStringLiteral("data"), QVariant(QMetaType::fromType<QDate>())}};
    const QString numero = edtNumero->text().trimmed();
    const QString cliente = edtCliente->text().trimmed();
    // With the input mask, an untouched date field still reads back its separators, so the slashes
    // are removed before checking whether it is empty.
    const QString dataTexto = edtData->text().remove(QLatin1Char('/')).trimmed();
    // At least one filter is required. With none, focus goes to the number field and the search
    // stops.
    if (numero.isEmpty() && cliente.isEmpty() && dataTexto.isEmpty()) {
        edtNumero->setFocus();
        throw RuleError(QStringLiteral("Informe o número da venda, o cliente ou a data !!!"));
    }
    if (!numero.isEmpty()) {
        bool ok = false;
        const int n = numero.toInt(&ok);
        // Text that does not parse as a whole number, such as "12a", is refused, and so are "0"
        // and negative numbers.
        if (!ok || n <= 0) {
            edtNumero->setFocus();
            throw RuleError(QStringLiteral("Número da venda inválido !!!"));
        }
        p[QStringLiteral("numero")] = n;
    }
    if (!cliente.isEmpty())
        p[QStringLiteral("nome")] = QString(cliente).replace(QLatin1Char('%'), QStringLiteral("\\%")) + QLatin1Char('%');
    if (!dataTexto.isEmpty()) {
        // The full masked text is parsed as dd/MM/yyyy. A partly filled field such as "12/05/" or
        // a date like 31/02 gives an invalid date and an error.
        const QDate d = QDate::fromString(edtData->text(), QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid()) {
            edtData->setFocus();
            throw RuleError(QStringLiteral("Data inválida !!!"));
        }
        p[QStringLiteral("data")] = d;
    }
    // Signals stay blocked while the grid is rebuilt, so no mostraVenda runs for every row
    // inserted. The details are loaded explicitly once the list is complete.
    grdVendas->blockSignals(true);
    preenche(grdVendas, DM->MyConnection1.execute(SqlDasVendasFechadas(), p));
    for (int r = 0; r < grdVendas->rowCount(); ++r) {
        // Column 6 is "Cancelada". A value of "S" in any case becomes "CANCELADA" and turns the
        // whole row red, and any other value is blanked.
        QTableWidgetItem *cancelada = grdVendas->item(r, 6);
        const bool sim = cancelada && cancelada->text().toUpper() == QLatin1String("S");
        if (cancelada)
            cancelada->setText(sim ? QStringLiteral("CANCELADA") : QString());
        if (sim)
            for (int c = 0; c < grdVendas->columnCount(); ++c)
                grdVendas->item(r, c)->setForeground(Qt::red);
    }
    grdVendas->blockSignals(false);
    // With no rows, vendaAtual returns 0, so mostraVenda clears the label and the three detail
    // grids before the message is shown.
    if (grdVendas->rowCount() == 0) {
        mostraVenda();
        ui::showMessage(QStringLiteral("Nenhuma venda fechada encontrada !!!"));
        return;
    }
    grdVendas->setFocus();
    grdVendas->setCurrentCell(0, 0);
    mostraVenda();
}

int TFrmCancelamento::vendaAtual() const
{
    // The sale number is the text of the first column. With no current row, an empty cell or
    // non-numeric text, the result is 0, which callers treat as no sale.
    const int r = grdVendas->currentRow();
    if (r < 0 || !grdVendas->item(r, 0))
        return 0;
    return grdVendas->item(r, 0)->text().toInt();
}

void TFrmCancelamento::mostraVenda()
{
    const int codigo = vendaAtual();
    // Only a positive code is looked up. Otherwise, or when the lookup finds nothing, the details
    // are cleared.
    const std::optional<VendaCancelavel> v = codigo > 0 ? VendaParaCancelar(DM->MyConnection1, codigo) : std::nullopt;
    if (!v) {
        lblVenda->clear();
        for (QTableWidget *g : {grdItens, grdParcelas, grdCaixa})
            g->setRowCount(0);
        return;
    }
    QString t = QStringLiteral("Venda %1 de %2  -  %3  -  Total R$ %4").arg(v->numero, ui::formatDate(v->data), v->nomeCliente, v->total.texto());
    if (v->cancelada)
        t += QStringLiteral("  -  VENDA CANCELADA");
    if (!v->documentoFiscal.isEmpty())
        t += QStringLiteral("  -  Documento fiscal: ") + v->documentoFiscal;
    lblVenda->setText(t);
    // The label turns red for a cancelled sale and returns to the normal style otherwise, since
    // the same label is reused for every sale.
    lblVenda->setStyleSheet(v->cancelada ? QStringLiteral("font-weight: bold; padding: 4px; color: red;")
                                         : QStringLiteral("font-weight: bold; padding: 4px;"));
    // Items are fetched by the sale's internal code, while receivables and cash rows are fetched
    // by its sale number.
    preenche(grdItens, DM->MyConnection1.execute(SqlDosItensDaVenda(), {{QStringLiteral("nota"), v->codigo}}));
    preenche(grdParcelas, DM->MyConnection1.execute(SqlDasParcelasDaVenda(), {{QStringLiteral("numero"), v->numero}}));
    preenche(grdCaixa, DM->MyConnection1.execute(SqlDoCaixaDaVenda(), {{QStringLiteral("numero"), v->numero}}));
}

void TFrmCancelamento::cancela()
{
    const int codigo = vendaAtual();
    // A code of 0 means there is no usable row in the list.
    if (codigo <= 0)
        throw RuleError(QStringLiteral("Escolha a venda na lista !!!"));
    // The sale is read again instead of taken from the grid, so its cancelled flag and fiscal
    // document reflect the moment of cancelling.
    const std::optional<VendaCancelavel> v = VendaParaCancelar(DM->MyConnection1, codigo);
    if (!v)
        throw RuleError(QStringLiteral("Venda %1 não encontrada (ou não está fechada) !!!").arg(codigo));
    if (v->cancelada)
        throw RuleError(QStringLiteral("A venda %1 já foi cancelada !!!").arg(v->numero));
    // The extra question appears only when a fiscal document is recorded. Answering no leaves the
    // sale untouched.
    if (!v->documentoFiscal.isEmpty() &&
        !ui::messages().confirm(QStringLiteral("Atenção"), QStringLiteral("A venda %1 tem documento fiscal emitido (%2): ele deve ser cancelado "
                                                                          "também junto à SEFAZ. Cancelar a venda assim mesmo ?")
                                                               .arg(v->numero, v->documentoFiscal)))
        return;
    TFrmDigiteValores motivo(QStringLiteral("TFrmMotivoCancelamento"), QStringLiteral("Cancelamento da Venda %1").arg(v->numero),
                             {{QStringLiteral("edtMotivo"), QStringLiteral("&Motivo"), {}, false, false, 200, true}}, this);
    // Closing the reason dialog without confirming stops the cancellation before anything is
    // written.
    if (!motivo.pergunta())
        return;
    if (!ui::messages().confirm(QStringLiteral("Cancelamento"),
                                QStringLiteral("Confirma o cancelamento da venda %1 de R$ %2 ?").arg(v->numero, v->total.texto())))
        return;
    ResultadoCancelamento r;
    try {
        // CancelaVenda receives the sale's code, the typed reason, the user's name, this desktop's
        // register number, and today's date with the current time.
        r = CancelaVenda(DM->MyConnection1, {v->codigo, motivo.texto(QStringLiteral("edtMotivo")), usuario::nome(), DM->config().local.numCaixa},
                         QDateTime(sys::today(), sys::timeOfDay()));
    } catch (const RuleError &) {
        // When CancelaVenda refuses with a RuleError, the list is searched again so the grids show
        // the sale's present state. The error is then passed on unchanged.
        busca();
        throw;
    }
    // Each warning from the cancellation gets its own message before the summary.
    for (const QString &aviso : r.avisos)
        ui::showMessage(aviso);
    QString t = QStringLiteral("Venda %1 cancelada.").arg(v->numero);
    // The returned amount is mentioned only when it is greater than zero.
    if (r.devolvido > Centavos())
        t += QStringLiteral("\nDevolvido pelo caixa: R$ %1").arg(r.devolvido.texto());
    // Searching again redraws the list, so the sale now appears red and marked CANCELADA.
    busca();
    ui::showMessage(t);
}
