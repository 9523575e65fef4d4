/*
 * A read-only dialog for looking up sales that carry an electronic invoice of one model, with two
 * linked grids: sales (qrySaida) above and their items (qryItens) below. Both queries start on SQL
 * that returns no rows and open when the dialog is shown. After that, a period filter, a product
 * search or a click reloads one grid from the other. Filtering a period also refills the shared
 * scratch list and stores its dates, and printing refills that list again under a lock for those
 * same dates.
 */
#include "fiscal/uNfce.h"
#include "app/uDM.h"
#include "common/FaixaTitulo.h"
#include "common/Funcoes.h"
#include "platform/core/Errors.h"
#include "platform/data/ScratchLock.h"
#include "platform/report/Preview.h"
#include "platform/system/Clock.h"
#include "platform/ui/Command.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/NavigatorBar.h"
#include "platform/ui/SearchBox.h"
#include "platform/ui/Widgets.h"
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kTelefoneSuporte = QStringLiteral("(11) 3333-4000");
// %1 takes the WHERE condition each search chooses, and every caller binds :modelo, which keeps
// one model's invoices apart from the other's.
const QString kVendasComNota = QStringLiteral(
    "SELECT Codigonota, nfce, NFCancelada, Data, hora, Codigocliente, Cliente, usuario, Total FROM saida WHERE Nfce IS NOT NULL AND "
    "tiponotaFiscal = :modelo AND %1");
// The item Total is worked out in SQL as quantity times price minus discount, with a missing
// discount counted as zero: 2 × 10.00 with no discount gives 20.00.
const QString kItensComNota = QStringLiteral(
    "SELECT Contador, Codigonota, nfce, Data, Codigoproduto, Produto, Grupo, Qt, Preco, Desconto, Qt * Preco - COALESCE(Desconto, 0) AS Total "
    "FROM itenssaida WHERE Nfce IS NOT NULL AND tiponotaFiscal = :modelo AND %1");

void aviso(const QString &texto)
{
    ui::showWarning(QStringLiteral("Atenção"), texto);
}

} // namespace

