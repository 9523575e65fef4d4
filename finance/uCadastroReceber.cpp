/*
 * Finds a customer's instalments by name, customer code, CPF or sale number and shows them in a
 * grid, with late charges worked out for today and rows tinted by situation. From that grid the
 * window receives payments, reverses a payment, refinances, prints a payment booklet and builds
 * three reports. The window keeps the last search result in m_parcelas, and grid rows index
 * straight into it. Each action therefore reads the selection through escolhidas and, after
 * writing to the database, calls busca to reload. TFrmRecebimento and TFrmRefinanciamento are
 * modal dialogs that only gather input; the window itself performs the writes.
 */
#include "finance/uCadastroReceber.h"
#include "app/uDM.h"
#include "common/Funcoes.h"
#include "common/Listagem.h"
#include "common/Permissao.h"
#include "common/RelatorioPeriodo.h"
#include "common/UsuarioAtual.h"
#include "common/uDigiteValores.h"
#include "platform/core/Errors.h"
#include "platform/report/Preview.h"
#include "platform/system/Clock.h"
#include "platform/ui/Command.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/FormGrid.h"
#include "platform/ui/Format.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Widgets.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Permission key passed with every button of the window and to the discount check in receber;
// programa() passes the same text as a literal.
const QString kBai = QStringLiteral("BAI");

// Column headers of the grid; mostra fills cell c of each row from item c of its list, so both
// orders must stay in step. The widths set in the constructor address columns 0, 1 and 4 (Cliente,
// Nome, Condição).
const QStringList kColunasParcela = {QStringLiteral("Cliente"),    QStringLiteral("Nome"),       QStringLiteral("Venda"),
                                     QStringLiteral("Parcela"),    QStringLiteral("Condição"),   QStringLiteral("Emissão"),
                                     QStringLiteral("Vencimento"), QStringLiteral("Valor R$"),   QStringLiteral("Juros+Multa"),
                                     QStringLiteral("A Pagar R$"), QStringLiteral("Situação"),   QStringLiteral("Quitação"),
                                     QStringLiteral("Pago R$"),    QStringLiteral("Forma")};

// Row tint for a situation, matching the legend under the grid: Paga green, Inativa blue, Vencida
// red. Aberta falls through to an invalid QColor, which mostra tests with isValid to leave the row
// in the default colours.
QColor corDaSituacao(ParcelaReceber::Situacao s)
{
    switch (s) {
    case ParcelaReceber::Situacao::Paga:
        return QColor(0xE4, 0xFE, 0xDA);
    case ParcelaReceber::Situacao::Inativa:
        return QColor(0x38, 0xFF, 0xFF);
    case ParcelaReceber::Situacao::Vencida:
        return QColor(0xFF, 0xA6, 0xA6);
    case ParcelaReceber::Situacao::Aberta:
        break;
    }
    return {};
}

// Returns one Encargos per instalment, in the same order and count as parcelas, so callers index
// both lists with the same i. The shop's delay rule is read once per call, and the interest of
// each payment condition once per distinct codigoParcela, cached in porCondicao. For example, five
// instalments under two conditions cost two JurosDaParcela queries.
QList<Encargos> encargosNaData(const QList<ParcelaReceber> &parcelas, const QDate &data)
{
    const RegraAtraso regra = RegraAtrasoDaLoja(DM->MyConnection1);
    QHash<QString, JurosDaCondicao> porCondicao;
    QList<Encargos> encargos;
    for (const ParcelaReceber &p : parcelas) {
        // Cache key is the text form of the condition code, so equal codes share one entry.
        const QString chave = p.codigoParcela.toString();
        if (!porCondicao.contains(chave))
            porCondicao.insert(chave, JurosDaParcela(DM->MyConnection1, p.codigoParcela));
        // Charges depend on the instalment's value, its due date and the given date: the payment
        // date in the dialog, or today in the grid.
        encargos << EncargosDeAtraso(p.valor, p.vencimento, data, porCondicao.value(chave), regra);
    }
    return encargos;
}

} // namespace

// Start entry of the program: a factory that builds this window on demand, plus the permission
// text, equal to kBai, and a number passed through unchanged.
InicioDoPrograma TFrmCadastroReceber::programa()
{
    return {[] { return std::make_unique<TFrmCadastroReceber>(); }, QStringLiteral("BAI"), 1};
}

// ---------------------------------------------------------------- payment

