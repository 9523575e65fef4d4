/*
 * The product register is a tabbed dialog. Its Listagem tab searches and lists products, its data
 * tab edits the current product through bound fields, and its remaining tabs and stock grid show
 * histories keyed by the current product's code. tbProduto is the master that all pages share, and
 * the four history datasets follow it as details. The group and subgroup pickers search tbGrupo
 * and tbSubGrupo in place before their chosen row is copied into the product. salvar validates the
 * barcode before posting, and done closes every dataset.
 */
#include "registers/uProduto.h"
#include "platform/core/Centavos.h"
#include "app/uDM.h"
#include "common/Funcoes.h"
#include "common/Janelas.h"
#include "common/Launcher.h"
#include "platform/ui/FormGrid.h"
#include "platform/ui/ComboFill.h"
#include "platform/core/SilentAbort.h"
#include "platform/docs/Gtin.h"
#include "platform/ui/Command.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Format.h"
#include "platform/ui/KeyCommands.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/RegisterToolbars.h"
#include "platform/ui/SearchBox.h"
#include "registers/uDadosFiscais.h"
#include "registers/uGrupo1.h"
#include "registers/uImpostosProduto.h"
#include "registers/uLProdutoGrupo.h"
#include "registers/uSubGrupo.h"
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Builds a correlated subquery that names the supplier of a row. The alias lets the same text
// serve itensnota as "i" and produtofornecedor as "p", and LIMIT 1 keeps a single name when
// several suppliers share a code.
QString nomeFornecedor(const char *alias)
{
    return QStringLiteral("(SELECT f.Nome FROM fornecedor f WHERE f.CodigoFornecedor = %1.CodigoFornecedor LIMIT 1) AS NomeDoFornecedor")
        .arg(QLatin1String(alias));
}

// A list and its row before a picker searched it; a cancelled picker puts
// both back, so the row that was current is there to return to.
class ListaAnterior
{
public:
    // The SQL and the "texto" parameter are taken before the picker runs its own search. The key
    // value is kept only when the list is open and on a row, so a closed or empty list leaves
    // nothing to locate later.
    ListaAnterior(data::Dataset &lista, const QString &chave)
        : m_lista(lista), m_chave(chave), m_sql(lista.sql()), m_texto(lista.param(QStringLiteral("texto")))
    {
        if (lista.isOpen() && lista.currentRow() >= 0)
            m_valor = lista.value(chave);
    }
    void restaura() const
    {
        // The old query is run again only when the picker changed the SQL or the pattern;
        // otherwise the rows are unchanged and only the row needs locating.
        if (m_lista.sql() != m_sql || m_lista.param(QStringLiteral("texto")) != m_texto)
            ui::runSearch(m_lista, m_sql, m_texto);
        // Subgroups are located by "Controle" and groups by "CodigoGrupo", as escolheSubGrupo and
        // escolheGrupo pass them.
        if (m_valor.isValid())
            m_lista.locate(m_chave, m_valor);
    }

private:
    data::Dataset &m_lista;
    QString m_chave;
    QString m_sql;
    QVariant m_texto;
    QVariant m_valor;
};

} // namespace

// The purchase price plus IPI: a price of 100 with 10 percent IPI gives 110.
double CustoBaseProduto(double precoCompra, double percentualIpi)
{
    return precoCompra * (1 + percentualIpi / 100);
}

// Each percentage applies to the running total of the steps before it. With a base of 110, 5%
// freight adds 5.5, 18% ICMS on 115.5 adds 20.79 and a 30% margin on 136.29 adds 40.887; the
// resulting 177.177 then goes to ArredondaCentavos.
double PrecoCalculado(double custoBase, double percentualFrete, double percentualIcms, double percentualMargem)
{
    const double frete = percentualFrete * custoBase / 100;
    const double icms = percentualIcms * (custoBase + frete) / 100;
    const double margem = percentualMargem * (custoBase + frete + icms) / 100;
    return ArredondaCentavos(custoBase + frete + icms + margem);
}

