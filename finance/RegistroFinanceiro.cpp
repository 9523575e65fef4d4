/*
 * Describes a finance register as data for the platform's register window instead of building
 * widgets. The permission check and query both bind the `CHQ` group. The caller chooses the
 * Incluir right, whether Incluir shows the data page, and which column's box takes focus on
 * Incluir and Alterar. Alterar, Excluir and Relatórios use the fixed rights 3, 4 and 5.
 */
#include "finance/RegistroFinanceiro.h"
#include "common/Permissao.h"

ui::RegisterDeclaration RegistroFinanceiro(const QString &className, const QString &title, const QString &table,
                                           const QString &dataset, const QString &dataPage, int direitoIncluir,
                                           bool incluirMostraDados, const QString &focoEdicao)
{
    using B = ui::RegisterButton;
    const QString grupo = QStringLiteral("CHQ");
    return {.className = className,
            .title = title,
            .size = {900, 600},
            .table = table,
            .dataset = dataset,
            .checkRight = permissoes::verificaGrupo(grupo),
            .hasRight = permissoes::temNoGrupo(grupo),
            .pageSize = 200,
            .grid = QStringLiteral("grdRegistro"),
            .buttons = {{.caption = QStringLiteral("Incluir"), .verb = B::Insert, .right = direitoIncluir, .focus = focoEdicao,
                         .showsData = incluirMostraDados},
                        {.caption = QStringLiteral("Alterar"), .verb = B::Edit, .right = 3, .focus = focoEdicao},
                        {.caption = QStringLiteral("Excluir"), .verb = B::Delete, .right = 4, .confirm = QStringLiteral("Deseja excluir o cheque?")},
                        {.caption = QStringLiteral("Relatórios"), .verb = B::Menu, .right = 5, .menu = QStringLiteral("mnuRelatorios")},
                        {.caption = QStringLiteral("   Fechar   "), .verb = B::Close}},
            .moves = {QStringLiteral("Primeiro"), QStringLiteral("Anterior"), QStringLiteral("Próximo"), QStringLiteral("   Último   ")},
            .dataPage = dataPage,
            .opening = ui::RegisterDeclaration::WhenShown};
}