TFrmRecebimento::TFrmRecebimento(const QList<ParcelaReceber> &parcelas, bool podeDescontar, QWidget *parent)
    : QDialog(parent), m_parcelas(parcelas)
{
    // Precondition: parcelas is not empty, since first() supplies the customer name; receber
    // guarantees this because escolhidas throws on an empty selection.
    setObjectName(QStringLiteral("TFrmRecebimento"));
    setWindowTitle(QStringLiteral("Recebimento de Parcelas"));
    setModal(true);
    auto *grade = new QGridLayout;
    ui::FormGrid form(this, grade);
    auto *lblParcelas = new QLabel(this);
    lblParcelas->setObjectName(QStringLiteral("lblParcelas"));
    QStringList rotulos;
    for (const ParcelaReceber &p : parcelas)
        rotulos << (p.controles.isEmpty() ? p.codigoNota : p.controles);
    lblParcelas->setText(QStringLiteral("%1  -  %2 parcela(s): %3").arg(parcelas.first().nome).arg(parcelas.size()).arg(rotulos.join(QStringLiteral(", "))));
    lblParcelas->setWordWrap(true);
    form.add(QStringLiteral("Cliente"), lblParcelas);
    edtData = new QDateEdit(sys::today(), this);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtData->setCalendarPopup(true);
    form.add(QStringLiteral("&Data do Pagamento"), edtData, 1, Qt::AlignLeft);
    cboForma = new QComboBox(this);
    cboForma->setObjectName(QStringLiteral("cboForma"));
    for (const DadosDaForma &f : FormasDeRecebimento())
        cboForma->addItem(f.nome, int(f.forma));
    form.add(QStringLiteral("&Forma de Pagamento"), cboForma, 1, Qt::AlignLeft);
    lblDevido = new QLabel(this);
    lblDevido->setObjectName(QStringLiteral("lblDevido"));
    form.add(QStringLiteral("Devido"), lblDevido);
    edtDesconto = CaixaDeValor(this, QStringLiteral("edtDesconto"));
    // Without the discount permission the box can neither be edited nor focused, but calcula and
    // confirma still read whatever it holds.
    edtDesconto->setReadOnly(!podeDescontar);
    if (!podeDescontar)
        edtDesconto->setFocusPolicy(Qt::NoFocus);
    form.add(QStringLiteral("D&esconto R$"), edtDesconto, 1, Qt::AlignLeft);
    edtValorPago = CaixaDeValor(this, QStringLiteral("edtValorPago"));
    form.add(QStringLiteral("&Valor Pago R$"), edtValorPago, 1, Qt::AlignLeft);
    edtRecebido = CaixaDeValor(this, QStringLiteral("edtRecebido"));
    form.add(QStringLiteral("Valor &Recebido R$"), edtRecebido, 1, Qt::AlignLeft);
    lblTroco = new QLabel(this);
    lblTroco->setObjectName(QStringLiteral("lblTroco"));
    lblTroco->setStyleSheet(QStringLiteral("font-weight: bold;"));
    form.add(QStringLiteral("Troco"), lblTroco);
    // okCancelRow assigns btnConfirmar and btnCancelar, which is why they are named and wired only
    // after this call.
    auto *botoes = ui::okCancelRow(this, btnConfirmar, btnCancelar, QStringLiteral("&Confirmar"), QStringLiteral("&Cancelar"));
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // With autoDefault off, pressing Enter in a field does not click a button; Enter moves on
    // through enterAsTab, and only Enter in edtRecebido confirms.
    btnConfirmar->setAutoDefault(false);
    btnCancelar->setAutoDefault(false);
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { ui::runCommand([this] { confirma(); }); });
    for (QWidget *w : std::initializer_list<QWidget *>{edtData, cboForma, edtDesconto, edtValorPago})
        ui::enterAsTab(this, w);
    connect(edtRecebido, &QLineEdit::returnPressed, this, [this] { ui::runCommand([this] { confirma(); }); });
    // Changing the date or the discount reruns calcula, which overwrites Valor Pago with the full
    // amount due, so a part payment typed earlier has to be entered again.
    connect(edtData, &QDateEdit::dateChanged, this, [this] { ui::runCommand([this] { calcula(); }); });
    connect(edtDesconto, &QLineEdit::editingFinished, this, [this] { ui::runCommand([this] { calcula(); }); });
    // Copying Valor Pago into Recebido fires Recebido's textChanged, which updates the change
    // shown.
    connect(edtValorPago, &QLineEdit::editingFinished, this, [this] { edtRecebido->setText(edtValorPago->text()); });
    // Change appears only when both texts parse and Recebido exceeds Valor Pago; otherwise it
    // reads R$ 0,00. Example: paid 148,00 and received 150,00 shows R$ 2,00.
    connect(edtRecebido, &QLineEdit::textChanged, this, [this] {
        const std::optional<Centavos> recebido = Centavos::deTexto(edtRecebido->text());
        const std::optional<Centavos> pago = Centavos::deTexto(edtValorPago->text());
        lblTroco->setText(recebido && pago && *recebido > *pago ? QStringLiteral("R$ ") + (*recebido - *pago).texto() : QStringLiteral("R$ 0,00"));
    });
    setTabOrder(edtData, cboForma);
    setTabOrder(cboForma, edtDesconto);
    setTabOrder(edtDesconto, edtValorPago);
    setTabOrder(edtValorPago, edtRecebido);
    setTabOrder(edtRecebido, btnConfirmar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grade);
    layout->addStretch();
    layout->addLayout(botoes);
    resize(560, 340);
    // Must run after every widget exists: it writes lblDevido, edtValorPago and edtRecebido, and
    // the text change reaches lblTroco.
    calcula();
    edtValorPago->setFocus();
}

