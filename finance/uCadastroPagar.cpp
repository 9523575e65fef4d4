/*
 * Payables management, with two dialogs and a main window. TFrmContaPagar validates a new or
 * edited payable into m_dados. TFrmPagamento collects a payment for one or several payables into
 * m_pagamento. TFrmCadastroPagar searches with BuscaContasPagar into m_contas, draws them with
 * mostra, and maps the selected grid rows back to m_contas by row number for its actions. Every
 * write action calls busca afterwards, and also when the write throws RuleError before rethrowing,
 * so the list shows the database as it is before the error is shown.
 */
#include "finance/uCadastroPagar.h"
#include "app/uDM.h"
#include "common/Listagem.h"
#include "common/Permissao.h"
#include "common/RelatorioPeriodo.h"
#include "common/UsuarioAtual.h"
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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The program code shared by programa() and every button of the main window.
const QString kTsf = QStringLiteral("TSF");

// Eleven headers. mostra builds each row's items in this same order.
const QStringList kColunasConta = {QStringLiteral("Fornecedor"), QStringLiteral("Documento"), QStringLiteral("Emissão"),
                                   QStringLiteral("Vencimento"), QStringLiteral("Valor R$"),  QStringLiteral("Situação"),
                                   QStringLiteral("Pago em"),    QStringLiteral("Pago R$"),   QStringLiteral("De"),
                                   QStringLiteral("Centro de Custo"), QStringLiteral("Tipo")};

// A list of codes and names; the first item, when given, stands for none.
void carregaLista(QComboBox *lista, const QString &sql, const QString &nenhum)
{
    lista->clear();
    if (!nenhum.isNull())
        lista->addItem(nenhum, QVariant());
    QSqlQuery q = DM->MyConnection1.execute(sql);
    while (q.next())
        lista->addItem(q.value(1).toString(), q.value(0));
}

// Codes are compared as numbers, so integer and decimal forms of the same code match. Items with
// invalid data (the "none" entry) are skipped. A null code or no match leaves the current index
// unchanged.
void escolheCodigo(QComboBox *lista, const QVariant &codigo)
{
    for (int i = 0; i < lista->count(); ++i)
        if (!codigo.isNull() && lista->itemData(i).isValid() && lista->itemData(i).toDouble() == codigo.toDouble()) {
            lista->setCurrentIndex(i);
            return;
        }
}

// At most 20 rows of the dropdown are visible at once.
QComboBox *listaDeEscolha(QWidget *pai, const QString &nome, int largura)
{
    auto *lista = new QComboBox(pai);
    lista->setObjectName(nome);
    lista->setMinimumWidth(largura);
    lista->setMaxVisibleItems(20);
    return lista;
}

// Suppliers past the first 5000 by name are absent from both supplier lists.
const QString kSqlFornecedores = QStringLiteral("SELECT CodigoFornecedor, Nome FROM fornecedor ORDER BY Nome LIMIT 5000");
const QString kSqlGerenciais = QStringLiteral("SELECT codigogerencial, Gerencial FROM contagerencial ORDER BY Gerencial");
const QString kSqlTipos = QStringLiteral("SELECT CODIGOTIPO, DESCTIPO FROM tipos ORDER BY DESCTIPO");

QDateEdit *caixaDeData(QWidget *pai, const QString &nome, const QDate &data)
{
    auto *caixa = new QDateEdit(data, pai);
    caixa->setObjectName(nome);
    caixa->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    caixa->setCalendarPopup(true);
    return caixa;
}

// Paid is green and overdue is red. Open returns an invalid QColor, which mostra takes as "keep
// the default background".
QColor corDaConta(ContaPagar::Situacao s)
{
    switch (s) {
    case ContaPagar::Situacao::Paga:
        return QColor(0xc8, 0xf0, 0xc8);
    case ContaPagar::Situacao::Vencida:
        return QColor(0xff, 0xc8, 0xc8);
    case ContaPagar::Situacao::Aberta:
        break;
    }
    return {};
}

} // namespace

// ---------------------------------------------------------------- bill