// m_modelo pairs the number with the name used in report titles: 55 gives Nf-e and any other value
// gives Nfc-e.
TFrmNfce::TFrmNfce(int modelo, QWidget *parent)
    : QDialog(parent),
      qrySaida(&DM->MyConnection1, QStringLiteral("qrySaida")),
      qryItens(&DM->MyConnection1, QStringLiteral("qryItens")),
      m_modelo{modelo, modelo == 55 ? QStringLiteral("Nf-e") : QStringLiteral("Nfc-e")}
{
    const bool nfe = modelo == 55;
    setObjectName(nfe ? QStringLiteral("TFrmNfe") : QStringLiteral("TFrmNfce"));
    resize(1100, 640);
    for (data::Dataset *d : {&qrySaida, &qryItens})
        d->setReadOnly(true);
    qrySaida.setPageSize(200);
    qryItens.setPageSize(200);

    auto *digite = new QGroupBox(QStringLiteral("Digite os Dados"), this);
    edtPesquisa = new QLineEdit(digite);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    // Each button runs its action through ui::runCommand. autoDefault is off, so pressing Enter in
    // the search field does not trigger whichever button last had focus.
    auto botao = [this, digite](const QString &caption, const char *nome, const QString &dica, std::function<void()> acao) {
        auto *b = new QPushButton(caption, digite);
        b->setObjectName(QLatin1String(nome));
        b->setToolTip(dica);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [acao = std::move(acao)] { ui::runCommand(acao); });
        return b;
    };
    QPushButton *codigo = botao(QStringLiteral("&Cod.Produto"), "btnCodProduto", QStringLiteral("Localizar os Produtos Pelo Codigo"),
                                [this] { porCodigo(); });
    QPushButton *descricao = botao(QStringLiteral("Por &Descrição "), "btnPorDescricao", QStringLiteral("Localizar os Produtos Pela Descrição"),
                                   [this] { porDescricao(); });
    QPushButton *grupo = botao(QStringLiteral("Por Gr&upo"), "btnPorGrupo", QStringLiteral("Localizar os Produtos Pelo Grupo"), [this] { porGrupo(); });
    const QDate hoje = sys::today();
    // The default period runs from the first of the current month to today; on the 15th, for
    // example, it covers the 1st to the 15th.
    dtpDataInicial = new QDateEdit(QDate(hoje.year(), hoje.month(), 1), digite);
    dtpDataInicial->setObjectName(QStringLiteral("dtpDataInicial"));
    dtpDataFinal = new QDateEdit(hoje, digite);
    dtpDataFinal->setObjectName(QStringLiteral("dtpDataFinal"));
    for (QDateEdit *d : {dtpDataInicial, dtpDataFinal}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    QPushButton *filtrar = botao(QStringLiteral("Fitrar o Periodo"), "btnFiltrar", {}, [this] { filtraPeriodo(); });
    btnImprimir = botao(nfe ? QStringLiteral("&Imprimir ") : QStringLiteral("&Imprmir"), "btnImprimir", {}, [this] { imprime(); });
    // The button stays hidden until a filter finds sales, because printing uses the dates that
    // filtraPeriodo stores.
    btnImprimir->hide();
    auto *g = new QGridLayout(digite);
    g->addWidget(edtPesquisa, 0, 0, 1, 3);
    g->addWidget(codigo, 0, 3);
    g->addWidget(descricao, 0, 4);
    g->addWidget(grupo, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("Data Inicial"), digite), 1, 0);
    g->addWidget(dtpDataInicial, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Data Final"), digite), 1, 2);
    g->addWidget(dtpDataFinal, 1, 3);
    g->addWidget(filtrar, 1, 4);
    g->addWidget(btnImprimir, 1, 5);
    g->addWidget(new ui::NavigatorBar(&qrySaida, digite, true), 1, 6);

    const QString moeda = QStringLiteral("#,#0.00");
    // The 1 = 0 condition gives each query valid SQL that returns no rows, so opening them when
    // the dialog is shown fetches nothing until a search runs.
    qrySaida.setSql(kVendasComNota.arg(QStringLiteral("1 = 0")));
    qryItens.setSql(kItensComNota.arg(QStringLiteral("1 = 0")));
    grdSaida = ui::dataGrid(this, QStringLiteral("grdSaida"), &qrySaida,
                            {{QStringLiteral("nfce"), QStringLiteral("nfce"), QStringLiteral("0"), 70},
                             {QStringLiteral("NFCancelada"), QStringLiteral("Cancelada"), {}, 70},
                             {QStringLiteral("Data"), QStringLiteral("Data"), QStringLiteral("dd/mm/yyyy"), 85},
                             {QStringLiteral("hora"), QStringLiteral("hora"), {}, 70},
                             {QStringLiteral("Codigocliente"), QStringLiteral("Codigocliente"), QStringLiteral("0"), 80},
                             {QStringLiteral("Cliente"), QStringLiteral("Cliente"), {}, 300},
                             {QStringLiteral("usuario"), QStringLiteral("usuario"), {}, 120},
                             {QStringLiteral("Total"), QStringLiteral("Total"), moeda, 90}});
    grdItens = ui::dataGrid(this, QStringLiteral("grdItens"), &qryItens,
                            {{QStringLiteral("nfce"), QStringLiteral("nfce"), QStringLiteral("0"), 70},
                             {QStringLiteral("Data"), QStringLiteral("Data"), QStringLiteral("dd/mm/yyyy"), 85},
                             {QStringLiteral("Codigoproduto"), QStringLiteral("Codigoproduto"), QStringLiteral("0"), 90},
                             {QStringLiteral("Produto"), QStringLiteral("Produto"), {}, 300},
                             {QStringLiteral("Grupo"), QStringLiteral("Grupo"), {}, 120},
                             {QStringLiteral("Qt"), QStringLiteral("Qt"), moeda, 60},
                             {QStringLiteral("Preco"), QStringLiteral("Preco"), moeda, 80},
                             {QStringLiteral("Desconto"), QStringLiteral("Desconto"), moeda, 80},
                             {QStringLiteral("Total"), QStringLiteral("Total"), moeda, 90}});
    // Clicking a sale lists that sale's items.
    connect(grdSaida, &QTableView::clicked, this, [this] { ui::runCommand([this] { itensDaVenda(); }); });
    // Moving in the sales list (navigator, keys) shows the sale's items.
    connect(&qrySaida, &data::Dataset::currentRowChanged, this, [this] {
        // m_vendaDoItem is set while vendaDoItem reloads the sales. That keeps the row change
        // caused by the reload from replacing the item list just searched. Row changes are also
        // ignored while the dialog is hidden or has no current row.
        if (!m_vendaDoItem && isVisible() && qrySaida.currentRow() >= 0)
            ui::runCommand([this] { itensDaVenda(); });
    });
    // Clicking an item narrows the sales grid to the single sale that item belongs to.
    connect(grdItens, &QTableView::clicked, this, [this] { ui::runCommand([this] { vendaDoItem(); }); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FaixaComFechar(this, nfe ? QStringLiteral("Modulo de NF-e") : QStringLiteral("Modulo de NFC-e")));
    layout->addWidget(digite);
    layout->addWidget(grdSaida, 1);
    layout->addWidget(grdItens, 1);
}

TFrmNfce::~TFrmNfce() = default;

void TFrmNfce::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const Configuracao &c = DM->config();
    // The title joins the support contact constant with the configured server and database names,
    // so the connection in use can be seen.
    setWindowTitle(QStringLiteral(" Qox Sistemas ") + kTelefoneSuporte + QStringLiteral(" - ") + c.local.servidor + QStringLiteral(" - ")
                   + c.local.banco);
    // Opening waits until the dialog is first shown; with the 1 = 0 SQL, both grids start empty.
    ui::runCommand([this] {
        qrySaida.open();
        qryItens.open();
    });
}