// Refreshes m_encargos for the chosen date and sums values and charges; the amount to pay is value
// plus charges minus discount, written to both Valor Pago and Recebido. Example: instalments of
// 100,00 and 50,00 with charges 3,00 and 0,00 and a discount of 5,00 show Devido 150,00 + 3,00 =
// 153,00 and fill both fields with 148,00.
void TFrmRecebimento::calcula()
{
    m_encargos = encargosNaData(m_parcelas, edtData->date());
    Centavos valor, encargos;
    // Pairs m_encargos.at(i) with m_parcelas.at(i), relying on encargosNaData returning one entry
    // per instalment.
    for (int i = 0; i < m_parcelas.size(); ++i) {
        valor += m_parcelas.at(i).valor;
        encargos += m_encargos.at(i).total();
    }
    const Centavos desconto = ValorDaCaixa(edtDesconto);
    lblDevido->setText(QStringLiteral("Parcelas R$ %1  +  Juros/Multa R$ %2  =  R$ %3").arg(valor.texto(), encargos.texto(), (valor + encargos).texto()));
    const QString aPagar = (valor + encargos - desconto).texto();
    edtValorPago->setText(aPagar);
    edtRecebido->setText(aPagar);
}

// Recomputes the charges for the date on screen, then hands the instalments, their charges, the
// paid amount and the discount to DistribuiPagamento; receber passes the instalments oldest due
// first. m_recebimento is filled before the checks, so a rule break leaves the dialog open, and
// the next confirm fills it again.
void TFrmRecebimento::confirma()
{
    m_encargos = encargosNaData(m_parcelas, edtData->date());
    const Centavos desconto = ValorDaCaixa(edtDesconto);
    const Centavos pago = ValorDaCaixa(edtValorPago);
    // An empty Recebido counts as exactly the paid amount, so no change is due.
    const Centavos recebido = edtRecebido->text().trimmed().isEmpty() ? pago : ValorDaCaixa(edtRecebido);
    m_recebimento.parcelas = DistribuiPagamento(m_parcelas, m_encargos, pago, desconto);
    m_recebimento.forma = FormaRecebimento(cboForma->currentData().toInt());
    m_recebimento.recebido = recebido;
    m_recebimento.data = edtData->date();
    // Receiving less than the paid amount is refused; receiving more is allowed only for Dinheiro.
    // Example: paid 148,00 and received 150,00 passes in cash, with 2,00 change, but is refused
    // for any other form.
    if (recebido < pago)
        throw RuleError(QStringLiteral("O valor recebido é menor que o valor pago !!!"));
    if (recebido > pago && m_recebimento.forma != FormaRecebimento::Dinheiro)
        throw RuleError(QStringLiteral("Troco só em dinheiro: receba exatamente R$ %1 !!!").arg(pago.texto()));
    accept();
}

// ---------------------------------------------------------------- refinancing

TFrmRefinanciamento::TFrmRefinanciamento(Centavos total, int quantidade, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFrmRefinanciamento"));
    setWindowTitle(QStringLiteral("Refinanciamento de Parcelas"));
    setModal(true);
    auto *grade = new QGridLayout;
    ui::FormGrid form(this, grade);
    auto *lblTotal = new QLabel(QStringLiteral("%1 parcela(s) em aberto: R$ %2").arg(quantidade).arg(total.texto()), this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    form.add(QStringLiteral("Refinanciar"), lblTotal);
    cboCondicao = new QComboBox(this);
    cboCondicao->setObjectName(QStringLiteral("cboCondicao"));
    // Offers only payment conditions with Quantidade > 0, sorted by description and shown as
    // "description (Nx)". Each item's data is CodigoParcela, which condicao() returns.
    QSqlQuery q = DM->MyConnection1.execute(QStringLiteral("SELECT CodigoParcela, Descparcela, Quantidade FROM parcela "
                                                           "WHERE Quantidade > 0 ORDER BY Descparcela"));
    while (q.next())
        cboCondicao->addItem(QStringLiteral("%1 (%2x)").arg(q.value(1).toString()).arg(q.value(2).toInt()), q.value(0));
    form.add(QStringLiteral("&Novo Plano"), cboCondicao, 1, Qt::AlignLeft);
    // First due date defaults to 30 days after today.
    edtVencimento = new QDateEdit(sys::today().addDays(30), this);
    edtVencimento->setObjectName(QStringLiteral("edtVencimento"));
    edtVencimento->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtVencimento->setCalendarPopup(true);
    form.add(QStringLiteral("&1º Vencimento"), edtVencimento, 1, Qt::AlignLeft);
    auto *botoes = ui::okCancelRow(this, btnConfirmar, btnCancelar, QStringLiteral("&Confirmar"), QStringLiteral("&Cancelar"));
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    connect(btnConfirmar, &QPushButton::clicked, this, [this] {
        // With no condition chosen, as when the query returned no rows, the dialog cannot be
        // accepted, only cancelled.
        if (cboCondicao->currentIndex() < 0) {
            ui::showMessage(QStringLiteral("Escolha a condição de pagamento do novo plano !!!"));
            return;
        }
        accept();
    });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grade);
    layout->addStretch();
    layout->addLayout(botoes);
    cboCondicao->setFocus();
}

QVariant TFrmRefinanciamento::condicao() const
{
    return cboCondicao->currentData();
}

