/*
 * Shows, read-only, the unit amount that each of a product's tax and cost percentages implies. The
 * statement is built from two tables of label, column alias and SQL expression. The constructor
 * creates one read-only box per entry, keyed by that alias. atualiza reruns the query for the
 * product code and fills each box from the column of the same name, and event calls atualiza
 * whenever the window is activated.
 */
#include "registers/uImpostosProduto.h"
#include "app/uDM.h"
#include "platform/ui/Command.h"
#include "platform/ui/Format.h"
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The alias is also the box's key in valores and the suffix of its object name, so it must be
// unique across both tables.
struct Valor
{
    const char *label;
    const char *column;
    const char *expression;
};

// Each amount: the unit purchase price times a percentage of the product.
const Valor kImpostos[] = {
    {"ICMS", "ICMS", "p.PrecoCusto * (p.PercICMS / 100)"},
    {"ICMS-Retido", "ICMSRet", "p.PrecoCusto * (p.PercICMSSTRet / 100)"},
    {"FCP", "FCP", "p.PrecoCusto * (p.PercFCP / 100)"},
    {"PIS", "PIS", "p.PrecoCusto * (p.PercPIS / 100)"},
    {"COFINS", "COFINS", "p.PrecoCusto * (p.PercCOFINS / 100)"},
    {"ICMS/ST", "ICMSst", "p.PrecoCusto * (p.PercICMSST / 100)"},
    {"FCP-Retido", "FCPSTRet", "p.PrecoCusto * (p.PercFCPSTRet / 100)"},
    {"FCP/ST", "FCPST", "p.PrecoCusto * (p.PercFCPST / 100)"},
    {"PIS/ST", "PISST", "p.PrecoCusto * (p.PercPISST / 100)"},
    {"COFINS/ST", "COFINSST", "p.PrecoCusto * (p.PercCOFINSST / 100)"},
    {"IPI", "IPI", "p.PrecoCusto * (p.bPercIPItPrd / 100)"},
    {"Frete", "Frete", "p.PrecoCusto * (p.bPercFretetPrd / 100)"},
    {"Seguro", "Seguro", "p.PrecoCusto * (p.PercSeguro / 100)"},
    {"Outro", "Outro", "p.PrecoCusto * (p.PercOutro / 100)"},
};
// Costs are read straight from the product and are not multiplied by a percentage.
const Valor kCustos[] = {
    {"Preço Unit.Compra", "PrecoCusto", "p.PrecoCusto"},
    {"Desconto", "DescontoUnit", "p.DescontoUnit"},
    {"Outros Custos Unitários", "OutrosCustosNF", "p.OutrosCustosNF"},
    {"Custo Unitário Total", "CustoTotalNF", "p.CustoTotalNF"},
};

// Each expression is cast to Decimal(12,2) under its alias; with PrecoCusto 10.00 and PercICMS 18,
// the ICMS column is 1.80. The only parameter is :CodigoProduto.
QString statement()
{
    QStringList columns{QStringLiteral("p.CodigoProduto"), QStringLiteral("p.Descricao")};
    for (const Valor &v : kImpostos)
        columns << QStringLiteral("Cast((%1) as Decimal(12,2)) %2").arg(QLatin1String(v.expression), QLatin1String(v.column));
    for (const Valor &v : kCustos)
        columns << QStringLiteral("Cast(%1 as Decimal(12,2)) %2").arg(QLatin1String(v.expression), QLatin1String(v.column));
    return QStringLiteral("Select %1 From produto p Where CodigoProduto = :CodigoProduto;").arg(columns.join(QStringLiteral(", ")));
}

} // namespace

TfrmImpostosProduto::TfrmImpostosProduto(const QVariant &codigoProduto, QWidget *parent)
    : QDialog(parent), qryImpostos(&DM->MyConnection1, QStringLiteral("qryImpostos")), m_codigoProduto(codigoProduto)
{
    setObjectName(QStringLiteral("TfrmImpostosProduto"));
    setWindowTitle(QStringLiteral("Impostos do Produto"));
    qryImpostos.setSql(statement());
    qryImpostos.setReadOnly(true);

    lblProduto = new QLabel(this);
    lblProduto->setObjectName(QStringLiteral("lblProduto"));
    lblProduto->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 11pt;"));

    auto *grupo = new QGroupBox(QStringLiteral("Despesas/Impostos/Desconto"), this);
    auto *g = new QGridLayout(grupo);
    int i = 0;
    // Boxes fill columns of nine rows: entry i goes to row i % 9, its label to column (i / 9) * 2
    // and its box to the column after. The 14 taxes plus 4 costs make 18 entries, so entry 10
    // lands in row 1 of columns 2 and 3.
    auto add = [&](const Valor &v) {
        auto *e = new QLineEdit(grupo);
        e->setObjectName(QStringLiteral("edt") + QLatin1String(v.column));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(110);
        valores.insert(QLatin1String(v.column), e);
        g->addWidget(new QLabel(QString::fromUtf8(v.label), grupo), i % 9, (i / 9) * 2);
        g->addWidget(e, i % 9, (i / 9) * 2 + 1);
        ++i;
    };
    for (const Valor &v : kImpostos)
        add(v);
    for (const Valor &v : kCustos)
        add(v);

    auto *fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(fechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblProduto);
    layout->addWidget(grupo);
    layout->addLayout(bottom);
}

void TfrmImpostosProduto::atualiza()
{
    qryImpostos.close();
    // The code is always sent as a double, whatever type the stored QVariant holds.
    qryImpostos.setParam(QStringLiteral("CodigoProduto"), m_codigoProduto.toDouble());
    qryImpostos.open();
    // When the product is not found there is no current row: the label shows only its prefix and
    // every box is blanked.
    const bool found = qryImpostos.currentRow() >= 0;
    lblProduto->setText(QStringLiteral("Produto: ") + (found ? qryImpostos.text(QStringLiteral("CodigoProduto")) + QStringLiteral(" - ")
                                                                   + qryImpostos.text(QStringLiteral("Descricao"))
                                                             : QString()));
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        const QVariant v = found ? qryImpostos.value(it.key()) : QVariant();
        // A null result, such as a null percentage making the product null in SQL, shows as an
        // empty box rather than zero.
        it.value()->setText(v.isNull() ? QString() : ui::formatFloat(QStringLiteral("#,###,##0.00"), v.toDouble()));
    }
}

bool TfrmImpostosProduto::event(QEvent *event)
{
    // Each return to the window reads the product again, through runCommand; the event is still
    // passed on to QDialog.
    if (event->type() == QEvent::WindowActivate)
        ui::runCommand([this] { atualiza(); });
    return QDialog::event(event);
}