QString TFrmNfce::textoDigitado(const QString &emBranco) const
{
    // The blank check runs on the untrimmed text, while the value returned is trimmed: "  abc " is
    // searched as "abc".
    if (edtPesquisa->text().isEmpty()) {
        edtPesquisa->setFocus();
        throw RuleError(emBranco);
    }
    return edtPesquisa->text().trimmed();
}

void TFrmNfce::buscaItens(const QString &condicao, const QVariantMap &params, const QString &ordem, const QString &naoEncontrado)
{
    // Every search adds :modelo here, so callers pass only their own parameters; the ORDER BY is
    // appended after the condition.
    QVariantMap p = params;
    p.insert(QStringLiteral("modelo"), m_modelo.modelo);
    ui::runSearch(qryItens, kItensComNota.arg(condicao) + QStringLiteral(" ORDER BY ") + ordem, p);
    if (qryItens.isEmpty()) {
        edtPesquisa->setFocus();
        aviso(naoEncontrado);
    }
}

void TFrmNfce::porCodigo()
{
    const QString texto = textoDigitado(QStringLiteral("Codigo do Produto em Branco !!!"));
    const QString naoEncontrado = QStringLiteral("Codigo do Produto não Encontrado!!!");
    // For NF-e the code goes to LIKE as typed, so % and _ act as wildcards and no digit check is
    // made. For NFC-e it must be a whole number and is compared exactly.
    if (m_modelo.modelo == 55) {
        buscaItens(QStringLiteral("Codigoproduto LIKE :texto"), {{QStringLiteral("texto"), texto}}, QStringLiteral("Codigoproduto, Contador"),
                   naoEncontrado);
        return;
    }
    // A code is a whole number; anything else finds nothing, without asking the database.
    static const QRegularExpression inteiro(QStringLiteral("^\\d{1,15}$"));
    // Up to 15 digits always fits in a long long, so toLongLong below cannot overflow; "12a" or
    // "-5" is refused here.
    if (!inteiro.match(texto).hasMatch()) {
        edtPesquisa->setFocus();
        aviso(naoEncontrado);
        return;
    }
    buscaItens(QStringLiteral("Codigoproduto = :Mcodproduto"), {{QStringLiteral("Mcodproduto"), texto.toLongLong()}},
               QStringLiteral("Codigoproduto, Contador"), naoEncontrado);
}

void TFrmNfce::porDescricao()
{
    const QString texto = textoDigitado(QStringLiteral("Descrição do Produto em Branco !!!"));
    // The text is passed as typed, so a partial description needs the user's own wildcard: ARROZ%
    // finds products whose names start with ARROZ.
    buscaItens(QStringLiteral("Produto LIKE :texto"), {{QStringLiteral("texto"), texto}}, QStringLiteral("Produto, Contador"),
               QStringLiteral("Descrição do Produto não Encontrado!!!"));
}