QDate TFrmRefinanciamento::primeiroVencimento() const
{
    return edtVencimento->date();
}

// ---------------------------------------------------------------- main window

TFrmCadastroReceber::TFrmCadastroReceber(QWidget *parent)
    : JanelaDoPrograma(QStringLiteral("TFrmCadastroReceber"), QStringLiteral("Contas a Receber"), parent)
{
    // Subtitle shows the shop name, the register number from the local config and the current
    // user's name.
    setSubtitulo(QStringLiteral("%1  -  Caixa Nº %2  -  Usuário: %3").arg(DM->nomeLoja(), DM->config().local.numCaixa, usuario::nome()));
    // Each button's name is also the handle for executa; the grid's itemActivated reaches receber
    // through the name btnReceber.
    adicionaBotao(QStringLiteral("btnReceber"), QStringLiteral("&Receber"), QStringLiteral("receber"), kBai, 2, [this] { receber(); });
    adicionaBotao(QStringLiteral("btnEstornar"), QStringLiteral("&Estornar Pagamento"), QStringLiteral("estornar"), kBai, 4, [this] { estornar(); });
    adicionaBotao(QStringLiteral("btnRefinanciar"), QStringLiteral("Re&financiar"), QStringLiteral("parcelas"), kBai, 5, [this] { refinanciar(); });
    adicionaBotao(QStringLiteral("btnCarne"), QStringLiteral("&Carnê"), QStringLiteral("imprimir"), kBai, 7, [this] { carne(); });
    adicionaBotao(QStringLiteral("btnEmAberto"), QStringLiteral("Em &Aberto"), QStringLiteral("relatorio"), kBai, 6, [this] { relatorioEmAberto(); });
    adicionaBotao(QStringLiteral("btnRecebidos"), QStringLiteral("Recebi&dos"), QStringLiteral("relatorio"), kBai, 6, [this] { relatorioRecebidos(); });
    adicionaBotao(QStringLiteral("btnExtrato"), QStringLiteral("E&xtrato"), QStringLiteral("relatorio"), kBai, 6, [this] { extratoDoCliente(); });

    auto *pagina = new QWidget;
    cboBusca = new QComboBox(pagina);
    cboBusca->setObjectName(QStringLiteral("cboBusca"));
    // The search mode is stored as the int of BuscaReceber, and busca converts it back.
    cboBusca->addItem(QStringLiteral("Nome"), int(BuscaReceber::Nome));
    cboBusca->addItem(QStringLiteral("Código do Cliente"), int(BuscaReceber::Codigo));
    cboBusca->addItem(QStringLiteral("CPF"), int(BuscaReceber::Cpf));
    cboBusca->addItem(QStringLiteral("Nº da Venda"), int(BuscaReceber::Venda));
    edtBusca = new QLineEdit(pagina);
    edtBusca->setObjectName(QStringLiteral("edtBusca"));
    edtBusca->setMaxLength(50);
    // Search text is forced to upper case and limited to 50 characters.
    ui::forceUpperCase(edtBusca);
    chkTodas = new QCheckBox(QStringLiteral("&Mostrar quitadas e inativas"), pagina);
    chkTodas->setObjectName(QStringLiteral("chkTodas"));
    auto *btnBuscar = new QPushButton(QStringLiteral("&Buscar"), pagina);
    btnBuscar->setObjectName(QStringLiteral("btnBuscar"));
    auto *rotulo = new QLabel(QStringLiteral("&Procurar por"), pagina);
    rotulo->setBuddy(cboBusca);
    auto *linhaBusca = new QHBoxLayout;
    linhaBusca->addWidget(rotulo);
    linhaBusca->addWidget(cboBusca);
    linhaBusca->addWidget(edtBusca, 1);
    linhaBusca->addWidget(chkTodas);
    linhaBusca->addWidget(btnBuscar);
    grdParcelas = ListaDoPrograma(pagina, QStringLiteral("grdParcelas"), kColunasParcela, true);
    grdParcelas->setColumnWidth(0, 60);
    grdParcelas->setColumnWidth(1, 230);
    grdParcelas->setColumnWidth(4, 130);
    auto *legenda = new QLabel(QStringLiteral("Verde => Parcela está Quitada    Azul => Parcela está Inativa    Vermelha => Parcela está em Atraso"),
                               pagina);
    lblResumo = new QLabel(pagina);
    lblResumo->setObjectName(QStringLiteral("lblResumo"));
    lblResumo->setStyleSheet(QStringLiteral("font-weight: bold; padding: 4px;"));
    auto *layout = new QVBoxLayout(pagina);
    layout->addLayout(linhaBusca);
    layout->addWidget(grdParcelas, 1);
    layout->addWidget(legenda);
    layout->addWidget(lblResumo);
    setPagina(pagina);
    setTabOrder(cboBusca, edtBusca);
    setTabOrder(edtBusca, chkTodas);
    setTabOrder(chkTodas, btnBuscar);
    setTabOrder(btnBuscar, grdParcelas);
    connect(edtBusca, &QLineEdit::returnPressed, this, [this] { ui::runCommand([this] { busca(); }); });
    connect(btnBuscar, &QPushButton::clicked, this, [this] { ui::runCommand([this] { busca(); }); });
    // Toggling "show paid and inactive" searches again only when there is text, since busca throws
    // on an empty search.
    connect(chkTodas, &QCheckBox::toggled, this, [this] {
        if (!edtBusca->text().trimmed().isEmpty())
            ui::runCommand([this] { busca(); });
    });
    // Activating a row goes through executa with the Receber button's name, so it takes the same
    // path as clicking that button.
    connect(grdParcelas, &QTableWidget::itemActivated, this, [this] { executa(QStringLiteral("btnReceber")); });
    edtBusca->setFocus();
}

