/*
 * A client picker for a caller's header dataset. It searches the client table by name or by code
 * prefix into a paged, read-only grid and, on confirmation, writes the chosen row's code and name
 * into two of the header's fields. The field names default to Codigocliente and Cliente and can be
 * overridden by the caller. Double-click and the OK button both go through confirma.
 */
#include "registers/uLClienteOrcamento.h"
#include "app/uDM.h"
#include "platform/ui/Command.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/SearchBox.h"
#include "platform/ui/Widgets.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The columns the grid shows, and the key.
const QString kColunasCliente = QStringLiteral("Contador, Codigocliente, Nome, Endereco, Bairro, Cidade, Tel1");
} // namespace

TfrmL_ClienteOrcamento::TfrmL_ClienteOrcamento(data::Dataset *cabecalho, QWidget *parent, const QString &campoCodigo, const QString &campoNome)
    : QDialog(parent), qryCliente(&DM->MyConnection1, QStringLiteral("qryCliente")), m_cabecalho(cabecalho), m_campoCodigo(campoCodigo),
      m_campoNome(campoNome)
{
    setObjectName(QStringLiteral("TfrmL_ClienteOrcamento"));
    setWindowTitle(QStringLiteral("Localizar Dados do Cliente"));
    resize(900, 520);
    // Asking for codes below zero opens the grid empty but with its columns in place, until a
    // search replaces the statement.
    qryCliente.setSql(QStringLiteral("SELECT %1 FROM CLIENTE WHERE CODIGOCLIENTE < 0").arg(kColunasCliente));
    qryCliente.setReadOnly(true);
    qryCliente.setPageSize(200);

    pesquisa = new ui::SearchBox(QStringLiteral("Digite os Dados para a Consulta"), this);
    // The grid shows the columns below; Contador is selected but not displayed.
    pesquisa->addButton(QStringLiteral("&Nome do Cliente"), [this] { porNome(); });
    pesquisa->addButton(QStringLiteral("&Codigo do Cliente"), [this] { porCodigo(); });
    grdCliente = ui::dataGrid(this, QStringLiteral("grdCliente"), &qryCliente,
                              {{QStringLiteral("Codigocliente"), QStringLiteral("Codigo"), QStringLiteral("0"), 70},
                               {QStringLiteral("Nome"), QStringLiteral("Nome do Aluno"), {}, 280},
                               {QStringLiteral("Endereco"), QStringLiteral("Endereço"), {}, 220},
                               {QStringLiteral("Bairro"), QStringLiteral("Bairro"), {}, 120},
                               {QStringLiteral("Cidade"), QStringLiteral("Cidade"), {}, 110},
                               {QStringLiteral("Tel1"), QStringLiteral("Tel.Residencial"), {}, 100}});
    // Double-click confirms exactly like OK, and runCommand handles any error that confirma
    // raises.
    connect(grdCliente, &QTableView::doubleClicked, this, [this] { ui::runCommand([this] { confirma(); }); });
    QHBoxLayout *botoes = ui::okCancelRow(this, btnOk, btnCancelar);
    connect(btnOk, &QPushButton::clicked, this, [this] { ui::runCommand([this] { confirma(); }); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pesquisa);
    layout->addWidget(grdCliente, 1);
    layout->addLayout(botoes);
    ui::runCommand([this] { qryCliente.open(); });
    pesquisa->edit->setFocus();
}

void TfrmL_ClienteOrcamento::porNome()
{
    const QString texto = pesquisa->typed(QStringLiteral("Nome do Cliente em Branco !!!"));
    // The name search matches names that start with the typed text: likeText of the text followed
    // by '%', ordered by name.
    ui::runSearch(qryCliente, QStringLiteral("SELECT %1 FROM CLIENTE WHERE NOME LIKE(:texto) ORDER BY NOME").arg(kColunasCliente),
                  data::likeText(texto) + QLatin1Char('%'));
    grdCliente->setFocus();
}

void TfrmL_ClienteOrcamento::porCodigo()
{
    const QString texto = pesquisa->typed(QStringLiteral("Nome do Cliente em Branco !!!"));
    // codePrefixSearch returns both the condition and its parameters, and they are passed on
    // together.
    const data::CodeSearch codigo = data::codePrefixSearch(QStringLiteral("CODIGOCLIENTE"), texto);
    ui::runSearch(qryCliente, QStringLiteral("SELECT %1 FROM CLIENTE WHERE %2 ORDER BY CODIGOCLIENTE").arg(kColunasCliente, codigo.condition),
                  codigo.params);
    grdCliente->setFocus();
}

void TfrmL_ClienteOrcamento::confirma()
{
    // Nothing is written unless there is a header, it is being inserted or edited, and a client
    // row is current; the code goes in as its raw value, and the name goes through setFittedText.
    if (m_cabecalho && m_cabecalho->isEditing() && qryCliente.isOpen() && qryCliente.currentRow() >= 0) {
        m_cabecalho->setValue(m_campoCodigo, qryCliente.value(QStringLiteral("Codigocliente")));
        data::setFittedText(*m_cabecalho, m_campoNome, qryCliente.text(QStringLiteral("Nome")));
    }
    accept();
}
