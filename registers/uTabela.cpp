/*
 * Declares the ICMS rate register entirely as data for RegisterWindow. It covers the table tabela
 * ordered by codalq and boxes for the code (2 characters), the value desalq (10, upper case) and
 * the description (20, upper case). The grid is placed before the boxes, and the data navigator
 * with menus opens when the window is shown. The constructor adds nothing.
 */
#include "registers/uTabela.h"
#include "app/uDM.h"

namespace {
ui::RegisterDeclaration declaracaoTabela()
{
    // The ten navigator hints follow its button order: first, previous, next and last record,
    // insert, delete, edit, save, cancel and refresh.
    return {.className = QStringLiteral("TFrmTabela"),
            .title = QStringLiteral("Cadastro de Aliquotas"),
            .size = {520, 420},
            .table = QStringLiteral("tabela"),
            .orderBy = QStringLiteral("codalq"),
            .dataset = QStringLiteral("tbTabela"),
            .boxes = {{QStringLiteral("edtCodigo"), QStringLiteral("codalq"), QStringLiteral("Código"), {.maxLength = 2}},
                      {QStringLiteral("edtValor"), QStringLiteral("desalq"), QStringLiteral("Valor "), {.upperCase = true, .maxLength = 10}},
                      {QStringLiteral("edtDescricao"), QStringLiteral("descricao"), QStringLiteral("Descrição"),
                       {.upperCase = true, .maxLength = 20}}},
            .grid = QStringLiteral("grdTabela"),
            .columns = {{QStringLiteral("codalq"), QStringLiteral("Codigo"), {}, 70},
                        {QStringLiteral("desalq"), QStringLiteral("Valor"), {}, 90},
                        {QStringLiteral("descricao"), QStringLiteral("Descrição")}},
            .bars = ui::RegisterDeclaration::NavigatorAndMenus,
            .navigatorHints = {QStringLiteral("Primeiro Registro"), QStringLiteral("Registro Anterior "), QStringLiteral("Próximo Registro"),
                               QStringLiteral("Último Registro"), QStringLiteral("Inserir Registro"), QStringLiteral("Excluir Registro"),
                               QStringLiteral("Editar Registro"), QStringLiteral("Salvar Registro"), QStringLiteral("Cancelar Alteração"),
                               QStringLiteral("Atualizar Tela")},
            .gridFirst = true,
            .opening = ui::RegisterDeclaration::WhenShown};
}
} // namespace

TFrmTabela::TFrmTabela(QWidget *parent) : ui::RegisterWindow(DM->MyConnection1, declaracaoTabela(), parent)
{
}