// Timestamp from the platform clock, passed to the writes that record when a payment or reversal
// happened.
QDateTime TFrmCadastroReceber::agora() const
{
    return QDateTime(sys::today(), sys::timeOfDay());
}

// An empty search refocuses the box and throws. Otherwise m_parcelas is replaced and redrawn;
// mostra runs even on an empty result, so the grid clears before the message.
void TFrmCadastroReceber::busca()
{
    if (edtBusca->text().trimmed().isEmpty()) {
        edtBusca->setFocus();
        throw RuleError(QStringLiteral("Digite o que procurar !!!"));
    }
    m_parcelas = BuscaParcelas(DM->MyConnection1, BuscaReceber(cboBusca->currentData().toInt()), edtBusca->text(), chkTodas->isChecked());
    mostra();
    if (m_parcelas.isEmpty()) {
        edtBusca->setFocus();
        edtBusca->selectAll();
        ui::showMessage(QStringLiteral("Nenhuma parcela encontrada !!!"));
        return;
    }
    grdParcelas->setFocus();
    grdParcelas->selectRow(0);
}

// Rebuilds the grid from m_parcelas. Open and overdue rows show charges computed for today; paid
// and inactive rows show the stored p.juros. aberto sums value plus charges of open and overdue
// rows, atrasado only of overdue ones. Example: an open 100,00 with no charges and an overdue
// 50,00 with 2,00 charges give aberto 152,00 and atrasado 52,00.
void TFrmCadastroReceber::mostra()
{
    const QDate hoje = sys::today();
    const QList<Encargos> encargos = encargosNaData(m_parcelas, hoje);
    // Repainting is held off while every cell is replaced, then turned back on before the summary
    // is set.
    grdParcelas->setUpdatesEnabled(false);
    grdParcelas->clearContents();
    grdParcelas->setRowCount(int(m_parcelas.size()));
    Centavos aberto, atrasado;
    for (int r = 0; r < m_parcelas.size(); ++r) {
        const ParcelaReceber &p = m_parcelas.at(r);
        const ParcelaReceber::Situacao s = p.situacao(hoje);
        const bool emAberto = s == ParcelaReceber::Situacao::Aberta || s == ParcelaReceber::Situacao::Vencida;
        const Centavos juros = emAberto ? encargos.at(r).total() : p.juros;
        if (emAberto)
            aberto += p.valor + juros;
        if (s == ParcelaReceber::Situacao::Vencida)
            atrasado += p.valor + juros;
        // Must follow kColunasParcela's order. "A Pagar R$" stays empty for closed rows, and "Pago
        // R$" stays empty unless something was paid.
        const QList<QTableWidgetItem *> itens = {
            CelulaDaLista(p.codigoCliente.toString(), true), CelulaDaLista(p.nome), CelulaDaLista(p.codigoNota), CelulaDaLista(p.controles), CelulaDaLista(p.condicao),
            CelulaDaLista(ui::formatDate(p.emissao)), CelulaDaLista(ui::formatDate(p.vencimento)), CelulaDaLista(p.valor.texto(), true),
            CelulaDaLista(juros.texto(), true), CelulaDaLista(emAberto ? (p.valor + juros).texto() : QString(), true),
            CelulaDaLista(ParcelaReceber::textoDaSituacao(s)), CelulaDaLista(ui::formatDate(p.quitacao)),
            CelulaDaLista(p.totalPago > Centavos() ? p.totalPago.texto() : QString(), true), CelulaDaLista(p.especie)};
        const QColor cor = corDaSituacao(s);
        for (int c = 0; c < itens.size(); ++c) {
            // Tinted rows get black text so it stays readable on the light backgrounds; Aberta
            // rows keep the defaults.
            if (cor.isValid()) {
                itens.at(c)->setBackground(cor);
                itens.at(c)->setForeground(Qt::black);
            }
            // The table takes ownership of each item it is given.
            grdParcelas->setItem(r, c, itens.at(c));
        }
    }
    grdParcelas->setUpdatesEnabled(true);
    lblResumo->setText(QStringLiteral("%1 parcela(s)  -  Em aberto com juros: R$ %2  -  Em atraso: R$ %3")
                           .arg(m_parcelas.size())
                           .arg(aberto.texto(), atrasado.texto()));
}

