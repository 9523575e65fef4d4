/*
 * A read-only browser of purchase notes and their items, using two datasets on the same
 * connection: qryNota holds the notes and qryItens holds the items. The period filter loads notes,
 * and moving to a note reloads its items through the currentRowChanged connection. The search box
 * loads items by product code, description or group, and clicking an item loads its note back into
 * qryNota. Searches that find no items go through avisa, which warns and throws SilentAbort so the
 * rest of the action does not run. done closes both datasets before the dialog closes.
 */
#include "movements/uEntradaComNotas.h"
#include "platform/core/Centavos.h"
#include "app/uDM.h"
#include "common/FaixaTitulo.h"
#include "platform/core/SilentAbort.h"
#include "platform/system/Clock.h"
#include "platform/ui/Command.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/SearchBox.h"
#include "platform/ui/Widgets.h"
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Items of notes that carry an electronic invoice key.
const QString kComChave = QStringLiteral("EXISTS (SELECT 1 FROM nota n WHERE n.Codigonota = itensnota.Codigonota "
                                         "AND ((n.chave IS NOT NULL) OR (n.chave <> '')))");
} // namespace

// Both datasets share DM->MyConnection1 and get the object names that the grids and signals refer
// to.
TFrmEntradaComNotas::TFrmEntradaComNotas(QWidget *parent)
    : QDialog(parent), qryNota(&DM->MyConnection1, QStringLiteral("qryNota")), qryItens(&DM->MyConnection1, QStringLiteral("qryItens"))
{
    setObjectName(QStringLiteral("TFrmEntradaComNotas"));
    // The title shows the host and database from the connection settings, so the user can see
    // which server the notes come from.
    setWindowTitle(QStringLiteral("Qox Admin - ") + DM->MyConnection1.settings().host + QStringLiteral(" - ")
                   + DM->MyConnection1.settings().database);
    resize(1280, 720);
    setStyleSheet(QStringLiteral("TFrmEntradaComNotas { background: white; }"));
    // Both datasets are read-only, so nothing typed in the grids is written back.
    qryNota.setReadOnly(true);
    qryItens.setReadOnly(true);

    QWidget *faixa = FaixaComFechar(this, QStringLiteral("Modulo de Entrada de Produtos"));

    // Each column entry gives the field, the caption, an optional display format (dates, Centavos
    // mask for money) and the column width.
    grdNota = ui::dataGrid(this, QStringLiteral("grdNota"), &qryNota,
                           {{QStringLiteral("Notafiscal"), QStringLiteral("Nº Nota"), {}, 90},
                            {QStringLiteral("NFCancelada"), QStringLiteral(""), {}, 30},
                            {QStringLiteral("dataentrada"), QStringLiteral("Dt.Entrada"), QStringLiteral("dd/mm/yyyy"), 85},
                            {QStringLiteral("hora"), QStringLiteral("Hora"), {}, 70},
                            {QStringLiteral("fornecedor"), QStringLiteral("Nome do Fornecedor"), {}, 260},
                            {QStringLiteral("usuario"), QStringLiteral("Usuario"), {}, 100},
                            {QStringLiteral("Valor"), QStringLiteral("Total R$"), Centavos::mascara(), 100},
                            {QStringLiteral("chave"), QStringLiteral("Chave"), {}, 340}});
    // The status column: cancelled notes in red, valid ones in green.
    static_cast<ui::DatasetModel *>(grdNota->model())->setRowColours([](const data::RowRef &row) -> std::optional<ui::RowColours> {
        // Only a row whose NFCancelada is exactly "S" is recoloured, to black text on a light red
        // background. Every other row returns nullopt and keeps the grid's default colours.
        if (row.value(QStringLiteral("NFCancelada")).toString() == QLatin1String("S"))
            return ui::RowColours{Qt::black, QColor(0xFF, 0xD0, 0xD0)};
        return std::nullopt;
    });
    grdItens = ui::dataGrid(this, QStringLiteral("grdItens"), &qryItens,
                            {{QStringLiteral("notafiscal"), QStringLiteral("Nº Nota"), {}, 90},
                             {QStringLiteral("Data"), QStringLiteral("Data"), QStringLiteral("dd/mm/yyyy"), 85},
                             {QStringLiteral("Codigoproduto"), QStringLiteral("Codigo"), QStringLiteral("0"), 80},
                             {QStringLiteral("produto"), QStringLiteral("Descrição do Produto"), {}, 320},
                             {QStringLiteral("grupo"), QStringLiteral("grupo"), {}, 140},
                             {QStringLiteral("Qt"), QStringLiteral("Qtd."), Centavos::mascara(), 80},
                             {QStringLiteral("Preco"), QStringLiteral("Preço R$"), Centavos::mascara(), 90},
                             {QStringLiteral("desconto"), QStringLiteral("desconto"), Centavos::mascara(), 80},
                             {QStringLiteral("PrecoTotalCompra"), QStringLiteral("Total R$"), Centavos::mascara(), 100}});
    // Each of these handlers runs its work inside ui::runCommand, where exceptions from the
    // searches, including the SilentAbort thrown by avisa, end up.
    connect(grdNota, &QTableView::clicked, this, [this] { ui::runCommand([this] { itensDaNota(); }); });
    connect(grdItens, &QTableView::clicked, this, [this] { ui::runCommand([this] { notaDoItem(); }); });
    // Any move of the note cursor reloads the items, including the first row landing after
    // filtraPeriodo or notaDoItem.
    connect(&qryNota, &data::Dataset::currentRowChanged, this, [this] { ui::runCommand([this] { itensDaNota(); }); });

    // In each button caption, the "&" marks the Alt shortcut letter.
    pesquisa = new ui::SearchBox(QStringLiteral("Digite os Dados"), this);
    pesquisa->addButton(QStringLiteral("&Cod.Produto"), [this] { porCodigo(); });
    pesquisa->addButton(QStringLiteral("Por &Descrição "), [this] { porDescricao(); });
    pesquisa->addButton(QStringLiteral("Por Gr&upo"), [this] { porGrupo(); });
    dtpInicial = ui::optionalDateEdit(this, QStringLiteral("dtpDataInicial"));
    dtpFinal = ui::optionalDateEdit(this, QStringLiteral("dtpDataFinal"));
    // The default period runs from the 1st of the current month to today. On the 17th of a month,
    // for example, it covers days 1 to 17.
    const QDate hoje = sys::today();
    dtpInicial->setDate(QDate(hoje.year(), hoje.month(), 1));
    dtpFinal->setDate(hoje);
    auto *periodo = new QPushButton(QStringLiteral("Fitrar o Periodo"), this);
    periodo->setObjectName(QStringLiteral("btnFiltrarPeriodo"));
    // With autoDefault off, pressing Enter in the dialog does not trigger the period filter.
    periodo->setAutoDefault(false);
    connect(periodo, &QPushButton::clicked, this, [this] { ui::runCommand([this] { filtraPeriodo(); }); });
    auto *datas = new QHBoxLayout;
    datas->addWidget(new QLabel(QStringLiteral("Data Inicial"), this));
    datas->addWidget(dtpInicial);
    datas->addWidget(new QLabel(QStringLiteral("Data Final"), this));
    datas->addWidget(dtpFinal);
    datas->addWidget(periodo);
    datas->addStretch();

    // The two grids get stretch 1 each, so they split the spare height equally above the search
    // box and the date row.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(faixa);
    layout->addWidget(grdNota, 1);
    layout->addWidget(grdItens, 1);
    layout->addWidget(pesquisa);
    layout->addLayout(datas);
}