TFrmContaPagar::TFrmContaPagar(const ContaPagar *conta, QWidget *parent) : QDialog(parent), m_alteracao(conta != nullptr)
{
    // A null conta means inclusion. A non-null conta switches titles, labels and limits to editing
    // and fills the fields from it.
    setObjectName(QStringLiteral("TFrmContaPagar"));
    setWindowTitle(m_alteracao ? QStringLiteral("Alteração de Conta a Pagar") : QStringLiteral("Inclusão de Conta a Pagar"));
    setModal(true);
    auto *grade = new QGridLayout;
    ui::FormGrid form(this, grade);
    cboFornecedor = listaDeEscolha(this, QStringLiteral("cboFornecedor"), 360);
    cboFornecedor->setEditable(true);
    cboFornecedor->setInsertPolicy(QComboBox::NoInsert);
    // The supplier box is editable but never adds typed text as an item. Index -1 starts it blank,
    // so a supplier must be picked or typed.
    carregaLista(cboFornecedor, kSqlFornecedores, QString());
    cboFornecedor->setCurrentIndex(-1);
    form.add(QStringLiteral("&Fornecedor"), cboFornecedor);
    edtDocumento = new QLineEdit(this);
    edtDocumento->setObjectName(QStringLiteral("edtDocumento"));
    edtDocumento->setMaxLength(m_alteracao ? 10 : 7); // room for "/n" of the instalments
    edtDocumento->setFixedWidth(140);
    ui::forceUpperCase(edtDocumento);
    form.add(QStringLiteral("&Documento"), edtDocumento, 1, Qt::AlignLeft);
    edtEmissao = caixaDeData(this, QStringLiteral("edtEmissao"), sys::today());
    form.add(QStringLiteral("&Emissão"), edtEmissao, 1, Qt::AlignLeft);
    // The first due date defaults to 30 days from today, matching the 30-day default gap between
    // instalments.
    edtVencimento = caixaDeData(this, QStringLiteral("edtVencimento"), sys::today().addDays(30));
    form.add(m_alteracao ? QStringLiteral("&Vencimento") : QStringLiteral("1º &Vencimento"), edtVencimento, 1, Qt::AlignLeft);
    edtValor = CaixaDeValor(this, QStringLiteral("edtValor"));
    form.add(m_alteracao ? QStringLiteral("V&alor R$") : QStringLiteral("V&alor Total R$"), edtValor, 1, Qt::AlignLeft);
    edtParcelas = new QSpinBox(this);
    edtParcelas->setObjectName(QStringLiteral("edtParcelas"));
    // Instalments run from 1 to 120 and the gap from 1 to 365 days. Both fields are hidden when
    // editing, and confirma then forces a single instalment.
    edtParcelas->setRange(1, 120);
    edtDias = new QSpinBox(this);
    edtDias->setObjectName(QStringLiteral("edtDias"));
    edtDias->setRange(1, 365);
    edtDias->setValue(30);
    if (!m_alteracao) {
        form.add(QStringLiteral("&Parcelas"), edtParcelas, 1, Qt::AlignLeft);
        form.add(QStringLiteral("Dias entre parcela&s"), edtDias, 1, Qt::AlignLeft);
    } else {
        edtParcelas->hide();
        edtDias->hide();
    }
    cboTipo = listaDeEscolha(this, QStringLiteral("cboTipo"), 260);
    // The "" argument adds a blank first item, so the expense type and cost centre may be left
    // empty.
    carregaLista(cboTipo, kSqlTipos, QStringLiteral(""));
    form.add(QStringLiteral("&Tipo de Despesa"), cboTipo, 1, Qt::AlignLeft);
    cboGerencial = listaDeEscolha(this, QStringLiteral("cboGerencial"), 260);
    carregaLista(cboGerencial, kSqlGerenciais, QStringLiteral(""));
    form.add(QStringLiteral("&Centro de Custo"), cboGerencial, 1, Qt::AlignLeft);
    edtObs = new QPlainTextEdit(this);
    edtObs->setObjectName(QStringLiteral("edtObs"));
    edtObs->setTabChangesFocus(true);
    edtObs->setFixedHeight(60);
    form.add(QStringLiteral("&Obs"), edtObs);
    auto *botoes = ui::okCancelRow(this, btnConfirmar, btnCancelar, QStringLiteral("C&onfirmar"), QStringLiteral("Ca&ncelar"));
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // With auto-default off, pressing Enter in a field is left to ui::enterAsTab instead of
    // pressing a button.
    btnConfirmar->setAutoDefault(false);
    btnCancelar->setAutoDefault(false);
    // A RuleError from confirma is thrown before accept(), so the dialog stays open with focus on
    // the offending field.
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { ui::runCommand([this] { confirma(); }); });
    // The notes box is not in this list, so Enter there inserts a new line.
    for (QWidget *w : std::initializer_list<QWidget *>{cboFornecedor, edtDocumento, edtEmissao, edtVencimento, edtValor, edtParcelas, edtDias,
                                                       cboTipo, cboGerencial})
        ui::enterAsTab(this, w);
    QWidget *anterior = cboFornecedor;
    for (QWidget *w : std::initializer_list<QWidget *>{edtDocumento, edtEmissao, edtVencimento, edtValor, edtParcelas, edtDias, cboTipo,
                                                       cboGerencial, edtObs, btnConfirmar, btnCancelar}) {
        setTabOrder(anterior, w);
        anterior = w;
    }
    // Invalid stored dates fall back to today, so the date boxes always hold a real date.
    if (conta) {
        escolheCodigo(cboFornecedor, conta->codigoFornecedor);
        edtDocumento->setText(conta->nota);
        edtEmissao->setDate(conta->emissao.isValid() ? conta->emissao : sys::today());
        edtVencimento->setDate(conta->vencimento.isValid() ? conta->vencimento : sys::today());
        edtValor->setText(conta->valor.texto());
        escolheCodigo(cboTipo, conta->codigoTipo);
        escolheCodigo(cboGerencial, conta->codigoGerencial);
        edtObs->setPlainText(conta->obs);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grade);
    layout->addStretch();
    layout->addLayout(botoes);
    resize(620, 420);
    cboFornecedor->setFocus();
}

