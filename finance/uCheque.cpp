/*
 * Builds the client and company cheque register windows from one declaration that changes with the
 * kind. The client kind adds a "Nome do Cliente" box and uses the client reports; the company kind
 * uses the company reports. The constructor adds to what RegisterWindow builds: an observations
 * box and the two period reports for both kinds. The client kind also gets the clearing button, a
 * "Data Baixa" box that is read-only outside editing, and shaded cleared rows. baixaNoCaixa saves
 * any pending change and clears the current cheque into the cash book in one transaction, then
 * reloads the rows.
 */
#include "finance/uCheque.h"
#include "platform/core/Centavos.h"
#include "app/uDM.h"
#include "common/Funcoes.h"
#include "common/RelatorioPeriodo.h"
#include "common/UsuarioAtual.h"
#include "finance/BaixaCheque.h"
#include "finance/RegistroFinanceiro.h"
#include "finance/URptCheques.h"
#include "platform/core/Errors.h"
#include "platform/system/Clock.h"
#include "platform/ui/Command.h"
#include "platform/ui/RegisterToolbars.h"
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace {


// Each box is placed by area, row and column. Header boxes take even columns 0, 2, 4 and 6, and
// data-page boxes take rows 0 to 5, or 0 to 6 for the client kind. The constructor then adds the
// observations box at row 7 and the client kind's button at row 8, so these row numbers must stay
// clear of those.
ui::RegisterDeclaration declaracaoCheque(TFrmCheque::Tipo tipo)
{
    using ui::RegisterBox;
    const bool cliente = tipo == TFrmCheque::Cliente;
    const auto topo = RegisterBox::Header;
    const auto dados = RegisterBox::DataPage;
    QList<RegisterBox> caixas = {
        ui::lineBoxAt(topo, 0, 0, QStringLiteral("Banco"), QStringLiteral("Banco"), {.upperCase = true}),
        ui::lineBoxAt(topo, 0, 2, QStringLiteral("Agência"), QStringLiteral("Agencia"), {}, 90),
        ui::lineBoxAt(topo, 0, 4, QStringLiteral("Nº Conta"), QStringLiteral("Conta"), {}, 110),
        ui::lineBoxAt(topo, 0, 6, QStringLiteral("Cheque"), QStringLiteral("Cheque"), {}, 110),
        ui::lineBoxAt(dados, 0, 0, QStringLiteral("Nome do Emitente"), QStringLiteral("Emitente"), {.upperCase = true}),
        ui::dateBoxAt(dados, 1, 0, QStringLiteral("Data de Emissão"), QStringLiteral("DataEmissao")),
        ui::dateBoxAt(dados, 2, 0, QStringLiteral("Data de Vencimento"), QStringLiteral("Datavencimento")),
        ui::dateBoxAt(dados, 3, 0, QStringLiteral("Data Baixa"), QStringLiteral("DataBaixa")),
        ui::lineBoxAt(dados, 4, 0, QStringLiteral("Valor"), QStringLiteral("Valor"), {.displayMask = Centavos::mascara()}, 120),
        ui::dateBoxAt(dados, 5, 0, QStringLiteral("Data de Devolução"), QStringLiteral("DataDevolucao"))};
    // The client's name is stored in the Local column, and only the client kind has this box.
    if (cliente)
        caixas << ui::lineBoxAt(dados, 6, 0, QStringLiteral("Nome do Cliente"), QStringLiteral("Local"), {.upperCase = true});
    // The kind picks both the window's name and its title; every other argument is the same for
    // both kinds.
    ui::RegisterDeclaration d = RegistroFinanceiro(
        cliente ? QStringLiteral("TFrmChequeCliente") : QStringLiteral("TFrmChequeEmpresa"),
        cliente ? QStringLiteral("Controle de Cheques - Clientes") : QStringLiteral("Controle de Cheques - Empresa"), QStringLiteral("cheque"),
        QStringLiteral("tbCheque"), QStringLiteral("Dados do Cheque"), 2, true, QStringLiteral("edtBanco"));
    d.boxes = caixas;
    d.columns = {{QStringLiteral("Agencia"), QStringLiteral("Agencia"), {}, 80},
                 {QStringLiteral("Conta"), QStringLiteral("Conta"), {}, 100},
                 {QStringLiteral("Banco"), QStringLiteral("Banco"), {}, 180},
                 {QStringLiteral("DataEmissao"), QStringLiteral("Dt.Emissao"), QStringLiteral("dd/mm/yyyy"), 90},
                 {QStringLiteral("Datavencimento"), QStringLiteral("Dt.Venc."), QStringLiteral("dd/mm/yyyy"), 90},
                 {QStringLiteral("DataBaixa"), QStringLiteral("Dt.Baixa"), QStringLiteral("dd/mm/yyyy"), 90},
                 {QStringLiteral("Valor"), QStringLiteral("Valor"), Centavos::mascara(), 100}};
    // Each search pairs a button caption with a query on the typed text, bound to :texto, and
    // gives the message for a blank search text.
    d.searches = {{QStringLiteral("&Emitente"), QStringLiteral("SELECT * FROM Cheque WHERE Emitente LIKE(:texto) ORDER BY Emitente"),
                   QStringLiteral("Nome do Emitente em Branco !!!")},
                  {QStringLiteral("&Conta"), QStringLiteral("SELECT * FROM Cheque WHERE Conta LIKE(:texto) ORDER BY Conta"),
                   QStringLiteral("Nº da Conta em Branco !!!")},
                  {QStringLiteral("C&heque"), QStringLiteral("SELECT * FROM Cheque WHERE Cheque LIKE(:texto) ORDER BY Cheque"),
                   QStringLiteral("Nº do Cheque em Branco !!!")}};
    d.searchShowsData = true;
    return d;
}

} // namespace