// Selected rows are sorted ascending, so the result follows grid order whatever the click order.
// Rows outside m_parcelas are skipped, and an empty result throws, so callers always get at least
// one instalment.
QList<ParcelaReceber> TFrmCadastroReceber::escolhidas() const
{
    QList<int> linhas;
    for (const QModelIndex &i : grdParcelas->selectionModel()->selectedRows())
        linhas << i.row();
    std::sort(linhas.begin(), linhas.end());
    QList<ParcelaReceber> parcelas;
    for (int r : linhas)
        if (r >= 0 && r < m_parcelas.size())
            parcelas << m_parcelas.at(r);
    if (parcelas.isEmpty())
        throw RuleError(QStringLiteral("Escolha as parcelas na lista !!!"));
    return parcelas;
}

// Every chosen instalment must be open or overdue and belong to the first one's customer. After
// the dialog is accepted, the user and the register number are added to the payment before
// RecebeParcelas writes it. Whether or not the write fails, busca reloads the grid.
void TFrmCadastroReceber::receber()
{
    QList<ParcelaReceber> parcelas = escolhidas();
    const QDate hoje = sys::today();
    for (const ParcelaReceber &p : parcelas) {
        const ParcelaReceber::Situacao s = p.situacao(hoje);
        if (s == ParcelaReceber::Situacao::Paga || s == ParcelaReceber::Situacao::Inativa)
            throw RuleError(QStringLiteral("A parcela %1 não está em aberto !!!").arg(p.controles.isEmpty() ? p.codigoNota : p.controles));
        if (p.codigoCliente != parcelas.first().codigoCliente)
            throw RuleError(QStringLiteral("Receba as parcelas de um cliente por vez !!!"));
    }
    // The oldest due first: a part payment leaves the rest on the latest.
    std::stable_sort(parcelas.begin(), parcelas.end(), [](const ParcelaReceber &a, const ParcelaReceber &b) { return a.vencimento < b.vencimento; });
    // The discount box is editable only when TemPermissao grants number 3 of kBai's permissions to
    // this user.
    TFrmRecebimento janela(parcelas, TemPermissao(permissoes::get(kBai), 3), this);
    if (ui::messages().execModal(janela) != QDialog::Accepted)
        return;
    Recebimento r = janela.recebimento();
    r.usuario = usuario::nome();
    r.numCaixa = DM->config().local.numCaixa;
    ResultadoRecebimento resultado;
    try {
        resultado = RecebeParcelas(DM->MyConnection1, r, agora());
    } catch (const RuleError &) {
        busca(); // paid on another desktop meanwhile: show it as it is now
        throw;
    }
    busca();
    QString texto = QStringLiteral("Pagamento recebido: R$ %1").arg(resultado.total.texto());
    // The change line appears only when change is above zero, and the remainder note only when the
    // write reports instalments left open.
    if (resultado.troco > Centavos())
        texto += QStringLiteral("\nTROCO: R$ %1").arg(resultado.troco.texto());
    if (!resultado.restantes.isEmpty())
        texto += QStringLiteral("\nO restante ficou em aberto com o mesmo vencimento.");
    ui::showMessage(texto);
    if (ui::messages().confirm(QStringLiteral("Recibo"), QStringLiteral("Imprimir o recibo ?")))
        textprint::preview(ReciboDePagamento(DM->MyConnection1, resultado, DM->nomeLoja()), DM->config().local.impressora);
}

// Reverses exactly one paid instalment after confirmation; on a rule error the grid is reloaded
// before the error is rethrown.
void TFrmCadastroReceber::estornar()
{
    const QList<ParcelaReceber> parcelas = escolhidas();
    if (parcelas.size() != 1)
        throw RuleError(QStringLiteral("Escolha uma parcela paga por vez !!!"));
    // p refers into the local copy returned by escolhidas, not into m_parcelas, so it stays valid
    // when busca replaces m_parcelas before the final message.
    const ParcelaReceber &p = parcelas.first();
    if (p.situacao(sys::today()) != ParcelaReceber::Situacao::Paga)
        throw RuleError(QStringLiteral("A parcela escolhida não está paga !!!"));
    if (!ui::messages().confirm(QStringLiteral("Estorno"), QStringLiteral("Estornar o pagamento de R$ %1 da parcela %2 ?")
                                                             .arg(p.totalPago.texto(), p.controles.isEmpty() ? p.codigoNota : p.controles)))
        return;
    try {
        EstornaPagamento(DM->MyConnection1, p.controle, usuario::nome(), DM->config().local.numCaixa, agora());
    } catch (const RuleError &) {
        busca();
        throw;
    }
    busca();
    ui::showMessage(QStringLiteral("Pagamento estornado: R$ %1 devolvido pelo caixa.").arg(p.totalPago.texto()));
}