void TFrmNfce::porGrupo()
{
    // Works like the description search, but matches against the item's Grupo column.
    const QString texto = textoDigitado(QStringLiteral("Dewscrição do Grupo do Produto em Branco !!!"));
    buscaItens(QStringLiteral("Grupo LIKE :texto"), {{QStringLiteral("texto"), texto}}, QStringLiteral("Grupo, Contador"),
               QStringLiteral("Grupo do Produto não Encontrado!!!"));
}

void TFrmNfce::itensDaVenda()
{
    // Does nothing when the sales query is closed or has no current row.
    if (!qrySaida.isOpen() || qrySaida.currentRow() < 0)
        return;
    ui::runSearch(qryItens, kItensComNota.arg(QStringLiteral("Codigonota = :nota")) + QStringLiteral(" ORDER BY Contador"),
                  QVariantMap{{QStringLiteral("modelo"), m_modelo.modelo}, {QStringLiteral("nota"), qrySaida.value(QStringLiteral("Codigonota"))}});
    if (qryItens.isEmpty())
        aviso(QStringLiteral("Codigo do Produto não Encontrado!!!"));
}

void TFrmNfce::vendaDoItem()
{
    if (!qryItens.isOpen() || qryItens.currentRow() < 0)
        return;
    // Fim's destructor clears the flag whenever the method exits, even when runSearch throws, so
    // row changes in the sales list are never left ignored.
    m_vendaDoItem = true;
    struct Fim
    {
        bool &flag;
        ~Fim() { flag = false; }
    } fim{m_vendaDoItem};
    // The sales grid now shows only the item's sale, which may not match the dates shown in the
    // period boxes.
    ui::runSearch(qrySaida, kVendasComNota.arg(QStringLiteral("Codigonota = :nota")),
                  QVariantMap{{QStringLiteral("modelo"), m_modelo.modelo}, {QStringLiteral("nota"), qryItens.value(QStringLiteral("Codigonota"))}});
}

void TFrmNfce::filtraPeriodo()
{
    // Both dates are inclusive, so a start date after the end date returns no rows.
    const QDate inicial = dtpDataInicial->date(), final = dtpDataFinal->date();
    ui::runSearch(qrySaida, kVendasComNota.arg(QStringLiteral("Data >= :i AND Data <= :f")) + QStringLiteral(" ORDER BY Data, Codigonota"),
                  QVariantMap{{QStringLiteral("modelo"), m_modelo.modelo}, {QStringLiteral("i"), inicial}, {QStringLiteral("f"), final}});
    // The printed list is always this period's: emptied first, even when the period has no invoice.
    {
        // ScratchLock is held only while the shared table is refilled and is released at the
        // closing brace.
        data::ScratchLock guarda(DM->MyConnection1, QStringLiteral("recebertemporario"));
        ListaNotasDoPeriodo(DM->MyConnection1, m_modelo.modelo, inicial, final);
    }
    // These dates are kept for imprime, which refills the list for them instead of reading the
    // date boxes, so changing the boxes after filtering does not change what prints.
    m_inicialFiltrado = inicial;
    m_finalFiltrado = final;
    if (!qrySaida.isEmpty())
        btnImprimir->show();
}

void TFrmNfce::imprime()
{
    // Another desktop may have filled the shared list since: filled again and read while held.
    report::Document lista;
    {
        // The lock covers both the refill and the report build, since TRptNfce reads
        // recebertemporario; the preview runs only after the lock is released.
        data::ScratchLock guarda(DM->MyConnection1, QStringLiteral("recebertemporario"));
        ListaNotasDoPeriodo(DM->MyConnection1, m_modelo.modelo, m_inicialFiltrado, m_finalFiltrado);
        // The report title carries the model's name, and sys::now() is read here so the header
        // shows the time of printing.
        lista = TRptNfce(DM->MyConnection1, m_modelo, m_inicialFiltrado, m_finalFiltrado, DM->nomeLoja(), sys::now());
    }
    report::preview(lista);
    LiberaMemoria();
}

void TFrmNfce::done(int result)
{
    // Runs on every way the dialog closes, accepted or rejected, closing both queries before the
    // base class finishes.
    qryItens.close();
    qrySaida.close();
    QDialog::done(result);
}