void TFrmEntradaComNotas::showEvent(QShowEvent *event)
{
    // The base handler runs first, then focus moves to the search text so the user can type at
    // once.
    QDialog::showEvent(event);
    pesquisa->edit->setFocus();
}

// avisa shows the warning, returns focus to the search text for a new try, and throws SilentAbort
// so the caller's remaining steps never run.
void TFrmEntradaComNotas::avisa(const QString &texto)
{
    ui::showWarning(QStringLiteral("Atenção"), texto);
    pesquisa->edit->setFocus();
    throw SilentAbort();
}

void TFrmEntradaComNotas::filtraPeriodo()
{
    // Both bounds are inclusive, so a period from the 1st to the 17th keeps notes dated on either
    // end, in date order.
    ui::runSearch(qryNota,
                  QStringLiteral("select * from nota where ((chave is not null) or (chave <> '')) and (data >= :Dti and data <= :Dtf) ORDER BY data"),
                  QVariantMap{{QStringLiteral("Dti"), dtpInicial->date()}, {QStringLiteral("Dtf"), dtpFinal->date()}});
    // The first note's items follow as the list moves to it.
}

void TFrmEntradaComNotas::buscaItens(const QString &condicao, const QVariantMap &params, const QString &ordem, const QString &naoEncontrado)
{
    // condicao and ordem are pasted into the SQL text, while values go only through params. An
    // empty result warns through avisa, which does not return.
    ui::runSearch(qryItens, QStringLiteral("select * from itensnota where %1 ORDER BY %2").arg(condicao, ordem), params);
    if (qryItens.isEmpty())
        avisa(naoEncontrado);
}