// Only open or overdue instalments may be refinanced; their controle ids are sent together. The
// total shown in the dialog is the plain value, without late charges.
void TFrmCadastroReceber::refinanciar()
{
    const QList<ParcelaReceber> parcelas = escolhidas();
    Centavos total;
    QList<int> controles;
    for (const ParcelaReceber &p : parcelas) {
        const ParcelaReceber::Situacao s = p.situacao(sys::today());
        if (s == ParcelaReceber::Situacao::Paga || s == ParcelaReceber::Situacao::Inativa)
            throw RuleError(QStringLiteral("Escolha só parcelas em aberto !!!"));
        total += p.valor;
        controles << p.controle;
    }
    // The dialog only gathers the new condition and first due date; RefinanciaParcelas does the
    // write and returns the new instalments' ids, whose count is reported.
    TFrmRefinanciamento janela(total, int(parcelas.size()), this);
    if (ui::messages().execModal(janela) != QDialog::Accepted)
        return;
    const QList<int> novas = RefinanciaParcelas(DM->MyConnection1, controles, janela.condicao(), janela.primeiroVencimento(), usuario::nome(),
                                                sys::today());
    // Unchecking first makes the reload hide paid and inactive instalments. If the box was
    // checked, the toggled handler may already search once before this explicit busca.
    chkTodas->setChecked(false);
    busca();
    ui::showMessage(QStringLiteral("Refinanciamento gravado: %1 nova(s) parcela(s).").arg(novas.size()));
}

// The sale number comes prefilled from the current grid row, when there is one, and can be changed
// before the booklet is sent to the configured printer.
void TFrmCadastroReceber::carne()
{
    QString venda;
    if (grdParcelas->currentRow() >= 0 && grdParcelas->currentRow() < m_parcelas.size())
        venda = m_parcelas.at(grdParcelas->currentRow()).codigoNota;
    TFrmDigiteValores janela(QStringLiteral("TFrmCarne"), QStringLiteral("Carnê de Pagamento"),
                             {{QStringLiteral("edtVenda"), QStringLiteral("Nº da &Venda"), venda, false, false, 10, true}}, this);
    if (!janela.pergunta())
        return;
    textprint::preview(CarneDaVenda(DM->MyConnection1, janela.texto(QStringLiteral("edtVenda")), DM->nomeLoja()), DM->config().local.impressora);
}

// The cut-off date is typed as text, defaulting to today, and must parse as dd/MM/yyyy, or the
// report is refused. The listing groups rows by customer code, heads each group with the name, and
// subtotals Valor per customer and overall, keyed on Controle.
void TFrmCadastroReceber::relatorioEmAberto()
{
    TFrmDigiteValores janela(QStringLiteral("TFrmVencimento"), QStringLiteral("Parcelas em Aberto"),
                             {{QStringLiteral("edtVencimento"), QStringLiteral("&Vencidas até"), ui::formatDate(sys::today()), false, false, 10, true}},
                             this);
    if (!janela.pergunta())
        return;
    const QDate ate = QDate::fromString(janela.texto(QStringLiteral("edtVencimento")), QStringLiteral("dd/MM/yyyy"));
    if (!ate.isValid())
        throw RuleError(QStringLiteral("Data inválida !!!"));
    Listagem l;
    l.titulo = QStringLiteral("Contas a Receber em Aberto");
    l.sql = SqlDasParcelasEmAberto();
    l.parametros = {{QStringLiteral("vencimento"), ate}};
    l.chave = {QStringLiteral("Controle")};
    l.linhasDoTitulo = {QStringLiteral("Vencimento até ") + ui::formatDate(ate)};
    l.colunas = {{QStringLiteral("Cliente"), QStringLiteral("CodigoCliente"), 10, Qt::AlignRight, QStringLiteral("0")},
                 {QStringLiteral("Nome"), QStringLiteral("Nome"), 40},
                 {QStringLiteral("Venda"), QStringLiteral("CodigoNota"), 12},
                 {QStringLiteral("Parcela"), QStringLiteral("Controles"), 14},
                 {QStringLiteral("Vencimento"), QStringLiteral("DataVenc"), 16, Qt::AlignLeft, QStringLiteral("dd/mm/yyyy")},
                 {QStringLiteral("Valor R$"), QStringLiteral("Valor"), 18, Qt::AlignRight, Centavos::mascara()}};
    l.grupo = [](const data::RowRef &r) { return r.value(QStringLiteral("CodigoCliente")); };
    l.cabecalhoDoGrupo = [](const data::RowRef &r) { return r.value(QStringLiteral("Nome")).toString(); };
    l.rotuloSubTotal = QStringLiteral("Total do Cliente");
    l.somasDoGrupo = {QStringLiteral("Valor")};
    l.rotuloContagem = QStringLiteral("Total de Parcelas : ");
    l.somasDoResumo = {QStringLiteral("Valor")};
    report::preview(MontaListagem(DM->MyConnection1, DM->nomeLoja(), l));
    LiberaMemoria();
}