// Checks are made in order: supplier, then document, then a positive value. The first failure
// focuses its field and throws, and only a full pass fills m_dados and accepts.
void TFrmContaPagar::confirma()
{
    // A typed name counts once it names a supplier of the list.
    const int fornecedor = cboFornecedor->findText(cboFornecedor->currentText().trimmed(), Qt::MatchFixedString);
    if (fornecedor < 0) {
        cboFornecedor->setFocus();
        throw RuleError(QStringLiteral("Escolha o fornecedor !!!"));
    }
    m_dados.codigoFornecedor = cboFornecedor->itemData(fornecedor);
    m_dados.nota = edtDocumento->text().trimmed();
    if (m_dados.nota.isEmpty()) {
        edtDocumento->setFocus();
        throw RuleError(QStringLiteral("Informe o documento !!!"));
    }
    m_dados.emissao = edtEmissao->date();
    m_dados.vencimento = edtVencimento->date();
    // A blank or zero value fails the test below, because the total must exceed Centavos(), the
    // zero amount.
    m_dados.total = ValorDaCaixa(edtValor);
    if (m_dados.total <= Centavos()) {
        edtValor->setFocus();
        throw RuleError(QStringLiteral("Informe um valor maior que zero !!!"));
    }
    // When editing, the hidden instalment box is ignored and one instalment is stored. The day gap
    // is still read from its hidden box.
    m_dados.parcelas = m_alteracao ? 1 : edtParcelas->value();
    m_dados.dias = edtDias->value();
    // The blank item gives an invalid QVariant here, meaning no type or centre.
    m_dados.codigoTipo = cboTipo->currentData();
    m_dados.codigoGerencial = cboGerencial->currentData();
    m_dados.obs = edtObs->toPlainText();
    accept();
}

// ---------------------------------------------------------------- payment

TFrmPagamento::TFrmPagamento(const QList<ContaPagar> &contas, QWidget *parent) : QDialog(parent), m_contas(contas)
{
    // The payables are copied into m_contas. Their total due (devido) both labels the dialog and
    // pre-fills the paid value.
    setObjectName(QStringLiteral("TFrmPagamento"));
    setWindowTitle(QStringLiteral("Pagamento de Contas"));
    setModal(true);
    auto *grade = new QGridLayout;
    ui::FormGrid form(this, grade);
    QStringList rotulos;
    Centavos devido;
    for (const ContaPagar &c : contas) {
        rotulos << QStringLiteral("%1 (%2)").arg(c.nota, c.fornecedor);
        devido += c.valor;
    }
    // With two payables of 100 and 50, the label reads "2 conta(s): ", then both "nota
    // (fornecedor)" texts, then the amount 150.
    auto *lblContas = new QLabel(QStringLiteral("%1 conta(s): %2  -  R$ %3").arg(contas.size()).arg(rotulos.join(QStringLiteral(", ")), devido.texto()),
                                 this);
    lblContas->setObjectName(QStringLiteral("lblContas"));
    lblContas->setWordWrap(true);
    form.add(QStringLiteral("Contas"), lblContas);
    edtData = caixaDeData(this, QStringLiteral("edtData"), sys::today());
    form.add(QStringLiteral("&Data do Pagamento"), edtData, 1, Qt::AlignLeft);
    cboOrigem = listaDeEscolha(this, QStringLiteral("cboOrigem"), 200);
    // Each origin item stores the OrigemPagamento value as an int. Caixa comes first, which is why
    // the account list starts disabled.
    cboOrigem->addItem(QStringLiteral("Caixa (dinheiro)"), int(OrigemPagamento::Caixa));
    cboOrigem->addItem(QStringLiteral("Conta Bancária"), int(OrigemPagamento::Banco));
    form.add(QStringLiteral("&Pago com"), cboOrigem, 1, Qt::AlignLeft);
    cboConta = listaDeEscolha(this, QStringLiteral("cboConta"), 300);
    // Each account shows bank, branch and account number, with codigoconta as its data.
    QSqlQuery q = DM->MyConnection1.execute(QStringLiteral("SELECT codigoconta, banco, agencia, conta FROM conta ORDER BY banco, conta"));
    while (q.next())
        cboConta->addItem(QStringLiteral("%1  Ag. %2  C/C %3").arg(q.value(1).toString(), q.value(2).toString(), q.value(3).toString()), q.value(0));
    cboConta->setEnabled(false);
    form.add(QStringLiteral("C&onta"), cboConta, 1, Qt::AlignLeft);
    edtValor = CaixaDeValor(this, QStringLiteral("edtValor"));
    edtValor->setText(devido.texto());
    form.add(QStringLiteral("&Valor Pago R$"), edtValor, 1, Qt::AlignLeft);
    edtJuros = CaixaDeValor(this, QStringLiteral("edtJuros"));
    form.add(QStringLiteral("&Juros R$"), edtJuros, 1, Qt::AlignLeft);
    edtDesconto = CaixaDeValor(this, QStringLiteral("edtDesconto"));
    form.add(QStringLiteral("D&esconto R$"), edtDesconto, 1, Qt::AlignLeft);
    if (contas.size() > 1) {
        // Several payables are paid whole, without interest or discount.
        for (QLineEdit *e : {edtValor, edtJuros, edtDesconto}) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
    }
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setStyleSheet(QStringLiteral("font-weight: bold;"));
    form.add(QStringLiteral("Total"), lblTotal);
    auto *botoes = ui::okCancelRow(this, btnConfirmar, btnCancelar, QStringLiteral("&Confirmar"), QStringLiteral("&Cancelar"));
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnConfirmar->setAutoDefault(false);
    btnCancelar->setAutoDefault(false);
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { ui::runCommand([this] { confirma(); }); });
    // Only the bank origin enables the account list. Switching back to cash disables it without
    // clearing its choice, but confirma ignores it then.
    connect(cboOrigem, &QComboBox::currentIndexChanged, this,
            [this] { cboConta->setEnabled(OrigemPagamento(cboOrigem->currentData().toInt()) == OrigemPagamento::Banco); });
    // Any edit of value, interest or discount recomputes the total label.
    for (QLineEdit *e : {edtValor, edtJuros, edtDesconto})
        connect(e, &QLineEdit::textChanged, this, [this] { calcula(); });
    for (QWidget *w : std::initializer_list<QWidget *>{edtData, cboOrigem, cboConta, edtValor, edtJuros})
        ui::enterAsTab(this, w);
    // Enter in the last amount field confirms instead of moving focus.
    connect(edtDesconto, &QLineEdit::returnPressed, this, [this] { ui::runCommand([this] { confirma(); }); });
    QWidget *anterior = edtData;
    for (QWidget *w : std::initializer_list<QWidget *>{cboOrigem, cboConta, edtValor, edtJuros, edtDesconto, btnConfirmar, btnCancelar}) {
        setTabOrder(anterior, w);
        anterior = w;
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grade);
    layout->addStretch();
    layout->addLayout(botoes);
    resize(600, 340);
    // Shows the total for the pre-filled value before any edit.
    calcula();
    if (contas.size() == 1) {
        edtValor->setFocus();
        edtValor->selectAll();
    } else {
        edtData->setFocus();
    }
}