// For Tipos::Fiscais the filter keeps types 'F' and 'A'. Otherwise it is "(1 = 1)", which matches
// every row, so each query can append "and" after the filter without a special case.
TfrmProduto::TfrmProduto(QWidget *parent, const QStringList &arguments, Tipos tipos)
    : QDialog(parent),
      m_filtroTipo(tipos == Tipos::Fiscais ? QStringLiteral("((Tipoproduto = 'F') or (Tipoproduto = 'A'))") : QStringLiteral("(1 = 1)")),
      tbProduto(&DM->MyConnection1, QStringLiteral("tbProduto")),
      tbGrupo(&DM->MyConnection1, QStringLiteral("tbGrupo")),
      tbSubGrupo(&DM->MyConnection1, QStringLiteral("tbSubGrupo")),
      tbUnidades(&DM->MyConnection1, QStringLiteral("tbUnidades")),
      qryEntrada(&DM->MyConnection1, QStringLiteral("qryEntrada")),
      qrySaida(&DM->MyConnection1, QStringLiteral("qrySaida")),
      qryProdutoFornecedor(&DM->MyConnection1, QStringLiteral("qryProdutoFornecedor")),
      qryEstoque(&DM->MyLoja, QStringLiteral("qryEstoque"))
{
    setObjectName(QStringLiteral("TfrmProduto"));
    setWindowTitle(tipos == Tipos::Fiscais ? QStringLiteral("Cadastro de Produto Fiscal") : QStringLiteral("Cadastro de Produtos Geral"));
    const QString usuario = UsuarioDaLinhaDeParametros(arguments);
    // When the command line names a user, this title replaces the one set just above.
    if (!usuario.isEmpty())
        setWindowTitle(QStringLiteral("Versão Data 21-05-2018 / 14:00 - Nome do Usuario : ") + usuario);
    resize(1100, 700);

    // Every product query in this dialog starts from m_filtroTipo, so a fiscal register lists no
    // products of type 'N'.
    tbProduto.setSql(QStringLiteral("SELECT * FROM PRODUTO Where ") + m_filtroTipo);
    tbProduto.setUpdateTable(QStringLiteral("produto"));
    // Changes are written to the produto table, and each row is found by controle alone.
    tbProduto.setKeyFields({QStringLiteral("controle")});
    tbProduto.setPageSize(200);
    tbProduto.setCheckUnchanged(true); // a product another desktop changed meanwhile is not overwritten
    // Both calculated fields come from the row's PrecoCusto and percentage fields: mcompras is the
    // IPI-inclusive cost, and PrVenda runs that cost through PrecoCalculado. The data tab shows
    // both as read-only.
    tbProduto.addCalculatedField(QStringLiteral("mcompras"), QMetaType::fromType<double>(), [](const data::RowRef &r) {
        return QVariant(CustoBaseProduto(r.number(QStringLiteral("PrecoCusto")), r.number(QStringLiteral("bPercIPItPrd"))));
    });
    tbProduto.addCalculatedField(QStringLiteral("PrVenda"), QMetaType::fromType<double>(), [](const data::RowRef &r) {
        const double base = CustoBaseProduto(r.number(QStringLiteral("PrecoCusto")), r.number(QStringLiteral("bPercIPItPrd")));
        return QVariant(PrecoCalculado(base, r.number(QStringLiteral("bPercFretetPrd")), r.number(QStringLiteral("bPercICMStPrd")),
                                       r.number(QStringLiteral("bPercDivtPrd"))));
    });
    // A new row starts with TipoProduto 'F', ativo and enviafiscal 'S' and balanca 'N'. The data
    // tab's radio groups are bound to these fields, so they show these defaults.
    tbProduto.onNewRecord = [](data::Dataset &d) {
        d.setValue(QStringLiteral("TipoProduto"), QStringLiteral("F"));
        d.setValue(QStringLiteral("ativo"), QStringLiteral("S"));
        d.setValue(QStringLiteral("enviafiscal"), QStringLiteral("S"));
        d.setValue(QStringLiteral("balanca"), QStringLiteral("N"));
    };
    // A new product takes its auto-increment key as code, and the unit "UN".
    tbProduto.afterPost = [](data::Dataset &d) {
        // A product that already has a code returns here. If post runs afterPost again, that
        // second run also returns, because CodigoProduto is set by then. A new row posted with
        // controle 512 gets CodigoProduto 512 and CodigoAntigo "512".
        if (d.number(QStringLiteral("CodigoProduto")) != 0)
            return;
        const QVariant controle = d.value(QStringLiteral("controle"));
        d.edit();
        d.setValue(QStringLiteral("CodigoProduto"), controle);
        d.setValue(QStringLiteral("CodigoAntigo"), controle.toString());
        d.setValue(QStringLiteral("UN"), QStringLiteral("UN"));
        d.post();
    };

    tbGrupo.setTableName(QStringLiteral("grupo"));
    tbSubGrupo.setTableName(QStringLiteral("subgrupo"));
    // A read-only list of units; the constructor fills cbUnidade from it, showing the description
    // and storing UnidAbrev.
    tbUnidades.setSql(QStringLiteral("SELECT UnidAbrev, descricao FROM unidades ORDER BY descricao"));
    tbUnidades.setReadOnly(true);

    // Histories of the current product, read again as it changes.
    qryEntrada.setSql(QStringLiteral("SELECT i.*, %1 FROM itensnota i Where (i.Nfcancelada <> 'S') and (i.Importacao ='S') "
                                     "and i.Codigoproduto = :CodigoProduto ORDER BY i.Codigoproduto")
                          .arg(nomeFornecedor("i")));
    qrySaida.setSql(QStringLiteral("SELECT s.*, (SELECT c.Nome FROM cliente c WHERE c.Codigocliente = s.Codigocliente LIMIT 1) AS NomeDoCliente "
                                   "FROM itenssaida s Where ((s.Nfce <> '') or (s.Nfce is not null)) and s.Codigoproduto = :CodigoProduto"));
    qryProdutoFornecedor.setSql(QStringLiteral("SELECT p.*, %1 FROM produtofornecedor p WHERE p.CodigoProduto = :CodigoProduto "
                                               "ORDER BY p.CodigoFornecedor")
                                    .arg(nomeFornecedor("p")));
    // The day's snapshots of the table the stock closing writes (TABELAESTOQUE).
    QString tabelaEstoque = DM->config().loja.tabelaEstoque;
    // Doubling each backtick keeps the configured name inside one quoted identifier: the name a`b
    // becomes `a``b` in the query.
    tabelaEstoque.replace(QLatin1Char('`'), QStringLiteral("``"));
    qryEstoque.setSql(QStringLiteral("SELECT * FROM `%1` WHERE Codigoproduto = :CodigoProduto ORDER BY Data DESC").arg(tabelaEstoque));
    for (data::Dataset *h : {&qryEntrada, &qrySaida}) {
        // Total is each history row's quantity times its price: Qt 3 at Preco 2.50 gives 7.5.
        h->addCalculatedField(QStringLiteral("Total"), QMetaType::fromType<double>(), [](const data::RowRef &r) {
            return QVariant(r.number(QStringLiteral("Qt")) * r.number(QStringLiteral("Preco")));
        });
    }
    for (data::Dataset *h : {&qryEntrada, &qrySaida, &qryProdutoFornecedor, &qryEstoque}) {
        h->setReadOnly(true);
        // Each history takes :CodigoProduto from the current tbProduto row, so moving through the
        // product list rereads all four.
        h->setMaster(&tbProduto, {QStringLiteral("CodigoProduto")});
        h->setDetailDelay(150); // read when the user stops on a product, not for each one passed
    }

    // Toolbars.
    barras = new ui::RegisterToolbars(&tbProduto, this);
    barras->addMain(QStringLiteral("&Incluir"), [this] { incluir(); });
    barras->addMain(QStringLiteral("&Excluir"), [this] { excluir(); });
    barras->addMain(QStringLiteral("Atuali&zar"), [this] { atualizar(); });
    barras->addMain(QStringLiteral("S&ub Grupo"), [this] {
        // The Sub Grupo, Grupo, Imposto and Calculo de Preço windows are built here and run
        // modally, whereas the other windows are opened by class name through janelas::open.
        TFrmSubGrupo janela(this);
        ui::messages().execModal(janela);
    });
    barras->addMain(QStringLiteral("&Grupo"), [this] {
        TfrmGrupo1 janela(this);
        ui::messages().execModal(janela);
    });
    barras->addMain(QStringLiteral("&Fornecedo"), [] { janelas::open(QStringLiteral("TfrmFornecedor")); });
    barras->addMain(QStringLiteral("&Fechar"), [this] { close(); });
    // The button's own action is empty; setMenu makes a click pop up the report list instead.
    QPushButton *relatorio = barras->addMain(QStringLiteral("&Relatorio"), [] {});
    auto *menu = new QMenu(relatorio);
    menu->setObjectName(QStringLiteral("mnuRelatorio"));
    const QList<QPair<QString, QString>> relatorios = {
        {QStringLiteral("Relatorio Estoque Geral  Atual"), QStringLiteral("TOpRelatorioZerado")},
        {QStringLiteral("Relatorio de Estoque Minimo"), QStringLiteral("TRptProdutoMinimo")},
        {QStringLiteral("Relatorio de Estoque Custificado"), QStringLiteral("TRptRelatorioZeradoCusto")},
        {QStringLiteral("Relatorio de Preço Por Grupo"), QStringLiteral("TOPGrupoProd")},
        {QStringLiteral("Relatorio de Estoque Por Fornecedor"), QStringLiteral("TOPFornecedor")},
        {QStringLiteral("Relatorio de Estoque por SubGrupo"), QStringLiteral("TOPGrife")},
        {QStringLiteral("Tabela de Preço por Fornecedor em Colunas"), QStringLiteral("TOpTabelaPreco")},
        {QStringLiteral("Tabela de Preço Geral em Colunas"), QStringLiteral("TOpRelatorioZerado1")},
        {QStringLiteral("Tabela Geral de Preço"), QStringLiteral("TrptGeralProduto")},
        {QStringLiteral("Relatorio de Produtos Sem Codigo de Barras"), QStringLiteral("TRptProdutoSemCodigoBarras")},
        {QStringLiteral("Fiscal"), QStringLiteral("TFrmFiscalErrado")}};
    for (const QPair<QString, QString> &relatorio : relatorios) {
        // The class name is copied into each lambda because the loop's pair does not outlive the
        // loop; the inner lambda then refers to that copy.
        const QString janela = relatorio.second;
        menu->addAction(relatorio.first, this, [janela] { ui::runCommand([&] { janelas::open(janela); }); });
    }
    relatorio->setMenu(menu);
    barras->addEdit(QStringLiteral("&Salvar"), [this] { salvar(); });
    barras->addEdit(QStringLiteral("&Cancelar"), [this] { cancelar(); });
    barras->addMoves();
    barras->addNavigation(QStringLiteral("&Imposto"), [this] {
        TFrmDadosFiscais janela(this);
        ui::messages().execModal(janela);
    });
    barras->addNavigation(QStringLiteral("Ass&ociar"), [] { janelas::open(QStringLiteral("TFrmProdutoFornecedor")); });
    barras->addNavigation(QStringLiteral("&Troca"), [] { janelas::open(QStringLiteral("TFrmDevolucao")); });

    // Listagem: the search and the product list.
    pesquisa = new ui::SearchBox(QStringLiteral("Digite os Dados para a Consulta"), this);
    pesquisa->addButton(QStringLiteral("Por &Codigo"), [this] { porCodigo(); });
    pesquisa->addButton(QStringLiteral("Por &Descrição"), [this] { porDescricao(); });
    pesquisa->addButton(QStringLiteral("Codigo &Barra"), [this] { porCodigoBarra(); });
    pesquisa->addLetterButtons([this](QChar letra) { porLetra(letra); });
    grdProduto = ui::dataGrid(this, QStringLiteral("grdProduto"), &tbProduto,
                              {{QStringLiteral("CodigoProduto"), QStringLiteral("Codigo"), QStringLiteral("0"), 70},
                               {QStringLiteral("ncm"), QStringLiteral("Ncm"), {}, 80},
                               {QStringLiteral("cest"), QStringLiteral("Cest"), {}, 70},
                               {QStringLiteral("codbarra"), QStringLiteral("Cod.Barra"), {}, 120},
                               {QStringLiteral("Referencia"), QStringLiteral("Referencia"), {}, 100},
                               {QStringLiteral("Descricao"), QStringLiteral("Descrição do Produto"), {}, 320},
                               {QStringLiteral("Quantidade"), QStringLiteral("Qtd.Fiscal"), Centavos::mascara(), 80},
                               {QStringLiteral("Preco"), QStringLiteral("Pr.Vista"), Centavos::mascara(), 80},
                               {QStringLiteral("PrecoVenda"), QStringLiteral("Pr.Venda"), Centavos::mascara(), 80},
                               {QStringLiteral("ativo"), QStringLiteral("Ativo"), {}, 45}});
    // A double click on a listed product opens the data tab. paginas is created further down, but
    // before any click can arrive.
    connect(grdProduto, &QTableView::doubleClicked, this, [this] { paginas->setCurrentIndex(1); });
    auto *listagem = new QWidget(this);
    auto *l = new QVBoxLayout(listagem);
    l->addWidget(pesquisa);
    l->addWidget(grdProduto, 1);

    paginas = new QTabWidget(this);
    paginas->setObjectName(QStringLiteral("pgcProduto"));
    paginas->addTab(listagem, QStringLiteral("Listagem"));
    // criaDados must run before the runCommand block below, because it creates cbUnidade and fills
    // campos, which incluir and salvar rely on.
    paginas->addTab(criaDados(), QStringLiteral("Dados do Produto"));
    grdEntrada = ui::dataGrid(this, QStringLiteral("grdEntrada"), &qryEntrada,
                              {{QStringLiteral("notafiscal"), QStringLiteral("Nº Nota"), {}, 90},
                               {QStringLiteral("Data"), QStringLiteral("Data"), QStringLiteral("dd/mm/yyyy"), 85},
                               {QStringLiteral("CodigoFornecedor"), QStringLiteral("Código"), QStringLiteral("0"), 60},
                               {QStringLiteral("NomeDoFornecedor"), QStringLiteral("Nome do Fornecedor"), {}, 280},
                               {QStringLiteral("Qt"), QStringLiteral("Quantidade"), Centavos::mascara(), 85},
                               {QStringLiteral("usuario"), QStringLiteral("Usuário Lançamento"), {}, 130}});
    grdSaida = ui::dataGrid(this, QStringLiteral("grdSaida"), &qrySaida,
                            {{QStringLiteral("Codigonota"), QStringLiteral("Nº Nota"), QStringLiteral("0"), 80},
                             {QStringLiteral("Data"), QStringLiteral("Data"), QStringLiteral("dd/mm/yyyy"), 85},
                             {QStringLiteral("Codigocliente"), QStringLiteral("Código"), QStringLiteral("0"), 60},
                             {QStringLiteral("NomeDoCliente"), QStringLiteral("Nome do Cliente"), {}, 280},
                             {QStringLiteral("Qt"), QStringLiteral("Quantidade"), Centavos::mascara(), 85},
                             {QStringLiteral("Preco"), QStringLiteral("Preço"), Centavos::mascara(), 85},
                             {QStringLiteral("Total"), QStringLiteral("Total R$"), Centavos::mascara(), 90}});
    grdFornecedor = ui::dataGrid(this, QStringLiteral("grdFornecedor"), &qryProdutoFornecedor,
                                 {{QStringLiteral("data"), QStringLiteral("Data"), QStringLiteral("dd/mm/yyyy"), 85},
                                  {QStringLiteral("CodigoFornecedor"), QStringLiteral("Codigo"), QStringLiteral("0"), 60},
                                  {QStringLiteral("NomeDoFornecedor"), QStringLiteral("Nome do Fornecedor"), {}, 250},
                                  {QStringLiteral("DescricaoFornecedor"), QStringLiteral("Descrição do Produto no Fornecedor"), {}, 280},
                                  {QStringLiteral("ReferenciaFornecedor"), QStringLiteral("Referencia"), {}, 120}});
    paginas->addTab(grdEntrada, QStringLiteral("Entrada de Produto"));
    paginas->addTab(grdSaida, QStringLiteral("Saida de Produto"));
    paginas->addTab(grdFornecedor, QStringLiteral("Fornecedor por Produto"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(barras);
    layout->addWidget(paginas, 1);

    teclas = new ui::KeyCommands(this);
    teclas->addDatasetKeys(&tbProduto, Qt::Key_C);
    // Ctrl+F rereads the dataset that focusedDataset returns, but only when that dataset is open.
    teclas->add(Qt::CTRL | Qt::Key_F, [this] {
        if (data::Dataset *d = teclas->focusedDataset(); d && d->isOpen())
            d->refresh();
    });

    // The lookups and histories are opened here, but tbProduto is not, so the list stays empty
    // until a search or incluir opens it.
    ui::runCommand([this] {
        tbGrupo.open();
        tbSubGrupo.open();
        ui::fillCombo(cbUnidade, tbUnidades, QStringLiteral("descricao"), QStringLiteral("UnidAbrev"));
        for (data::Dataset *h : {&qryEntrada, &qrySaida, &qryProdutoFornecedor, &qryEstoque})
            h->open();
    });
    paginas->setCurrentIndex(0);
    pesquisa->edit->setFocus();
}

QWidget *TfrmProduto::criaDados()
{
    auto *page = new QWidget(this);
    auto *binder = new ui::FieldBinder(&tbProduto, this);
    // box binds a new edit to the field, names it "edt" plus the field, makes Enter move to the
    // next field and records the edit in campos under the field name. incluir and salvar look
    // edits up there by field name.
    auto box = [this, page, binder](const char *field, const ui::EditOptions &options = {}, int width = 0) {
        QLineEdit *e = binder->addLineEdit(page, QStringLiteral("edt") + QLatin1String(field), QLatin1String(field), options);
        if (width > 0)
            e->setFixedWidth(width);
        ui::enterAsTab(this, e);
        campos.insert(QLatin1String(field), e);
        return e;
    };
    // Money fields share the Centavos mask and a width of 95; the readOnly flag is for the
    // calculated fields mcompras and PrVenda.
    auto money = [&box](const char *field, bool readOnly = false) {
        return box(field, {.displayMask = Centavos::mascara(), .readOnly = readOnly}, 95);
    };
    // Text fields are upper-cased and limited to the length given, for example 8 characters for
    // ncm.
    auto text = [&box](const char *field, int length, int width = 0) {
        return box(field, {.upperCase = true, .maxLength = length}, width);
    };
    auto labelled = [page](QGridLayout *g, int row, int column, const QString &caption, QWidget *w) {
        ui::FormGrid(page, g).put(row, column, caption, w);
    };
    // options builds a radio group where button i stands for values[i] of the field. Button ids
    // are caption indexes, so captions and values must line up one to one.
    auto options = [this, page, binder](const QString &title, const char *field, const QStringList &captions,
                                        const QVariantList &values) {
        auto *group = new QGroupBox(title, page);
        group->setObjectName(QStringLiteral("rg") + QLatin1String(field));
        auto *buttons = new QButtonGroup(group);
        auto *h = new QHBoxLayout(group);
        for (int i = 0; i < captions.size(); ++i) {
            auto *r = new QRadioButton(captions.at(i), group);
            r->setObjectName(QStringLiteral("rb") + QLatin1String(field) + QString::number(i));
            buttons->addButton(r, i);
            h->addWidget(r);
        }
        binder->bind(buttons, QLatin1String(field), values);
        return group;
    };

    // Header.
    auto *header = new QGridLayout;
    labelled(header, 0, 0, QStringLiteral("Código"), box("CodigoProduto", {.readOnly = true}, 90));
    labelled(header, 0, 2, QStringLiteral("Descrição do Produto"), text("Descricao", 100));
    labelled(header, 1, 0, QStringLiteral("Referência"), text("Referencia", 25, 160));
    cbUnidade = new QComboBox(page);
    cbUnidade->setObjectName(QStringLiteral("cbUnidade"));
    // The combo writes the unit abbreviation to UN; its items are filled later in the constructor
    // from tbUnidades.
    binder->bind(cbUnidade, QStringLiteral("UN"));
    ui::enterAsTab(this, cbUnidade);
    labelled(header, 1, 2, QStringLiteral("Unidade"), cbUnidade);

    // Group line: filled by the pickers.
    auto *grupos = new QGridLayout;
    auto *btnSubGrupo = new QPushButton(QStringLiteral("SubGrupo"), page);
    btnSubGrupo->setObjectName(QStringLiteral("btnEscolheSubGrupo"));
    auto *btnGrupo = new QPushButton(QStringLiteral("Grupo"), page);
    btnGrupo->setObjectName(QStringLiteral("btnEscolheGrupo"));
    for (QPushButton *b : {btnSubGrupo, btnGrupo})
        b->setAutoDefault(false);
    // The pickers run inside runCommand, like the other actions that reach the database.
    connect(btnSubGrupo, &QPushButton::clicked, this, [this] { ui::runCommand([this] { escolheSubGrupo(); }); });
    connect(btnGrupo, &QPushButton::clicked, this, [this] { ui::runCommand([this] { escolheGrupo(); }); });
    grupos->addWidget(btnSubGrupo, 0, 0);
    // The group and subgroup boxes are read-only; escolhe fills them from the row chosen in the
    // picker.
    grupos->addWidget(box("CodigoSubGrupo", {.readOnly = true}, 60), 0, 1);
    grupos->addWidget(box("DescricaosubGrupo", {.readOnly = true}), 0, 2);
    grupos->addWidget(btnGrupo, 0, 3);
    grupos->addWidget(box("CodigoGrupo", {.readOnly = true}, 60), 0, 4);
    grupos->addWidget(box("Descricaogrupo", {.readOnly = true}), 0, 5);

    // Quantities, costs and prices.
    auto *valores = new QGroupBox(QStringLiteral("Quantidades e Preços"), page);
    auto *v = new QGridLayout(valores);
    labelled(v, 0, 0, QStringLiteral("Quant.Fiscal"), money("Quantidade"));
    labelled(v, 0, 2, QStringLiteral("Qtd.Emb.Venda"), money("QuantEmbalagemVenda"));
    labelled(v, 0, 4, QStringLiteral("Qtd.Mínima"), money("QtMinima"));
    labelled(v, 1, 0, QStringLiteral("Pr.Compra"), money("PrecoCusto"));
    labelled(v, 1, 2, QStringLiteral("IPI %"), money("bPercIPItPrd"));
    labelled(v, 1, 4, QStringLiteral("Pr.Custo"), money("mcompras", true));
    labelled(v, 2, 0, QStringLiteral("Frete %"), money("bPercFretetPrd"));
    labelled(v, 2, 2, QStringLiteral("M.Lucro%"), money("bPercDivtPrd"));
    labelled(v, 2, 4, QStringLiteral("Icms"), money("bPercICMStPrd"));
    labelled(v, 3, 0, QStringLiteral("Reajuste"), money("bPercReajtPrd"));
    labelled(v, 3, 2, QStringLiteral("Pr.Calculado"), money("PrVenda", true));
    labelled(v, 4, 0, QStringLiteral("Pr.Vista"), money("Preco"));
    labelled(v, 4, 2, QStringLiteral("Pr.Prazo"), money("PrecoVenda"));
    auto *calculo = new QPushButton(QStringLiteral("Calculo de Preço"), valores);
    calculo->setObjectName(QStringLiteral("btnCalculoPreco"));
    calculo->setAutoDefault(false);
    connect(calculo, &QPushButton::clicked, this, [this] {
        ui::runCommand([this] {
            // Without a current product there is no code to pass, so the taxes window is not
            // opened.
            if (!tbProduto.isOpen() || tbProduto.currentRow() < 0)
                return;
            TfrmImpostosProduto janela(tbProduto.value(QStringLiteral("CodigoProduto")), this);
            ui::messages().execModal(janela);
        });
    });
    v->addWidget(calculo, 4, 4, 1, 2);

    // Fiscal codes.
    auto *fiscal = new QGroupBox(QStringLiteral("Fiscal"), page);
    auto *f = new QGridLayout(fiscal);
    labelled(f, 0, 0, QStringLiteral("Ncm"), text("ncm", 8, 90));
    labelled(f, 0, 2, QStringLiteral("Cest"), text("cest", 7, 80));
    labelled(f, 0, 4, QStringLiteral("Cfop"), text("cfop", 4, 60));
    labelled(f, 1, 0, QStringLiteral("Cst"), text("cst", 3, 60));
    labelled(f, 1, 2, QStringLiteral("Aliq.ICMS"), text("codalq", 10, 80));
    labelled(f, 1, 4, QStringLiteral("O.Mercadoria"), text("OrigemMercadoria", 1, 40));
    labelled(f, 2, 0, QStringLiteral("Csons"), text("cson", 3, 60));

    // Options, label text and barcode.
    auto *opcoes = new QVBoxLayout;
    opcoes->addWidget(options(QStringLiteral("Produto - Ativo/ Não Ativo"), "ativo", {QStringLiteral("Ativo"), QStringLiteral("Não Ativo")},
                              {QStringLiteral("S"), QStringLiteral("N")}));
    opcoes->addWidget(options(QStringLiteral("Envia Para Fiscal"), "enviafiscal", {QStringLiteral("Sim"), QStringLiteral("Não")},
                              {QStringLiteral("S"), QStringLiteral("N")}));
    opcoes->addWidget(options(QStringLiteral("Envia Balança"), "balanca", {QStringLiteral("Sim"), QStringLiteral("Não")},
                              {QStringLiteral("S"), QStringLiteral("N")}));
    opcoes->addWidget(options(QStringLiteral("Tipo Produto"), "TipoProduto",
                              {QStringLiteral("Fiscal"), QStringLiteral("Não Fiscal"), QStringLiteral("Ambos")},
                              {QStringLiteral("F"), QStringLiteral("N"), QStringLiteral("A")}));
    lblCodigoBarraGrande = new QLabel(page);
    lblCodigoBarraGrande->setObjectName(QStringLiteral("lblCodigoBarraGrande"));
    lblCodigoBarraGrande->setStyleSheet(QStringLiteral("font-size: 22pt; font-weight: bold; color: #1c3f94;"));
    // The label shows the barcode while a row is current or while a row is being edited, and is
    // blank otherwise. Each of the three signals below refreshes it.
    auto mostraCodigoBarra = [this] {
        lblCodigoBarraGrande->setText(tbProduto.isOpen() && (tbProduto.currentRow() >= 0 || tbProduto.isEditing())
                                          ? tbProduto.text(QStringLiteral("codbarra"))
                                          : QString());
    };
    connect(&tbProduto, &data::Dataset::currentRowChanged, this, mostraCodigoBarra);
    connect(&tbProduto, &data::Dataset::rowChanged, this, mostraCodigoBarra);
    connect(&tbProduto, &data::Dataset::stateChanged, this, mostraCodigoBarra);
    opcoes->addWidget(lblCodigoBarraGrande);

    auto *etiqueta = new QGroupBox(QStringLiteral("Descrição para Etiqueta de Codigo de Barrra"), page);
    auto *e = new QVBoxLayout(etiqueta);
    e->addWidget(text("descri", 30));
    e->addWidget(text("descri1", 30));
    auto *barra = new QHBoxLayout;
    barra->addWidget(new QLabel(QStringLiteral("Codigo de Barra"), page));
    // The barcode box, limited to 15 characters, is the one salvar reads through campos.
    barra->addWidget(text("codbarra", 15, 160));
    barra->addStretch();

    memAplicacao = new QPlainTextEdit(page);
    memAplicacao->setObjectName(QStringLiteral("memAplicacao"));
    memAplicacao->setMaximumHeight(70);
    binder->bind(memAplicacao, QStringLiteral("Aplicacao"));

    auto *associar = new QPushButton(QStringLiteral("Associa&r Produtos"), page);
    associar->setObjectName(QStringLiteral("btnAssociarProdutos"));
    associar->setAutoDefault(false);
    connect(associar, &QPushButton::clicked, this, [this] {
        ui::runCommand([this] {
            QVariantMap preset;
            // The product code is preset only when a row is current; otherwise the association
            // window opens with an empty preset.
            if (tbProduto.isOpen() && tbProduto.currentRow() >= 0)
                preset.insert(QStringLiteral("CodigoProduto"), tbProduto.value(QStringLiteral("CodigoProduto")));
            janelas::open(QStringLiteral("TFrmProdutoFornecedor"), preset);
        });
    });

    grdEstoque = ui::dataGrid(this, QStringLiteral("grdEstoque"), &qryEstoque,
                              {{QStringLiteral("Data"), QStringLiteral("Data"), QStringLiteral("dd/mm/yyyy"), 85},
                               {QStringLiteral("Hora"), QStringLiteral("Hora"), {}, 70},
                               {QStringLiteral("Quantidade"), QStringLiteral("Quantidade"), Centavos::mascara(), 85}});
    grdEstoque->setMaximumWidth(280);

    auto *left = new QVBoxLayout;
    left->addLayout(header);
    left->addLayout(grupos);
    left->addWidget(valores);
    left->addWidget(fiscal);
    left->addWidget(etiqueta);
    left->addLayout(barra);
    left->addWidget(new QLabel(QStringLiteral("Aplicação"), page));
    left->addWidget(memAplicacao);
    auto *right = new QVBoxLayout;
    right->addLayout(opcoes);
    right->addWidget(associar);
    right->addWidget(grdEstoque, 1);
    auto *columns = new QHBoxLayout(page);
    columns->addLayout(left, 3);
    columns->addLayout(right, 1);
    return page;
}

void TfrmProduto::pesquisaProdutos(const QString &sql, const QVariant &pattern)
{
    // Switches to the Listagem tab, then runs the search on tbProduto with the pattern bound to
    // :texto.
    paginas->setCurrentIndex(0);
    ui::runSearch(tbProduto, sql, pattern);
}

void TfrmProduto::abreHistoricos()
{
    // Opens any history that is still closed, then calls lastAfterDetailRead on each after every
    // search that reaches here; porLetra does not call this.
    for (data::Dataset *h : {&qryEntrada, &qrySaida, &qryProdutoFornecedor, &qryEstoque}) {
        if (!h->isOpen())
            h->open();
        h->lastAfterDetailRead();
    }
}

void TfrmProduto::porCodigo()
{
    const QString texto = pesquisa->typed(QStringLiteral("Codigo do Produto em Branco !!!"));
    // Only the "texto" parameter of the code search reaches the query, since pesquisaProdutos
    // takes a single pattern.
    const data::CodeSearch codigo = data::codeSearch(QStringLiteral("CODIGOPRODUTO"), texto);
    pesquisaProdutos(QStringLiteral("SELECT * FROM PRODUTO WHERE %1 and %2 ORDER BY CODIGOPRODUTO").arg(m_filtroTipo, codigo.condition),
                     codigo.params.value(QStringLiteral("texto")));
    abreHistoricos();
}

void TfrmProduto::porDescricao()
{
    const QString texto = pesquisa->typed(QStringLiteral("Descrição do Produto em Branco !!!"));
    // containsSearch supplies the description condition, and, as with the code search, only its
    // "texto" parameter is passed on.
    const data::CodeSearch descricao = data::containsSearch(QStringLiteral("DESCRICAO"), texto);
    pesquisaProdutos(QStringLiteral("SELECT * FROM PRODUTO WHERE %1 and %2 ORDER BY DESCRICAO").arg(m_filtroTipo, descricao.condition),
                     descricao.params.value(QStringLiteral("texto")));
    abreHistoricos();
}

void TfrmProduto::porCodigoBarra()
{
    const QString texto = pesquisa->typed(QStringLiteral("Codigo de Barra do Produto em Branco !!!"));
    // No '%' is appended here, so the pattern is only what likeText makes of the typed barcode,
    // unlike the description and letter searches.
    pesquisaProdutos(QStringLiteral("SELECT * FROM PRODUTO WHERE %1 and codbarra LIKE(:texto) ORDER BY Codbarra").arg(m_filtroTipo),
                     data::likeText(texto));
    abreHistoricos();
}

void TfrmProduto::porLetra(QChar letra)
{
    const QString texto = pesquisa->typed(QStringLiteral("Descrição do Produto em Branco !!!"));
    Q_UNUSED(letra);
    // The appended '%' makes this a prefix match on the typed text, and the type filter still
    // applies.
    pesquisaProdutos(QStringLiteral("SELECT * FROM Produto WHERE %1 and Descricao LIKE(:texto) ORDER BY Descricao").arg(m_filtroTipo),
                     data::likeText(texto) + QLatin1Char('%'));
}

void TfrmProduto::incluir()
{
    // The data tab is shown first so the Descricao edit can take focus. The table is opened here
    // if no search has opened it yet, so append runs on an open dataset.
    paginas->setCurrentIndex(1);
    if (!tbProduto.isOpen())
        tbProduto.open();
    tbProduto.append();
    campos.value(QStringLiteral("Descricao"))->setFocus();
}

void TfrmProduto::excluir()
{
    // Nothing is removed when the table is closed, or when it is empty and no new row is being
    // edited; otherwise the user must confirm first.
    if (!tbProduto.isOpen() || (tbProduto.isEmpty() && !tbProduto.isEditing()))
        return;
    if (ui::messages().confirm(QStringLiteral("Exclusão"), QStringLiteral("Deseja excluir o Registro do Produto?")))
        tbProduto.remove();
}

void TfrmProduto::atualizar()
{
    if (tbProduto.isOpen())
        tbProduto.refresh();
}

void TfrmProduto::salvar()
{
    QLineEdit *codigoBarra = campos.value(QStringLiteral("codbarra"));
    // The check reads the edit's text rather than the dataset field, so the value currently in the
    // box is what gets validated.
    if (!docs::isValidGtin(codigoBarra->text())) {
        ui::showMessage(QStringLiteral("Codigo de Barras Invalido !!!"));
        paginas->setCurrentIndex(1);
        codigoBarra->setFocus();
        // Throwing SilentAbort ends salvar before post, so the row stays in edit on the data tab
        // with the cursor in the barcode box.
        throw SilentAbort();
    }
    // When no row is in edit there is nothing to post, but the toolbars still leave edit mode and
    // the list is shown.
    if (tbProduto.isEditing())
        tbProduto.post();
    barras->showEditing(false);
    paginas->setCurrentIndex(0);
}

void TfrmProduto::cancelar()
{
    if (tbProduto.isEditing())
        tbProduto.cancel();
    barras->showEditing(false);
    paginas->setCurrentIndex(0);
}

template <class Picker>
void TfrmProduto::escolhe(data::Dataset &lista, const QString &chave, const QList<QPair<QString, QString>> &copias)
{
    // This is captured before the picker exists, because the picker searches lista itself and
    // replaces its query and current row.
    const ListaAnterior antes(lista, chave);
    Picker picker(lista, this);
    // Cancelling puts back the previous query and row. Accepting keeps the narrowed list, with the
    // chosen row current.
    if (ui::messages().execModal(picker) != QDialog::Accepted) {
        antes.restaura();
        return;
    }
    // With the product table closed there is no row to copy into, and the chosen row simply stays
    // current in lista.
    if (!tbProduto.isOpen())
        return;
    if (!tbProduto.isEditing())
        tbProduto.edit();
    // Each pair copies a field of the chosen row (de) into a product field (para); for subgroups,
    // DescricaoSubGrupo goes into DescricaosubGrupo, the field that the read-only box shows.
    for (const auto &[de, para] : copias)
        tbProduto.setValue(para, lista.value(de));
}

void TfrmProduto::escolheSubGrupo()
{
    escolhe<TFrmL_ProdutoSubGrupo>(tbSubGrupo, QStringLiteral("Controle"),
                                   {{QStringLiteral("CodigoSubGrupo"), QStringLiteral("CodigoSubGrupo")},
                                    {QStringLiteral("DescricaoSubGrupo"), QStringLiteral("DescricaosubGrupo")}});
}

void TfrmProduto::escolheGrupo()
{
    escolhe<TFrmL_ProdutoGrupo>(tbGrupo, QStringLiteral("CodigoGrupo"),
                                {{QStringLiteral("CodigoGrupo"), QStringLiteral("CodigoGrupo")},
                                 {QStringLiteral("Descricao"), QStringLiteral("Descricaogrupo")}});
}

void TfrmProduto::done(int result)
{
    // done runs for accept and reject alike, so every dataset is closed however the dialog ends;
    // the histories close before tbProduto, their master.
    for (data::Dataset *d : {&qryEntrada, &qrySaida, &qryProdutoFornecedor, &qryEstoque, &tbProduto, &tbGrupo, &tbSubGrupo, &tbUnidades})
        d->close();
    QDialog::done(result);
}