// RelatorioDoPeriodo supplies the chosen start and end dates to the lambda, which builds the
// listing. Receipts are grouped by especie, with Juros, Desconto and TotalPg summed per group and
// overall; Valor is shown but not summed.
void TFrmCadastroReceber::relatorioRecebidos()
{
    RelatorioDoPeriodo([](const QDate &inicial, const QDate &final) {
        Listagem l;
        l.titulo = QStringLiteral("Recebimentos do Período por Espécie");
        l.sql = SqlDosRecebimentosDoPeriodo();
        l.parametros = {{QStringLiteral("inicio"), inicial}, {QStringLiteral("fim"), final}};
        l.chave = {QStringLiteral("Controle")};
        l.linhasDoTitulo = {QStringLiteral("Período: ") + TextoDoPeriodo(inicial, final)};
        const QString dinheiro = Centavos::mascara();
        l.colunas = {{QStringLiteral("Pago em"), QStringLiteral("DataQuitacao"), 14, Qt::AlignLeft, QStringLiteral("dd/mm/yyyy")},
                     {QStringLiteral("Cliente"), QStringLiteral("Nome"), 36},
                     {QStringLiteral("Parcela"), QStringLiteral("Controles"), 14},
                     {QStringLiteral("Valor"), QStringLiteral("Valor"), 14, Qt::AlignRight, dinheiro},
                     {QStringLiteral("Juros"), QStringLiteral("Juros"), 12, Qt::AlignRight, dinheiro},
                     {QStringLiteral("Desconto"), QStringLiteral("Desconto"), 12, Qt::AlignRight, dinheiro},
                     {QStringLiteral("Pago R$"), QStringLiteral("TotalPg"), 14, Qt::AlignRight, dinheiro}};
        l.grupo = [](const data::RowRef &r) { return r.value(QStringLiteral("especie")); };
        l.cabecalhoDoGrupo = [](const data::RowRef &r) { return QStringLiteral("Espécie: ") + r.value(QStringLiteral("especie")).toString(); };
        l.rotuloSubTotal = QStringLiteral("Total da Espécie");
        l.somasDoGrupo = {QStringLiteral("Juros"), QStringLiteral("Desconto"), QStringLiteral("TotalPg")};
        l.rotuloContagem = QStringLiteral("Total de Parcelas : ");
        l.somasDoResumo = {QStringLiteral("Juros"), QStringLiteral("Desconto"), QStringLiteral("TotalPg")};
        return MontaListagem(DM->MyConnection1, DM->nomeLoja(), l);
    });
}

// The customer code comes prefilled from the current row; anything that does not parse as a number
// is refused before the queries. The name read here appears only in the title line. The statement
// is landscape and totals only TotalPg.
void TFrmCadastroReceber::extratoDoCliente()
{
    QString cliente;
    if (grdParcelas->currentRow() >= 0 && grdParcelas->currentRow() < m_parcelas.size())
        cliente = m_parcelas.at(grdParcelas->currentRow()).codigoCliente.toString();
    TFrmDigiteValores janela(QStringLiteral("TFrmExtrato"), QStringLiteral("Extrato do Cliente"),
                             {{QStringLiteral("edtCliente"), QStringLiteral("&Código do Cliente"), cliente, false, false, 10, true}}, this);
    if (!janela.pergunta())
        return;
    bool ok = false;
    const double codigo = janela.texto(QStringLiteral("edtCliente")).toDouble(&ok);
    if (!ok)
        throw RuleError(QStringLiteral("Código do cliente inválido !!!"));
    const QString nome =
        DM->MyConnection1.scalar(QStringLiteral("SELECT Nome FROM cliente WHERE Codigocliente = :c LIMIT 1"), {{QStringLiteral("c"), codigo}}).toString();
    Listagem l;
    l.titulo = QStringLiteral("Extrato do Cliente");
    l.sql = SqlDoExtratoDoCliente();
    l.parametros = {{QStringLiteral("cliente"), codigo}};
    l.chave = {QStringLiteral("Controle")};
    l.paisagem = true;
    l.linhasDoTitulo = {QStringLiteral("Cliente: %1 - %2").arg(janela.texto(QStringLiteral("edtCliente")), nome)};
    const QString dinheiro = Centavos::mascara();
    l.colunas = {{QStringLiteral("Venda"), QStringLiteral("CodigoNota"), 12},
                 {QStringLiteral("Parcela"), QStringLiteral("Controles"), 14},
                 {QStringLiteral("Emissão"), QStringLiteral("DataEmissao"), 14, Qt::AlignLeft, QStringLiteral("dd/mm/yyyy")},
                 {QStringLiteral("Vencimento"), QStringLiteral("DataVenc"), 14, Qt::AlignLeft, QStringLiteral("dd/mm/yyyy")},
                 {QStringLiteral("Quitação"), QStringLiteral("DataQuitacao"), 14, Qt::AlignLeft, QStringLiteral("dd/mm/yyyy")},
                 {QStringLiteral("Inativa em"), QStringLiteral("dInativotLan"), 14, Qt::AlignLeft, QStringLiteral("dd/mm/yyyy")},
                 {QStringLiteral("Valor"), QStringLiteral("Valor"), 14, Qt::AlignRight, dinheiro},
                 {QStringLiteral("Juros"), QStringLiteral("Juros"), 12, Qt::AlignRight, dinheiro},
                 {QStringLiteral("Desconto"), QStringLiteral("Desconto"), 12, Qt::AlignRight, dinheiro},
                 {QStringLiteral("Pago R$"), QStringLiteral("TotalPg"), 14, Qt::AlignRight, dinheiro},
                 {QStringLiteral("Forma"), QStringLiteral("especie"), 16}};
    l.rotuloContagem = QStringLiteral("Total de Parcelas : ");
    l.somasDoResumo = {QStringLiteral("TotalPg")};
    report::preview(MontaListagem(DM->MyConnection1, DM->nomeLoja(), l));
    LiberaMemoria();
}