// A blank interest or discount counts as zero. A value that cannot be parsed in any of the three
// fields empties the label instead of showing a wrong total. Example: 100 paid, 5 interest, 2
// discount shows 103.
void TFrmPagamento::calcula()
{
    const auto valor = Centavos::deTexto(edtValor->text());
    const auto juros = edtJuros->text().trimmed().isEmpty() ? std::optional<Centavos>(Centavos()) : Centavos::deTexto(edtJuros->text());
    const auto desconto = edtDesconto->text().trimmed().isEmpty() ? std::optional<Centavos>(Centavos()) : Centavos::deTexto(edtDesconto->text());
    lblTotal->setText(valor && juros && desconto ? QStringLiteral("R$ ") + (*valor + *juros - *desconto).texto() : QString());
}

// m_pagamento is rebuilt from scratch on each attempt, so a failed confirm leaves nothing from the
// previous one.
void TFrmPagamento::confirma()
{
    m_pagamento = {};
    m_pagamento.data = edtData->date();
    m_pagamento.origem = OrigemPagamento(cboOrigem->currentData().toInt());
    if (m_pagamento.origem == OrigemPagamento::Banco) {
        // No index is current when the account table is empty. A bank payment then cannot be
        // confirmed.
        if (cboConta->currentIndex() < 0) {
            cboConta->setFocus();
            throw RuleError(QStringLiteral("Escolha a conta bancária !!!"));
        }
        m_pagamento.codigoConta = cboConta->currentData();
    }
    // With one payable, a value below the amount due is accepted as a partial payment. pagar()
    // reports that the rest stays open.
    if (m_contas.size() == 1) {
        PagamentoConta p{m_contas.first().controle, ValorDaCaixa(edtValor), ValorDaCaixa(edtJuros), ValorDaCaixa(edtDesconto)};
        if (p.valor <= Centavos()) {
            edtValor->setFocus();
            throw RuleError(QStringLiteral("Informe um valor maior que zero !!!"));
        }
        if (p.valor > m_contas.first().valor) {
            edtValor->setFocus();
            edtValor->selectAll();
            throw RuleError(QStringLiteral("O valor pago (R$ %1) é maior que o devido (R$ %2) !!!").arg(p.valor.texto(), m_contas.first().valor.texto()));
        }
        // The discount may not exceed value plus interest. Example: 80 paid, 0 interest and a 90
        // discount is refused.
        if (p.desconto > p.valor + p.juros) {
            edtDesconto->setFocus();
            throw RuleError(QStringLiteral("O desconto é maior que o valor pago !!!"));
        }
        m_pagamento.contas << p;
    } else {
        // With several payables, each is paid at its full amount with empty interest and discount,
        // whatever the read-only fields show.
        for (const ContaPagar &c : m_contas)
            m_pagamento.contas << PagamentoConta{c.controle, c.valor, {}, {}};
    }
    accept();
}

// ---------------------------------------------------------------- main window

InicioDoPrograma TFrmCadastroPagar::programa()
{
    return {[] { return std::make_unique<TFrmCadastroPagar>(); }, kTsf, 1};
}