void TFrmEntradaComNotas::porCodigo()
{
    const QString texto = pesquisa->typed(QStringLiteral("Codigo do Produto em Branco !!!"));
    // codeSearch builds the condition and its parameters for codigoproduto from the typed text.
    // That condition is joined to the invoice-key test with " and ".
    const data::CodeSearch codigo = data::codeSearch(QStringLiteral("codigoproduto"), texto);
    buscaItens(kComChave + QStringLiteral(" and ") + codigo.condition, codigo.params, QStringLiteral("codigoproduto"),
               QStringLiteral("Codigo do Produto não Encontrado!!!"));
}

void TFrmEntradaComNotas::porDescricao()
{
    const QString texto = pesquisa->typed(QStringLiteral("Descrição do Produto em Branco !!!"));
    // likeText turns the typed text into the :texto pattern for LIKE, and the items come ordered
    // by product name.
    buscaItens(QStringLiteral("produto LIKE(:texto)"), {{QStringLiteral("texto"), data::likeText(texto)}}, QStringLiteral("Produto"),
               QStringLiteral("Descrição do Produto não Encontrado!!!"));
}

void TFrmEntradaComNotas::porGrupo()
{
    const QString texto = pesquisa->typed(QStringLiteral("Descrição do Grupo do Produto em Branco !!!"));
    buscaItens(QStringLiteral("grupo LIKE(:texto)"), {{QStringLiteral("texto"), data::likeText(texto)}}, QStringLiteral("Grupo"),
               QStringLiteral("Grupo do Produto não Encontrado!!!"));
}

void TFrmEntradaComNotas::itensDaNota()
{
    // Nothing happens while the notes are closed or have no current row, for example after an
    // empty period.
    if (!qryNota.isOpen() || qryNota.currentRow() < 0)
        return;
    // The note's items are read by its Codigonota and listed in Contador order.
    buscaItens(QStringLiteral("codigonota = :Mcodnota"), {{QStringLiteral("Mcodnota"), qryNota.value(QStringLiteral("Codigonota"))}},
               QStringLiteral("Contador"), QStringLiteral("Codigo do Produto não Encontrado!!!"));
}

void TFrmEntradaComNotas::notaDoItem()
{
    // Nothing happens without a current item.
    if (!qryItens.isOpen() || qryItens.currentRow() < 0)
        return;
    // Only the one note whose Codigonota matches the item is loaded, replacing any period list.
    ui::runSearch(qryNota, QStringLiteral("select * from nota WHERE codigonota = :nota"),
                  QVariantMap{{QStringLiteral("nota"), qryItens.value(QStringLiteral("Codigonota"))}});
}

void TFrmEntradaComNotas::done(int result)
{
    // The items are closed before their note list, and both close before the dialog finishes.
    qryItens.close();
    qryNota.close();
    QDialog::done(result);
}
