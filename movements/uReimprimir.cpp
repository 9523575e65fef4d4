/*
 * A read-only lookup and reprint of sales. qrySaida holds the sales found by number or by client
 * name. qryItens and qryReceber are detail datasets whose Codigonota and Codigocliente parameters
 * follow the current sale. mostraCabecalho refills the header labels, the Fechada box and the
 * total whenever the current sale changes or the result is reset. imprimir builds a
 * VendaReimpressa through vendaAtual, which runs its own queries for the sale's details, and
 * previews the copy on the configured printer.
 */
#include "movements/uReimprimir.h"
#include "platform/core/Centavos.h"
#include "app/uDM.h"
#include "common/Funcoes.h"
#include "movements/Reimpressao.h"
#include "platform/system/Clock.h"
#include "platform/ui/Widgets.h"
#include "platform/ui/Command.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Format.h"
#include "platform/ui/SearchBox.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The display format shared by the date columns of both detail grids and the sales grid.
const QString kData = QStringLiteral("dd/mm/yyyy");
} // namespace

TFrmReimprimir::TFrmReimprimir(QWidget *parent)
    : QDialog(parent),
      qrySaida(&DM->MyConnection1, QStringLiteral("qrySaida")),
      qryItens(&DM->MyConnection1, QStringLiteral("qryItens")),
      qryReceber(&DM->MyConnection1, QStringLiteral("qryReceber"))
{
    setObjectName(QStringLiteral("TFrmReimprimir"));
    setWindowTitle(QStringLiteral("Formulario de Reimpressão de Orçamento"));
    resize(980, 680);
    qrySaida.setReadOnly(true);
    qrySaida.setPageSize(200);
    // A sale without a client matches its items and receivables without one too.
    qryItens.setSql(QStringLiteral("SELECT Contador, Codigonota, Codigocliente, Codigoproduto, Produto, Qt, Preco FROM itenssaida "
                                   "WHERE Codigonota = :Codigonota AND Codigocliente <=> :Codigocliente ORDER BY Contador"));
    // Totais is computed for each row as Qt × Preco, so 3 × 12.50 shows 37.50.
    qryItens.addCalculatedField(QStringLiteral("Totais"), QMetaType::fromType<double>(), [](const data::RowRef &r) {
        return QVariant(r.number(QStringLiteral("Qt")) * r.number(QStringLiteral("Preco")));
    });
    // The sale number is cast to a signed integer and then to latin1 text before it is compared
    // with receber's CodigoNota. The <=> operator also matches when both client codes are NULL.
    qryReceber.setSql(QStringLiteral("SELECT Controle, CodigoNota, CodigoCliente, Nome, DataEmissao, DataVenc, DataQuitacao, Valor, Total, "
                                     "Condicao, Condicaovenda, Ncartao, DescParcela FROM receber "
                                     "WHERE CodigoNota = CONVERT(CAST(:Codigonota AS SIGNED) USING latin1) AND CodigoCliente <=> :Codigocliente "
                                     "ORDER BY Controle"));
    // Each detail dataset takes its :Codigonota and :Codigocliente from the same-named fields of
    // the current qrySaida row.
    for (data::Dataset *d : {&qryItens, &qryReceber}) {
        d->setReadOnly(true);
        d->setMaster(&qrySaida, {QStringLiteral("Codigonota"), QStringLiteral("Codigocliente")});
    }

    auto *cabecalho = new QGridLayout;
    int coluna = 0;
    // Each pair is a caption and a SAIDA field. The value label is named "lbl" plus the field and
    // is stored in m_cabecalho under the field name, which mostraCabecalho then reads as the
    // column.
    for (const auto &[caption, field] : {std::pair{"Controle", "Codigonota"}, std::pair{"Data Emissão", "Data"},
                                         std::pair{"Codigo", "Codigocliente"}, std::pair{"Nome do Cliente", "Cliente"},
                                         std::pair{"Condição de Venda", "Condicao"}}) {
        auto *valor = new QLabel(this);
        valor->setObjectName(QStringLiteral("lbl") + QLatin1String(field));
        valor->setFrameShape(QFrame::StyledPanel);
        valor->setMinimumWidth(80);
        cabecalho->addWidget(new QLabel(QString::fromUtf8(caption), this), 0, coluna);
        cabecalho->addWidget(valor, 1, coluna++);
        m_cabecalho.insert(QLatin1String(field), valor);
    }
    // Column 3, the client name, takes the spare width.
    cabecalho->setColumnStretch(3, 1);
    grdItens = ui::dataGrid(this, QStringLiteral("grdItens"), &qryItens,
                            {{QStringLiteral("Codigoproduto"), QStringLiteral("Codigo"), QStringLiteral("0"), 80},
                             {QStringLiteral("Produto"), QStringLiteral("Produto"), {}, 360},
                             {QStringLiteral("Qt"), QStringLiteral("Quant."), Centavos::mascara(), 80},
                             {QStringLiteral("Preco"), QStringLiteral("Preco"), Centavos::mascara(), 90},
                             {QStringLiteral("Totais"), QStringLiteral("Total"), Centavos::mascara(), 100}});
    grdReceber = ui::dataGrid(this, QStringLiteral("grdReceber"), &qryReceber,
                              {{QStringLiteral("CodigoNota"), QStringLiteral("Nº Nota"), {}, 70},
                               {QStringLiteral("CodigoCliente"), QStringLiteral("Codigo"), QStringLiteral("0"), 60},
                               {QStringLiteral("Nome"), QStringLiteral("Nome do Cliente"), {}, 200},
                               {QStringLiteral("DataEmissao"), QStringLiteral("Dt.Emissão"), kData, 85},
                               {QStringLiteral("DataVenc"), QStringLiteral("Dt.Venc."), kData, 85},
                               {QStringLiteral("DataQuitacao"), QStringLiteral("Dt.Quitação"), kData, 85},
                               {QStringLiteral("Valor"), QStringLiteral("Total R$"), Centavos::mascara(), 85},
                               {QStringLiteral("Condicao"), QStringLiteral("Condição"), {}, 90},
                               {QStringLiteral("Condicaovenda"), QStringLiteral("Tipo de Venda"), {}, 100},
                               {QStringLiteral("Ncartao"), QStringLiteral("Nº Cartão"), {}, 100}});
    chkFechada = ui::stateCheckBox(this, QStringLiteral("chkFechada"), QStringLiteral("Fechada"));
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The full style is set again in mostraCabecalho on each change, so switching the red colour
    // on or off keeps the font size and weight.
    lblTotal->setStyleSheet(QStringLiteral("font-size: 20pt; font-weight: bold;"));
    auto *faixa = new QHBoxLayout;
    faixa->addWidget(chkFechada);
    faixa->addWidget(lblTotal, 1);
    grdSaida = ui::dataGrid(this, QStringLiteral("grdSaida"), &qrySaida,
                            {{QStringLiteral("Codigonota"), QStringLiteral("Nº Nota"), {}, 80},
                             {QStringLiteral("Data"), QStringLiteral("Data"), kData, 85},
                             {QStringLiteral("Cliente"), QStringLiteral("Cliente"), {}, 300},
                             {QStringLiteral("Descparcela"), QStringLiteral("Parcela"), {}, 180},
                             {QStringLiteral("CodigoFuncionario"), QStringLiteral("Funcionario"), QStringLiteral("0"), 90}});
    pesquisa = new ui::SearchBox(QStringLiteral("Digite os Dados"), this);
    pesquisa->addButton(QStringLiteral("Nº da Nota"), [this] { porNumero(); });
    pesquisa->addButton(QStringLiteral("Nome do Cliente"), [this] { porCliente(); });
    pesquisa->addButton(QStringLiteral("&Imprimir"), [this] { imprimir(); });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(cabecalho);
    // The items and the sales list get twice the spare height of the receivables.
    layout->addWidget(grdItens, 2);
    layout->addWidget(grdReceber, 1);
    layout->addLayout(faixa);
    layout->addWidget(grdSaida, 2);
    layout->addWidget(pesquisa);
    // Both signals are needed: moving within a result fires currentRowChanged, while a new search
    // or an empty result resets the rows.
    connect(&qrySaida, &data::Dataset::currentRowChanged, this, &TFrmReimprimir::mostraCabecalho);
    connect(&qrySaida, &data::Dataset::rowsReset, this, &TFrmReimprimir::mostraCabecalho);
    pesquisa->edit->setFocus();
}