TFrmCadastroPagar::TFrmCadastroPagar(QWidget *parent)
    : JanelaDoPrograma(QStringLiteral("TFrmCadastroPagar"), QStringLiteral("Contas a Pagar"), parent)
{
    // Shows the register number from the local config, which pagar() also passes with each
    // payment.
    setSubtitulo(QStringLiteral("%1  -  Caixa Nº %2  -  Usuário: %3").arg(DM->nomeLoja(), DM->config().local.numCaixa, usuario::nome()));
    adicionaBotao(QStringLiteral("btnIncluir"), QStringLiteral("&Incluir"), QStringLiteral("entrada"), kTsf, 2, [this] { incluir(); });
    adicionaBotao(QStringLiteral("btnNotaCompra"), QStringLiteral("Nota de &Compra"), QStringLiteral("fornecedor"), kTsf, 2, [this] { notaDeCompra(); });
    adicionaBotao(QStringLiteral("btnAlterar"), QStringLiteral("&Alterar"), QStringLiteral("movimento"), kTsf, 3, [this] { alterar(); });
    adicionaBotao(QStringLiteral("btnExcluir"), QStringLiteral("E&xcluir"), QStringLiteral("excluir"), kTsf, 4, [this] { excluir(); });
    adicionaBotao(QStringLiteral("btnPagarConta"), QStringLiteral("&Pagar"), QStringLiteral("pagar"), kTsf, 5, [this] { pagar(); });
    adicionaBotao(QStringLiteral("btnEstornar"), QStringLiteral("&Estornar Pagamento"), QStringLiteral("estornar"), kTsf, 6, [this] { estornar(); });
    adicionaBotao(QStringLiteral("btnAPagar"), QStringLiteral("A Pa&gar"), QStringLiteral("relatorio"), kTsf, 7, [this] { relatorioAPagar(); });
    adicionaBotao(QStringLiteral("btnPagasCentro"), QStringLiteral("Pagas por Cen&tro"), QStringLiteral("relatorio"), kTsf, 7,
                  [this] { relatorioPagas(false); });
    adicionaBotao(QStringLiteral("btnPagasFornecedor"), QStringLiteral("Pagas por F&ornecedor"), QStringLiteral("relatorio"), kTsf, 7,
                  [this] { relatorioPagas(true); });

    auto *pagina = new QWidget;
    cboSituacao = listaDeEscolha(pagina, QStringLiteral("cboSituacao"), 120);
    // Each situation item stores its FiltroPagar value as an int, which busca casts back.
    cboSituacao->addItem(QStringLiteral("Em aberto"), int(FiltroPagar::Abertas));
    cboSituacao->addItem(QStringLiteral("Vencidas"), int(FiltroPagar::Vencidas));
    cboSituacao->addItem(QStringLiteral("Pagas"), int(FiltroPagar::Pagas));
    cboSituacao->addItem(QStringLiteral("Todas"), int(FiltroPagar::Todas));
    auto *rotuloSituacao = new QLabel(QStringLiteral("Sit&uação"), pagina);
    rotuloSituacao->setBuddy(cboSituacao);
    chkPeriodo = new QCheckBox(QStringLiteral("Pe&ríodo"), pagina);
    chkPeriodo->setObjectName(QStringLiteral("chkPeriodo"));
    const QDate hoje = sys::today();
    // The period defaults to the current month, from the 1st to its last day. It stays disabled
    // until chkPeriodo is checked.
    edtDe = caixaDeData(pagina, QStringLiteral("edtDe"), QDate(hoje.year(), hoje.month(), 1));
    edtAte = caixaDeData(pagina, QStringLiteral("edtAte"), QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    edtDe->setEnabled(false);
    edtAte->setEnabled(false);
    cboFornecedor = listaDeEscolha(pagina, QStringLiteral("cboFornecedor"), 260);
    // The "all" entries carry null data, which busca passes on as no filter.
    carregaLista(cboFornecedor, kSqlFornecedores, QStringLiteral("Todos os fornecedores"));
    cboGerencial = listaDeEscolha(pagina, QStringLiteral("cboGerencial"), 200);
    carregaLista(cboGerencial, kSqlGerenciais, QStringLiteral("Todos os centros de custo"));
    auto *btnBuscar = new QPushButton(QStringLiteral("&Buscar"), pagina);
    btnBuscar->setObjectName(QStringLiteral("btnBuscar"));
    auto *linhaBusca = new QHBoxLayout;
    linhaBusca->addWidget(rotuloSituacao);
    linhaBusca->addWidget(cboSituacao);
    linhaBusca->addWidget(chkPeriodo);
    linhaBusca->addWidget(edtDe);
    linhaBusca->addWidget(new QLabel(QStringLiteral("a"), pagina));
    linhaBusca->addWidget(edtAte);
    linhaBusca->addWidget(cboFornecedor, 1);
    linhaBusca->addWidget(cboGerencial);
    linhaBusca->addWidget(btnBuscar);
    grdContas = ListaDoPrograma(pagina, QStringLiteral("grdContas"), kColunasConta, true);
    grdContas->setColumnWidth(0, 260);
    grdContas->setColumnWidth(9, 180);
    auto *legenda = new QLabel(QStringLiteral("Verde => Conta Paga    Vermelha => Conta Vencida"), pagina);
    lblResumo = new QLabel(pagina);
    lblResumo->setObjectName(QStringLiteral("lblResumo"));
    lblResumo->setStyleSheet(QStringLiteral("font-weight: bold; padding: 4px;"));
    auto *layout = new QVBoxLayout(pagina);
    layout->addLayout(linhaBusca);
    layout->addWidget(grdContas, 1);
    layout->addWidget(legenda);
    layout->addWidget(lblResumo);
    setPagina(pagina);
    QWidget *anterior = cboSituacao;
    for (QWidget *w : std::initializer_list<QWidget *>{chkPeriodo, edtDe, edtAte, cboFornecedor, cboGerencial, btnBuscar, grdContas}) {
        setTabOrder(anterior, w);
        anterior = w;
    }
    connect(chkPeriodo, &QCheckBox::toggled, this, [this](bool marcado) {
        edtDe->setEnabled(marcado);
        edtAte->setEnabled(marcado);
    });
    connect(btnBuscar, &QPushButton::clicked, this, [this] { ui::runCommand([this] { busca(); }); });
    // activated fires only on a user's pick, not when code changes the index, so loading the lists
    // does not trigger searches.
    for (QComboBox *lista : {cboSituacao, cboFornecedor, cboGerencial})
        connect(lista, &QComboBox::activated, this, [this] { ui::runCommand([this] { busca(); }); });
    // Activating a row runs the same action as the Pagar button.
    connect(grdContas, &QTableWidget::itemActivated, this, [this] { executa(QStringLiteral("btnPagarConta")); });
    ui::runCommand([this] { busca(); });
    cboSituacao->setFocus();
}

QDateTime TFrmCadastroPagar::agora() const
{
    return QDateTime(sys::today(), sys::timeOfDay());
}

// The period is only sent when checked. Otherwise de and ate keep their defaults in BuscaPagar. A
// reversed period throws before any query runs.
void TFrmCadastroPagar::busca()
{
    BuscaPagar b;
    b.filtro = FiltroPagar(cboSituacao->currentData().toInt());
    if (chkPeriodo->isChecked()) {
        if (edtAte->date() < edtDe->date())
            throw RuleError(QStringLiteral("A data final é anterior à inicial !!!"));
        b.de = edtDe->date();
        b.ate = edtAte->date();
    }
    b.codigoFornecedor = cboFornecedor->currentData();
    b.codigoGerencial = cboGerencial->currentData();
    m_contas = BuscaContasPagar(DM->MyConnection1, b, sys::today());
    mostra();
}

// Each payable's situation is computed against today at drawing time, so an open payable shows as
// overdue once a refresh happens after its due date.
void TFrmCadastroPagar::mostra()
{
    const QDate hoje = sys::today();
    grdContas->setUpdatesEnabled(false);
    // clearContents deletes the old items before the row count is set to the new list.
    grdContas->clearContents();
    grdContas->setRowCount(int(m_contas.size()));
    Centavos aberto, vencido, pago;
    for (int r = 0; r < m_contas.size(); ++r) {
        const ContaPagar &c = m_contas.at(r);
        const ContaPagar::Situacao s = c.situacao(hoje);
        // Paid payables add what was paid. All others add their amount to "open", and overdue ones
        // also to "overdue", so the overdue total is part of the open total. Example: 100 not due,
        // 50 overdue and one paid with 30 give 150, 50 and 30.
        if (s == ContaPagar::Situacao::Paga)
            pago += c.totalPago;
        else
            aberto += c.valor;
        if (s == ContaPagar::Situacao::Vencida)
            vencido += c.valor;
        const QList<QTableWidgetItem *> itens = {
            CelulaDaLista(c.fornecedor), CelulaDaLista(c.nota), CelulaDaLista(ui::formatDate(c.emissao)),
            CelulaDaLista(ui::formatDate(c.vencimento)), CelulaDaLista(c.valor.texto(), true), CelulaDaLista(ContaPagar::textoDaSituacao(s)),
            CelulaDaLista(ui::formatDate(c.quitacao)), CelulaDaLista(s == ContaPagar::Situacao::Paga ? c.totalPago.texto() : QString(), true),
            CelulaDaLista(c.especie), CelulaDaLista(c.gerencial), CelulaDaLista(c.tipo)};
        const QColor cor = corDaConta(s);
        for (int col = 0; col < itens.size(); ++col) {
            if (cor.isValid())
                itens.at(col)->setBackground(cor);
            grdContas->setItem(r, col, itens.at(col));
        }
    }
    grdContas->setUpdatesEnabled(true);
    lblResumo->setText(QStringLiteral("%1 conta(s)   Em aberto: R$ %2   Vencido: R$ %3   Pago: R$ %4")
                           .arg(m_contas.size())
                           .arg(aberto.texto(), vencido.texto(), pago.texto()));
    // Preselects the first row so the single-row actions have a target straight away.
    if (!m_contas.isEmpty())
        grdContas->selectRow(0);
}

// Selected rows past the end of m_contas are skipped. The copies are sorted by due date with a
// stable sort, so equal dates keep grid order. That order is the one the payment dialog lists and
// pays in.
QList<ContaPagar> TFrmCadastroPagar::escolhidas() const
{
    QList<ContaPagar> contas;
    const QModelIndexList linhas = grdContas->selectionModel()->selectedRows();
    for (const QModelIndex &i : linhas)
        if (i.row() < m_contas.size())
            contas << m_contas.at(i.row());
    std::stable_sort(contas.begin(), contas.end(), [](const ContaPagar &a, const ContaPagar &b) { return a.vencimento < b.vencimento; });
    if (contas.isEmpty())
        throw RuleError(QStringLiteral("Escolha as contas na lista !!!"));
    return contas;
}

// Exactly one selected row is required. The reference points into m_contas, which busca replaces,
// so callers take a copy before any refresh.
const ContaPagar &TFrmCadastroPagar::umaEscolhida() const
{
    const QModelIndexList linhas = grdContas->selectionModel()->selectedRows();
    if (linhas.size() != 1 || linhas.first().row() >= m_contas.size())
        throw RuleError(QStringLiteral("Escolha uma conta na lista !!!"));
    return m_contas.at(linhas.first().row());
}

void TFrmCadastroPagar::incluir()
{
    TFrmContaPagar janela(nullptr, this);
    if (ui::messages().execModal(janela) != QDialog::Accepted)
        return;
    // The dialog returns the data. The user name is added here, since the dialog does not set it.
    NovaContaPagar d = janela.dados();
    d.usuario = usuario::nome();
    // The returned list holds the new payables, one per instalment, and only its size is used in
    // the message.
    const QList<int> novas = LancaContaPagar(DM->MyConnection1, d, agora());
    busca();
    ui::showMessage(QStringLiteral("%1 conta(s) lançada(s): R$ %2").arg(novas.size()).arg(d.total.texto()));
}

void TFrmCadastroPagar::alterar()
{
    // A copy, because busca below replaces m_contas.
    const ContaPagar conta = umaEscolhida();
    // Paid payables cannot be edited. Their payment must be reversed first.
    if (conta.situacao(sys::today()) == ContaPagar::Situacao::Paga)
        throw RuleError(QStringLiteral("Esta conta já foi paga: estorne o pagamento para alterá-la !!!"));
    TFrmContaPagar janela(&conta, this);
    if (ui::messages().execModal(janela) != QDialog::Accepted)
        return;
    try {
        AlteraContaPagar(DM->MyConnection1, conta.controle, janela.dados());
    } catch (const RuleError &) {
        busca();
        throw;
    }
    busca();
}

void TFrmCadastroPagar::excluir()
{
    const ContaPagar conta = umaEscolhida();
    if (conta.situacao(sys::today()) == ContaPagar::Situacao::Paga)
        throw RuleError(QStringLiteral("Esta conta já foi paga: estorne o pagamento para excluí-la !!!"));
    // Nothing is deleted unless the user confirms.
    if (!ui::messages().confirm(QStringLiteral("Excluir"),
                                QStringLiteral("Excluir a conta %1 de %2, R$ %3 ?").arg(conta.nota, conta.fornecedor, conta.valor.texto())))
        return;
    try {
        ExcluiContaPagar(DM->MyConnection1, conta.controle);
    } catch (const RuleError &) {
        busca();
        throw;
    }
    busca();
}

void TFrmCadastroPagar::pagar()
{
    const QList<ContaPagar> contas = escolhidas();
    // One paid payable in the selection rejects the whole payment before the dialog opens.
    for (const ContaPagar &c : contas)
        if (c.situacao(sys::today()) == ContaPagar::Situacao::Paga)
            throw RuleError(QStringLiteral("A conta %1 já está paga !!!").arg(c.nota));
    TFrmPagamento janela(contas, this);
    if (ui::messages().execModal(janela) != QDialog::Accepted)
        return;
    PagamentoContas p = janela.pagamento();
    p.usuario = usuario::nome();
    // The payment is tied to this desktop's register, like the subtitle's number.
    p.numCaixa = DM->config().local.numCaixa;
    ResultadoPagamento resultado;
    try {
        resultado = PagaContas(DM->MyConnection1, p, agora());
    } catch (const RuleError &) {
        busca(); // paid on another desktop meanwhile: show it as it is now
        throw;
    }
    busca();
    QString texto = QStringLiteral("Pagamento registrado: R$ %1").arg(resultado.total.texto());
    if (!resultado.restantes.isEmpty())
        texto += QStringLiteral("\nO restante ficou em aberto com o mesmo vencimento.");
    ui::showMessage(texto);
}

// Only a paid payable can be reversed. Species "BANCO" is reported as going back to the bank
// account, and any other species as going back to the register.
void TFrmCadastroPagar::estornar()
{
    const ContaPagar conta = umaEscolhida();
    if (conta.situacao(sys::today()) != ContaPagar::Situacao::Paga)
        throw RuleError(QStringLiteral("A conta %1 não está paga !!!").arg(conta.nota));
    const QString destino = conta.especie == QLatin1String("BANCO") ? QStringLiteral("creditado na conta bancária")
                                                                    : QStringLiteral("devolvido ao caixa");
    if (!ui::messages().confirm(QStringLiteral("Estornar"), QStringLiteral("Estornar o pagamento da conta %1 (R$ %2, %3) ?")
                                                              .arg(conta.nota, conta.totalPago.texto(), destino)))
        return;
    try {
        EstornaPagamentoConta(DM->MyConnection1, conta.controle, usuario::nome(), DM->config().local.numCaixa, agora());
    } catch (const RuleError &) {
        busca();
        throw;
    }
    busca();
}

void TFrmCadastroPagar::notaDeCompra()
{
    // Lists purchase notes that have no payables yet. An empty list throws before any dialog is
    // built.
    const QList<NotaAPagar> notas = NotasSemContasPagar(DM->MyConnection1);
    if (notas.isEmpty())
        throw RuleError(QStringLiteral("Não há notas de compra com contas a lançar !!!"));
    QDialog janela(this);
    janela.setObjectName(QStringLiteral("TFrmNotasCompra"));
    janela.setWindowTitle(QStringLiteral("Notas de Compra sem Contas a Pagar"));
    auto *lista = new QTableWidget(int(notas.size()), 6, &janela);
    lista->setObjectName(QStringLiteral("grdNotas"));
    lista->setHorizontalHeaderLabels({QStringLiteral("Controle"), QStringLiteral("Nº Nota"), QStringLiteral("Fornecedor"), QStringLiteral("Entrada"),
                                      QStringLiteral("Valor R$"), QStringLiteral("Condição")});
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->verticalHeader()->hide();
    lista->horizontalHeader()->setStretchLastSection(true);
    lista->setColumnWidth(2, 260);
    for (int r = 0; r < notas.size(); ++r) {
        const NotaAPagar &n = notas.at(r);
        const QStringList textos = {n.codigoNota.toString(), n.notaFiscal, n.fornecedor, ui::formatDate(n.entrada), n.valor.texto(), n.condicao};
        for (int c = 0; c < textos.size(); ++c)
            lista->setItem(r, c, CelulaDaLista(textos.at(c), c == 0 || c == 4));
    }
    lista->selectRow(0);
    QPushButton *btnLancar = nullptr;
    QPushButton *btnFechar = nullptr;
    auto *botoes = ui::okCancelRow(&janela, btnLancar, btnFechar, QStringLiteral("&Lançar Contas"), QStringLiteral("&Fechar"));
    btnLancar->setObjectName(QStringLiteral("btnLancar"));
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    // Activating a row accepts the dialog, just as the launch button does.
    connect(lista, &QTableWidget::itemActivated, &janela, &QDialog::accept);
    auto *layout = new QVBoxLayout(&janela);
    layout->addWidget(lista, 1);
    layout->addLayout(botoes);
    janela.resize(820, 420);
    lista->setFocus();
    // Closing the dialog, or having no current row, launches nothing.
    if (ui::messages().execModal(janela) != QDialog::Accepted || lista->currentRow() < 0)
        return;
    const NotaAPagar &nota = notas.at(lista->currentRow());
    // Creates the note's payables from its own data. The returned list is only counted for the
    // message.
    const QList<int> novas = LancaContasDaNota(DM->MyConnection1, nota.codigoNota, usuario::nome(), agora());
    busca();
    ui::showMessage(QStringLiteral("Nota %1: %2 conta(s) lançada(s), R$ %3").arg(nota.notaFiscal).arg(novas.size()).arg(nota.valor.texto()));
}

void TFrmCadastroPagar::relatorioAPagar()
{
    // Payables due in the period, grouped by due date, with a subtotal of Valor per day and a
    // final count and sum.
    RelatorioDoPeriodo([](const QDate &inicial, const QDate &final) {
        Listagem l;
        l.titulo = QStringLiteral("Contas a Pagar do Período");
        l.sql = SqlDasContasAPagar();
        l.parametros = {{QStringLiteral("inicio"), inicial}, {QStringLiteral("fim"), final}};
        l.chave = {QStringLiteral("Controle")};
        l.linhasDoTitulo = {QStringLiteral("Vencimento: ") + TextoDoPeriodo(inicial, final)};
        l.colunas = {{QStringLiteral("Vencimento"), QStringLiteral("Datavenc"), 14, Qt::AlignLeft, QStringLiteral("dd/mm/yyyy")},
                     {QStringLiteral("Documento"), QStringLiteral("Nota"), 12},
                     {QStringLiteral("Fornecedor"), QStringLiteral("Fornecedor"), 40},
                     {QStringLiteral("Centro de Custo"), QStringLiteral("Centro"), 26},
                     {QStringLiteral("Valor R$"), QStringLiteral("Valor"), 14, Qt::AlignRight, Centavos::mascara()}};
        l.grupo = [](const data::RowRef &r) { return r.value(QStringLiteral("Datavenc")); };
        l.cabecalhoDoGrupo = [](const data::RowRef &r) { return QStringLiteral("Vencimento: ") + ui::formatDate(r.value(QStringLiteral("Datavenc")).toDate()); };
        l.rotuloSubTotal = QStringLiteral("Total do Dia");
        l.somasDoGrupo = {QStringLiteral("Valor")};
        l.rotuloContagem = QStringLiteral("Total de Contas : ");
        l.somasDoResumo = {QStringLiteral("Valor")};
        return MontaListagem(DM->MyConnection1, DM->nomeLoja(), l);
    });
}

void TFrmCadastroPagar::relatorioPagas(bool porFornecedor)
{
    // porFornecedor picks both the SQL and the grouping field. The third column shows the other of
    // supplier and cost centre, so it never repeats the group header.
    RelatorioDoPeriodo([porFornecedor](const QDate &inicial, const QDate &final) {
        const QString grupo = porFornecedor ? QStringLiteral("Fornecedor") : QStringLiteral("Centro");
        const QString outro = porFornecedor ? QStringLiteral("Centro") : QStringLiteral("Fornecedor");
        Listagem l;
        l.titulo = porFornecedor ? QStringLiteral("Contas Pagas do Período por Fornecedor") : QStringLiteral("Contas Pagas do Período por Centro de Custo");
        l.sql = porFornecedor ? SqlDasContasPagasPorFornecedor() : SqlDasContasPagasPorGerencial();
        l.parametros = {{QStringLiteral("inicio"), inicial}, {QStringLiteral("fim"), final}};
        l.chave = {QStringLiteral("Controle")};
        l.linhasDoTitulo = {QStringLiteral("Pagamento: ") + TextoDoPeriodo(inicial, final)};
        l.colunas = {{QStringLiteral("Pago em"), QStringLiteral("Dataquitacao"), 14, Qt::AlignLeft, QStringLiteral("dd/mm/yyyy")},
                     {QStringLiteral("Documento"), QStringLiteral("Nota"), 12},
                     {porFornecedor ? QStringLiteral("Centro de Custo") : QStringLiteral("Fornecedor"), outro, 40},
                     {QStringLiteral("De"), QStringLiteral("especie"), 8},
                     {QStringLiteral("Pago R$"), QStringLiteral("totalpg"), 14, Qt::AlignRight, Centavos::mascara()}};
        // Groups break whenever the chosen field's value changes between rows.
        l.grupo = [grupo](const data::RowRef &r) { return r.value(grupo); };
        l.cabecalhoDoGrupo = [grupo, porFornecedor](const data::RowRef &r) {
            return (porFornecedor ? QStringLiteral("Fornecedor: ") : QStringLiteral("Centro de Custo: ")) + r.value(grupo).toString();
        };
        l.rotuloSubTotal = porFornecedor ? QStringLiteral("Total do Fornecedor") : QStringLiteral("Total do Centro de Custo");
        l.somasDoGrupo = {QStringLiteral("totalpg")};
        l.rotuloContagem = QStringLiteral("Total de Contas : ");
        l.somasDoResumo = {QStringLiteral("totalpg")};
        return MontaListagem(DM->MyConnection1, DM->nomeLoja(), l);
    });
}
