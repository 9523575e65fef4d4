/*
 * Builds a product dialog where a search box fills a paged product list and a grid of boxes below
 * edits the current row's tax codes. Coded fields have a button that opens a modal look-up over
 * one of the `tabelas` datasets, and that look-up works on `qryProduto` itself. The navigation,
 * save and cancel buttons act on `qryProduto`. After every scroll, a label shows the IBPT
 * approximate rates for the row's NCM and origin in the configured state, which is read once when
 * the dialog is built.
 */
#include "registers/uDadosFiscais.h"
#include "app/uDM.h"
#include "platform/ui/FormGrid.h"
#include "platform/ui/Command.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/SearchBox.h"
#include "platform/ui/Widgets.h"
#include "registers/Ibpt.h"
#include "registers/LookupsFiscais.h"
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

// The product query and the code tables share DM's connection, so both run on `MyConnection1`.
TFrmDadosFiscais::TFrmDadosFiscais(QWidget *parent)
    : QDialog(parent), qryProduto(&DM->MyConnection1, QStringLiteral("qryProduto")), tabelas(&DM->MyConnection1)
{
    setObjectName(QStringLiteral("TFrmDadosFiscais"));
    setWindowTitle(QStringLiteral("Dados Fiscais Produtos"));
    resize(1100, 700);
    // Posted edits go to the produto table, with each row found by controle.
    qryProduto.setUpdateTable(QStringLiteral("produto"));
    qryProduto.setKeyFields({QStringLiteral("controle")});
    qryProduto.setPageSize(200);

    pesquisa = new ui::SearchBox(QStringLiteral("Digite os Dados para a Consulta"), this);
    // One search button. `caption` carries the `&` accelerator. `column` is written into both the
    // WHERE and the ORDER BY. `prefix` adds a trailing `%` so the typed text only has to match the
    // start. `message` is given to the search box for an empty entry.
    struct Busca
    {
        const char *caption;
        const char *column;
        bool prefix;
        const char *message;
    };
    // Codigo and Referencia search without the added `%`, so the LIKE gets no wildcard from here.
    // All the others match by prefix.
    static const Busca buscas[] = {
        {"Por &Codigo", "CODIGOPRODUTO", false, "Codigo do Produto em Branco !!!"},
        {"Por &Referencia", "Referencia", false, "Referencia do Produto em Branco !!!"},
        {"Por &Descrição", "Descricao", true, "Descrição do Produto em Branco !!!"},
        {"Por &Aliquota", "Codalq", true, "Codigo da Aliquota do Produto em Branco !!!"},
        {"Por &Ncm", "Ncm", true, "Ncm do Produto em Branco !!!"},
        {"Por Ce&st", "Cest", true, "Cest do Produto em Branco !!!"},
        {"Por C&fop", "Cfop", true, "Cfop do Produto em Branco !!!"},
        {"Por Csos&n", "Cson", true, "Cson do Produto em Branco !!!"},
        {"Por Cs&t", "Cst", true, "Cst do Produto em Branco !!!"},
        {"Por &Pis", "Pis", true, "Pis do Produto em Branco !!!"}};
    // Each lambda captures its `Busca` by value. The strings it points to are static literals, so
    // they outlive the dialog.
    for (const Busca &b : buscas)
        pesquisa->addButton(QString::fromUtf8(b.caption), [this, b] {
            pesquisaPor(QLatin1String(b.column), b.prefix, QString::fromUtf8(b.message));
        });

    // Each grid column is given as field, caption, display format and pixel width. Only
    // CodigoProduto gets a format ("0").
    grdProduto = ui::dataGrid(this, QStringLiteral("grdProduto"), &qryProduto,
                              {{QStringLiteral("CodigoProduto"), QStringLiteral("Codigo"), QStringLiteral("0"), 60},
                               {QStringLiteral("Referencia"), QStringLiteral("Referencia"), {}, 90},
                               {QStringLiteral("Descricao"), QStringLiteral("Descrição do Produto"), {}, 300},
                               {QStringLiteral("codalq"), QStringLiteral("Aliquota"), {}, 60},
                               {QStringLiteral("ncm"), QStringLiteral("Ncm"), {}, 80},
                               {QStringLiteral("cest"), QStringLiteral("Cest"), {}, 70},
                               {QStringLiteral("cfop"), QStringLiteral("Cfop"), {}, 50},
                               {QStringLiteral("cson"), QStringLiteral("Csosn"), {}, 50},
                               {QStringLiteral("cst"), QStringLiteral("Cst"), {}, 50},
                               {QStringLiteral("cofins"), QStringLiteral("Cofins"), {}, 50},
                               {QStringLiteral("pis"), QStringLiteral("Pis"), {}, 50},
                               {QStringLiteral("IPI"), QStringLiteral("Ipi"), {}, 50}});

    // The product's codes: the look-up buttons beside their boxes.
    auto *binder = new ui::FieldBinder(&qryProduto, this);
    auto *codigos = new QGroupBox(QStringLiteral("Dados Fiscais"), this);
    auto *g = new QGridLayout(codigos);
    int row = 0;
    int column = 0;
    // Makes a box bound to the column and named "edt" plus the field. Enter moves on like Tab. The
    // box is also recorded in `campos` under the field name.
    auto box = [this, codigos, binder](const char *field, const ui::EditOptions &options) {
        QLineEdit *e = binder->addLineEdit(codigos, QStringLiteral("edt") + QLatin1String(field), QLatin1String(field), options);
        ui::enterAsTab(this, e);
        campos.insert(QLatin1String(field), e);
        return e;
    };
    // Each field takes three grid columns: caption and box through `FormGrid`, then its optional
    // button at `column + 2`. After three fields the row wraps. Trace: the fields land at columns
    // 0, 3 and 6; then `column` reaches 9, resets to 0, and `row` goes from 0 to 1.
    auto place = [&](const QString &caption, QWidget *w, QPushButton *button = nullptr) {
        ui::FormGrid(codigos, g).put(row, column, caption, w);
        if (button)
            g->addWidget(button, row, column + 2);
        column += 3;
        if (column >= 9) {
            column = 0;
            ++row;
        }
    };
    // Buttons never become auto-default, so Enter in a box moves focus instead of pressing a
    // button. Their actions run through `ui::runCommand`.
    auto button = [this, codigos](const QString &caption, std::function<void()> action) {
        auto *b = new QPushButton(caption, codigos);
        b->setObjectName(ui::objectNameFor(QStringLiteral("btn"), caption));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [action = std::move(action)] { ui::runCommand(action); });
        return b;
    };
    // Read-only boxes change only through their look-ups. The Mva and percentage boxes stay
    // editable and show two decimals.
    const ui::EditOptions readOnly{.readOnly = true};
    const ui::EditOptions percent{.displayMask = QStringLiteral("#,##0.00")};
    place(QStringLiteral("Aliquota"), box("codalq", readOnly),
          button(QStringLiteral("Tabela &Aliquota"), [this] { abreLookup(QStringLiteral("TFrmL_Tabela02"), tabelas.tbTabela); }));
    place(QStringLiteral("Ncm"), box("ncm", {.upperCase = true, .maxLength = 8}),
          button(QStringLiteral("Tabela de &Ncm"), [this] { abreLookup(QStringLiteral("TfrmL_TabelaNcm01"), tabelas.tbTabelaNcm); }));
    place(QStringLiteral("Cfop"), box("cfop", readOnly),
          button(QStringLiteral("Tabela &Cfop"), [this] { abreLookup(QStringLiteral("TfrmL_TabelaCfop01"), tabelas.tbCfop); }));
    place(QStringLiteral("Csosn"), box("cson", readOnly),
          button(QStringLiteral("Tabela C&sosn"), [this] { abreLookup(QStringLiteral("TfrmL_TabelaCson01"), tabelas.tbCson); }));
    place(QStringLiteral("Cest"), box("cest", readOnly),
          button(QStringLiteral("Tabela C&est"), [this] { abreLookup(QStringLiteral("TfrmL_TabelaCest01"), tabelas.tbCest); }));
    // The CST look-up first writes the current product and re-reads the list through
    // `gravaProdutoAtual`. The other look-ups open straight away.
    place(QStringLiteral("Cst/Icms"), box("csticms", readOnly),
          button(QStringLiteral("Tabela Cs&t"), [this] {
              gravaProdutoAtual();
              abreLookup(QStringLiteral("TfrmL_TabelaCst01"), tabelas.tbCst);
          }));
    place(QStringLiteral("Cst Completa"), box("cst", readOnly));
    place(QStringLiteral("Origem da Mercadoria"), box("origemmercadoria", readOnly),
          button(QStringLiteral("Orig.&Mercadoria"), [this] { abreLookup(QStringLiteral("TfrmL_TabelaOrigemMercadoria"), tabelas.tbOrigemMercadoria); }));
    place(QStringLiteral("M&va"), box("Mva", percent));
    place(QStringLiteral("Cst Pis"), box("pis", readOnly),
          button(QStringLiteral("Tabela &Pis"), [this] { abreLookup(QStringLiteral("TfrmL_TabelaPis01"), tabelas.tbPis); }));
    place(QStringLiteral("Percentual Pis"), box("percentualpis", percent));
    place(QStringLiteral("Cofins"), box("cofins", readOnly),
          button(QStringLiteral("Tabela C&ofins"), [this] { abreLookup(QStringLiteral("TfrmL_TabelaCofins01"), tabelas.tbCofins); }));
    place(QStringLiteral("Percentual Cofins"), box("percentualCofins", percent));
    place(QStringLiteral("Cst Ipi"), box("ipi", readOnly),
          button(QStringLiteral("Tabela Ipi"), [this] { abreLookup(QStringLiteral("TfrmL_TabelaIpi"), tabelas.tbIpi); }));
    place(QStringLiteral("Percentual Ipi"), box("percentualipi", percent));

    // The Sim button is added to the group before the Não button, in the same order as "S" and "N"
    // in the `bind` call below.
    auto *icmsPago = new QGroupBox(QStringLiteral("ICMS Pago Anteriormente"), codigos);
    icmsPago->setObjectName(QStringLiteral("rgIcmspago"));
    auto *sim = new QRadioButton(QStringLiteral("Sim"), icmsPago);
    sim->setObjectName(QStringLiteral("rbIcmspagoSim"));
    auto *nao = new QRadioButton(QStringLiteral("Não"), icmsPago);
    nao->setObjectName(QStringLiteral("rbIcmspagoNao"));
    auto *icmsButtons = new QButtonGroup(icmsPago);
    icmsButtons->addButton(sim);
    icmsButtons->addButton(nao);
    auto *ip = new QHBoxLayout(icmsPago);
    ip->addWidget(sim);
    ip->addWidget(nao);
    binder->bind(icmsButtons, QStringLiteral("Icmspago"), {QStringLiteral("S"), QStringLiteral("N")});
    // Placed below the last row of codes, spanning the first three grid columns.
    g->addWidget(icmsPago, row + 1, 0, 1, 3);

    // The navigation buttons do nothing while the query is closed, for example before any search.
    auto *acoes = new QHBoxLayout;
    const QList<QPair<QString, std::function<void()>>> botoes = {
        {QStringLiteral("Primeiro"), [this] { if (qryProduto.isOpen()) qryProduto.first(); }},
        {QStringLiteral("Anterior"), [this] { if (qryProduto.isOpen()) qryProduto.prior(); }},
        {QStringLiteral("Próximo"), [this] { if (qryProduto.isOpen()) qryProduto.next(); }},
        {QStringLiteral("Último"), [this] { if (qryProduto.isOpen()) qryProduto.last(); }},
        {QStringLiteral("&Salvar Dados"), [this] { salvarDados(); }},
        {QStringLiteral("&Cancelar"), [this] { cancelar(); }},
        {QStringLiteral("&Fechar"), [this] { close(); }}};
    for (const auto &[caption, action] : botoes)
        acoes->addWidget(button(caption, action));
    // The stretch goes after the four navigation buttons, which pushes save, cancel and close to
    // the right.
    acoes->insertStretch(4);

    // The approximate taxes of the product's NCM (the IBPT table), read-only.
    auto *lblIbpt = new QLabel(this);
    lblIbpt->setObjectName(QStringLiteral("lblIbpt"));
    lblIbpt->setStyleSheet(QStringLiteral("font-weight: bold; padding: 2px;"));
    // The state comes from the first configuracao row by Controle. It is captured once, so a
    // change to it shows only in a newly opened dialog.
    const QString uf = DM->MyConnection1.scalar(QStringLiteral("SELECT Estado FROM configuracao ORDER BY Controle LIMIT 1")).toString();
    // Runs after every move of the current row. An empty result clears the label instead of
    // keeping the last product's rates.
    qryProduto.afterScroll = [lblIbpt, uf](data::Dataset &d) {
        if (d.isEmpty()) {
            lblIbpt->clear();
            return;
        }
        // The origin of the goods names national or imported; without it, the CST's first digit.
        const QString origem = d.value(QStringLiteral("origemmercadoria")).toString().trimmed();
        // When `origemmercadoria` is blank, the CST value goes in its place for the look-up of
        // rates by NCM and exipi.
        const std::optional<AliquotasIbpt> a =
            AliquotasDoNcm(DM->MyConnection1, uf, d.value(QStringLiteral("ncm")).toString(), d.value(QStringLiteral("exipi")).toString(),
                           origem.isEmpty() ? d.value(QStringLiteral("cst")).toString() : origem);
        // The rates use the Brazilian locale with two decimals, so 13.45 shows as "13,45". With no
        // match, the label says the NCM has no rate in the table.
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        lblIbpt->setText(a ? QStringLiteral("Impostos aproximados (IBPT %1): Federal %2 %   Estadual %3 %   Municipal %4 %")
                                 .arg(a->versao, br.toString(a->federal, 'f', 2), br.toString(a->estadual, 'f', 2), br.toString(a->municipal, 'f', 2))
                           : QStringLiteral("Impostos aproximados (IBPT): NCM sem alíquota na tabela"));
    };

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pesquisa);
    layout->addWidget(grdProduto, 1);
    layout->addWidget(codigos);
    layout->addWidget(lblIbpt);
    layout->addLayout(acoes);
    // Focus starts in the search box, ready for typing.
    pesquisa->edit->setFocus();
}

