/*
 * Describes the dependants register declaratively and lets `RegisterWindow` build its boxes, grid
 * and buttons from that description. The constructor then limits the dataset to one client's rows
 * and adds a `beforePost` that checks the row and fills the client columns. Because the
 * declaration opens the data only when the window is shown, the SQL and parameter set in the
 * constructor are in place before the first read.
 */
#include "registers/uDependente.h"
#include "app/uDM.h"
#include "common/Permissao.h"
#include "platform/core/Errors.h"
#include "platform/ui/MessageService.h"

namespace {
// Only Excluir has its own action. The other buttons use the `RegisterWindow` kinds `Insert`,
// `Edit` and `Close`.
ui::RegisterDeclaration declaracaoDependente()
{
    using B = ui::RegisterButton;
    return {.className = QStringLiteral("TfrmDependente"),
            .title = QStringLiteral("Dependentes do Cliente"),
            .size = {620, 460},
            .table = QStringLiteral("dependente"),
            .dataset = QStringLiteral("tbDependente"),
            // The client register's rights: a dependant is part of the client's record.
            .checkRight = permissoes::verificaGrupo(QStringLiteral("CLI")),
            .boxes = {{QStringLiteral("edtCodigo"), QStringLiteral("CodigoDependente"), QStringLiteral("Código"), {.readOnly = true}, 90},
                      {QStringLiteral("edtNomeDependente"), QStringLiteral("NomeDependente"), QStringLiteral("Nome do Dependente"),
                       {.upperCase = true}},
                      {QStringLiteral("edtEndereco"), QStringLiteral("Endereco"), QStringLiteral("Endereço"), {.upperCase = true}},
                      {QStringLiteral("edtBairro"), QStringLiteral("Bairro"), QStringLiteral("Bairro"), {.upperCase = true}},
                      {QStringLiteral("edtCidade"), QStringLiteral("Cidade"), QStringLiteral("Cidade"), {.upperCase = true}},
                      {QStringLiteral("edtEstado"), QStringLiteral("Estado"), QStringLiteral("UF"), {.upperCase = true}, 50},
                      {QStringLiteral("edtCep"), QStringLiteral("Cep"), QStringLiteral("Cep"), {}, 110}},
            .grid = QStringLiteral("grdDependente"),
            .columns = {{QStringLiteral("CodigoDependente"), QStringLiteral("Código"), {}, 70},
                        {QStringLiteral("NomeDependente"), QStringLiteral("Nome do Dependente"), {}, 260},
                        {QStringLiteral("Cidade"), QStringLiteral("Cidade"), {}, 160}},
            .buttons = {{QStringLiteral("Incluir"), B::Insert, 2, QStringLiteral("edtNomeDependente")},
                        {QStringLiteral("Alterar"), B::Edit, 3, QStringLiteral("edtNomeDependente")},
                        {QStringLiteral("Excluir"), B::Other, 5, {},
                         [](ui::RegisterWindow &w) {
                             // Deleting is skipped with no open data, an empty list or an edit in
                             // progress. Otherwise it asks for confirmation first.
                             data::Dataset &d = w.dataset();
                             if (!d.isOpen() || d.isEmpty() || d.isEditing())
                                 return;
                             if (ui::messages().confirm(QStringLiteral("Exclusão"), QStringLiteral("Deseja excluir o Dependente?")))
                                 d.remove();
                         }},
                        {QStringLiteral("   Fechar   "), B::Close}},
            .opening = ui::RegisterDeclaration::WhenShown};
}
} // namespace

// The client code and name are fixed for the window's life and captured by value in `beforePost`.
TfrmDependente::TfrmDependente(const QVariant &codigoCliente, const QString &nomeCliente, QWidget *parent)
    : ui::RegisterWindow(DM->MyConnection1, declaracaoDependente(), parent)
{
    data::Dataset &d = dataset();
    d.setSql(QStringLiteral("SELECT * FROM dependente WHERE CodigoCliente = :cliente ORDER BY NomeDependente"));
    d.setUpdateTable(QStringLiteral("dependente"));
    d.setKeyFields({QStringLiteral("CodigoDependente")});
    // A null client is bound as -1 rather than null.
    d.setParam(QStringLiteral("cliente"), codigoCliente.isNull() ? QVariant(-1) : codigoCliente);
    setWindowTitle(QStringLiteral("Dependentes do Cliente: ") + nomeCliente);
    // Throwing `RuleError` blocks the post. The client is checked before the name, so with no
    // client the message always names the titular. Each saved row gets this client's code, and the
    // client's name is written through `setFittedText`.
    d.beforePost = [codigoCliente, nomeCliente](data::Dataset &row) {
        if (codigoCliente.isNull())
            throw RuleError(QStringLiteral("Nome do Titular em Branco !!!"));
        if (row.text(QStringLiteral("NomeDependente")).trimmed().isEmpty())
            throw RuleError(QStringLiteral("Nome do Dependente em Branco !!!"));
        row.setValue(QStringLiteral("CodigoCliente"), codigoCliente);
        data::setFittedText(row, QStringLiteral("NomeCliente"), nomeCliente);
    };
}