void TFrmReimprimir::mostraCabecalho()
{
    // Without a current sale, each label gets an empty QVariant and shows empty text.
    const bool temVenda = qrySaida.isOpen() && qrySaida.currentRow() >= 0;
    for (auto it = m_cabecalho.cbegin(); it != m_cabecalho.cend(); ++it) {
        const QVariant v = temVenda ? qrySaida.value(it.key()) : QVariant();
        // Dates are formatted as dates and doubles use the "0" mask, so a client code of 1234.0
        // shows as "1234". Anything else is shown as text.
        it.value()->setText(v.typeId() == QMetaType::QDate ? ui::formatDate(v.toDate())
                            : v.typeId() == QMetaType::Double ? ui::formatFloat(QStringLiteral("0"), v.toDouble())
                                                              : v.toString());
    }
    // The box is ticked only when Fechada is 1.
    chkFechada->setChecked(temVenda && qrySaida.value(QStringLiteral("Fechada")).toInt() == 1);
    // NFCancelada is upper-cased first, so "s" also counts as cancelled.
    const bool cancelada = temVenda && qrySaida.text(QStringLiteral("NFCancelada")).toUpper() == QLatin1String("S");
    // For example, a cancelled sale with total 150 reads "VENDA CANCELADA   " followed by the
    // masked 150. With no sale the label is empty.
    lblTotal->setText(!temVenda ? QString()
                                : (cancelada ? QStringLiteral("VENDA CANCELADA   ") : QString()) +
                                      ui::formatFloat(Centavos::mascara(), qrySaida.number(QStringLiteral("Total"))));
    lblTotal->setStyleSheet(cancelada ? QStringLiteral("font-size: 20pt; font-weight: bold; color: red;")
                                      : QStringLiteral("font-size: 20pt; font-weight: bold;"));
}