// The column goes into the SQL text while the typed text is bound as a parameter. Example: column
// "Ncm" with prefix and typed "8471" gives `WHERE Ncm LIKE(:texto) ORDER BY Ncm`, with `:texto`
// set to `likeText("8471")` followed by `%`.
void TFrmDadosFiscais::pesquisaPor(const QString &column, bool prefix, const QString &emptyMessage)
{
    const QString texto = pesquisa->typed(emptyMessage);
    ui::runSearch(qryProduto, QStringLiteral("SELECT * FROM PRODUTO WHERE %1 LIKE(:texto) ORDER BY %1").arg(column),
                  data::likeText(texto) + (prefix ? QStringLiteral("%") : QString()));
    // The look-ups of these tables start on an open list.
    for (data::Dataset *t : {&tabelas.tbTabela, &tabelas.tbPis, &tabelas.tbCofins, &tabelas.tbCest, &tabelas.tbCfop,
                             &tabelas.tbCst, &tabelas.tbCson})
        if (!t->isOpen())
            t->open();
}

// Posting first and then refreshing makes the grid show what was saved. With the query closed it
// does nothing.
void TFrmDadosFiscais::salvarDados()
{
    if (qryProduto.isEditing())
        qryProduto.post();
    if (qryProduto.isOpen())
        qryProduto.refresh();
}

// Only drops the pending edit. The list is not re-read.
void TFrmDadosFiscais::cancelar()
{
    if (qryProduto.isEditing())
        qryProduto.cancel();
}

// Without an open query or a current row it returns at once. Otherwise `edit` followed by `post`
// writes the row even when nothing changed, and `refresh` reloads the list.
void TFrmDadosFiscais::gravaProdutoAtual()
{
    if (!qryProduto.isOpen() || qryProduto.currentRow() < 0)
        return;
    qryProduto.edit();
    qryProduto.post();
    qryProduto.refresh();
}

// The look-up window lives on the stack for the length of the modal call. It gets both the code
// table and the product dataset it writes into.
void TFrmDadosFiscais::abreLookup(const QString &className, data::Dataset &tabela)
{
    LookupFiscal janela(className, &tabela, &qryProduto, this);
    ui::messages().execModal(janela);
}