TFrmCheque::TFrmCheque(Tipo tipo, QWidget *parent)
    : ui::RegisterWindow(DM->MyConnection1, declaracaoCheque(tipo), parent), m_tipo(tipo)
{
    // The cast relies on DataBaixa being declared with dateBoxAt above. The pointer is kept so the
    // client kind can switch the box between read-only and editable.
    dtpDataBaixa = static_cast<QDateEdit *>(field(QStringLiteral("DataBaixa")));
    auto *obs = new QPlainTextEdit(this);
    obs->setObjectName(QStringLiteral("memObs"));
    obs->setMaximumHeight(80);
    obs->setTabChangesFocus(true);
    // Obs is not in the declaration, so its box is bound here by hand and placed at data row 7,
    // below the last declared row.
    binder()->bind(obs, QStringLiteral("Obs"));
    dataPageLayout()->addWidget(new QLabel(QStringLiteral("Observação:"), this), 7, 0);
    dataPageLayout()->addWidget(obs, 7, 1);
    dataPageLayout()->setColumnStretch(1, 1);

    // Turns a report function into a slot. On trigger, RelatorioDoPeriodo asks for the initial and
    // final dates, and the report then runs on the main connection with the store's name. All of
    // this runs inside ui::runCommand.
    auto periodo = [](auto relatorio) {
        return [relatorio] {
            ui::runCommand([relatorio] {
                RelatorioDoPeriodo([relatorio](const QDate &inicial, const QDate &final) {
                    return relatorio(DM->MyConnection1, inicial, final, DM->nomeLoja());
                });
            });
        };
    };
    QMenu *relatorios = menu(QStringLiteral("mnuRelatorios"));
    QAction *vencer = relatorios->addAction(QStringLiteral("Vencer no Período"));
    vencer->setObjectName(QStringLiteral("mnuVencerNoPeriodo"));
    QAction *baixado = relatorios->addAction(QStringLiteral("Baixado no Período"));
    baixado->setObjectName(QStringLiteral("mnuBaixadoNoPeriodo"));
    // Both kinds get the same two menu entries; only the report functions behind them differ.
    if (m_tipo == Cliente) {
        connect(vencer, &QAction::triggered, this, periodo(TRptChequeVenc));
        connect(baixado, &QAction::triggered, this, periodo(TRptChequeBaixado));
    } else {
        connect(vencer, &QAction::triggered, this, periodo(TRptChequeVencEmpresa));
        connect(baixado, &QAction::triggered, this, periodo(TRptChequeBaixadoEmpresa));
    }

    if (m_tipo == Cliente) {
        btnBaixa = new QPushButton(QStringLiteral("Baixa de Cheque Para o Caixa"), this);
        btnBaixa->setObjectName(QStringLiteral("btnBaixaCheque"));
        btnBaixa->setAutoDefault(false);
        connect(btnBaixa, &QPushButton::clicked, this, [this] { ui::runCommand([this] { baixaNoCaixa(); }); });
        dataPageLayout()->addWidget(btnBaixa, 8, 1, Qt::AlignLeft);
        // "Data Baixa" is typed only while a cheque is being changed.
        auto baixaEditavel = [this] { dtpDataBaixa->setReadOnly(dataset().state() != data::DatasetState::Edit); };
        connect(&dataset(), &data::Dataset::stateChanged, this, baixaEditavel);
        // Called once here as well, so the box starts in the right state before any stateChanged
        // arrives.
        baixaEditavel();
        // A row whose DataBaixa is filled, as judged by DataPreenchida, is drawn in black on a
        // light green. Any other row returns nullopt and keeps the default colours. The cast
        // assumes the grid's model is a DatasetModel.
        static_cast<ui::DatasetModel *>(grid()->model())->setRowColours([](const data::RowRef &row) -> std::optional<ui::RowColours> {
            if (DataPreenchida(row.value(QStringLiteral("DataBaixa"))))
                return ui::RowColours{Qt::black, QColor(192, 220, 192)};
            return std::nullopt;
        });
    } else {
        // Only the company kind shows a row's data when it is clicked in the grid.
        connect(grid(), &QTableView::clicked, this, &ui::RegisterWindow::showData);
    }
}

// Returns without doing anything when the dataset is closed, or when it has no current row and is
// not inserting or editing. The DataBaixa check reads the value on screen, which may be an edit
// not yet posted. If posting or clearing throws, the transaction leaves without a commit. The row
// is then re-read only if the dataset is no longer editing, so a failed post keeps what the user
// typed. The exception is passed on to the caller.
void TFrmCheque::baixaNoCaixa()
{
    data::Dataset &tabela = dataset();
    if (!tabela.isOpen() || (tabela.currentRow() < 0 && !tabela.isEditing()))
        return;
    if (tabela.value(QStringLiteral("DataBaixa")).toDate().isValid())
        throw RuleError(QStringLiteral("Opps, Chque já baixado !!!"), QStringLiteral("Qox Sistemas, Atenção !!!"));
    data::Connection &conexao = *tabela.connection();
    try {
        data::Transaction transacao(conexao);
        if (tabela.isEditing())
            tabela.post(); // a pending change is saved with the clearing, or neither
        // The cheque is identified by its Contador. The clearing records the current user's name,
        // the current time and this desktop's cash number.
        BaixaChequeNoCaixa(conexao, tabela.value(QStringLiteral("Contador")).toInt(), usuario::nome(), sys::now(),
                           DM->config().local.numCaixa);
        transacao.commit();
    } catch (...) {
        if (!tabela.isEditing())
            tabela.refresh(); // the row as the database holds it
        throw;
    }
    // Reloads the rows so the cleared cheque shows its new DataBaixa and its shading.
    tabela.refresh();
}