void TFrmReimprimir::porNumero()
{
    const QString texto = pesquisa->typed(QStringLiteral("Codigo da Nota em Branco !!!"));
    // codePrefixSearch builds the condition and parameters on CODIGONOTA from the typed text, and
    // the result is listed by number.
    const data::CodeSearch busca = data::codePrefixSearch(QStringLiteral("CODIGONOTA"), texto);
    ui::runSearch(qrySaida, QStringLiteral("SELECT * FROM SAIDA WHERE %1 ORDER BY CODIGONOTA").arg(busca.condition), busca.params);
    // The details are opened only if still closed. After that they follow qrySaida through their
    // master link.
    for (data::Dataset *d : {&qryItens, &qryReceber})
        if (!d->isOpen())
            d->open();
}

void TFrmReimprimir::porCliente()
{
    const QString texto = pesquisa->typed(QStringLiteral("Codigo da Nota em Branco !!!"));
    // A "%" is added after the pattern from likeText, and the matches are listed by note number.
    ui::runSearch(qrySaida, QStringLiteral("SELECT * FROM SAIDA WHERE Cliente LIKE(:texto) ORDER BY CodigoNota"),
                  data::likeText(texto) + QLatin1Char('%'));
    for (data::Dataset *d : {&qryItens, &qryReceber})
        if (!d->isOpen())
            d->open();
}

VendaReimpressa TFrmReimprimir::vendaAtual() const
{
    VendaReimpressa v;
    // The sale's own fields come from the current qrySaida row.
    v.codigoNota = qrySaida.number(QStringLiteral("Codigonota"));
    v.data = qrySaida.value(QStringLiteral("Data")).toDate();
    v.codigoCliente = qrySaida.number(QStringLiteral("Codigocliente"));
    v.cliente = qrySaida.text(QStringLiteral("Cliente"));
    v.codigoFuncionario = qrySaida.number(QStringLiteral("CodigoFuncionario"));
    v.descParcela = qrySaida.text(QStringLiteral("Descparcela"));
    // The details as the database holds them for this sale, not a pending delayed read.
    const auto itens = data::openQuery(*qrySaida.connection(), QStringLiteral("qryItensImpressao"), qryItens.sql(),
                                       {{QStringLiteral("Codigonota"), qrySaida.value(QStringLiteral("Codigonota"))},
                                        {QStringLiteral("Codigocliente"), qrySaida.value(QStringLiteral("Codigocliente"))}});
    // Each row contributes its quantity, product name and unit price in Contador order.
    for (int r = 0; r < itens->recordCount(); ++r)
        v.itens.push_back({itens->valueAt(r, QStringLiteral("Qt")).toDouble(), itens->valueAt(r, QStringLiteral("Produto")).toString(),
                           itens->valueAt(r, QStringLiteral("Preco")).toDouble()});
    const auto recebimentos = data::openQuery(*qrySaida.connection(), QStringLiteral("qryReceberImpressao"), qryReceber.sql(),
                                              {{QStringLiteral("Codigonota"), qrySaida.value(QStringLiteral("Codigonota"))},
                                               {QStringLiteral("Codigocliente"), qrySaida.value(QStringLiteral("Codigocliente"))}});
    // An instalment counts as paid when its DataQuitacao holds a valid date.
    for (int r = 0; r < recebimentos->recordCount(); ++r)
        v.recebimentos.push_back({recebimentos->valueAt(r, QStringLiteral("DataVenc")).toDate(),
                                  recebimentos->valueAt(r, QStringLiteral("Valor")).toDouble(),
                                  recebimentos->valueAt(r, QStringLiteral("DataQuitacao")).toDate().isValid(),
                                  recebimentos->valueAt(r, QStringLiteral("DescParcela")).toString()});
    return v;
}

void TFrmReimprimir::imprimir()
{
    // Without a current sale nothing is printed.
    if (!qrySaida.isOpen() || qrySaida.currentRow() < 0)
        return;
    // The copy carries the shop name and today's date and time and is previewed for the printer
    // set in the local config.
    textprint::preview(MontaReimpressao(vendaAtual(), DM->nomeLoja(), sys::today(), HoraAtual()), DM->config().local.impressora);
}

void TFrmReimprimir::done(int result)
{
    // The details are closed before their master sale list.
    for (data::Dataset *d : {&qryItens, &qryReceber, &qrySaida})
        d->close();
    QDialog::done(result);
}
