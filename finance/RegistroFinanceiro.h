#pragma once
#include "platform/ui/RegisterWindow.h"

// The finance registers laid out alike (cheques, accounts, current account):
// boxes above the pages, a "Listagem" page with the searches and the grid
// "grdRegistro", a data page, and the toolbars "Incluir", "Alterar",
// "Excluir", "Relatórios" (menu "mnuRelatorios"), "   Fechar   ". Rights come
// from the `CHQ` permission string; the whole table is listed when the window
// shows. The caller adds the boxes, the columns and the searches.
ui::RegisterDeclaration RegistroFinanceiro(const QString &className, const QString &title, const QString &table,
                                           const QString &dataset, const QString &dataPage, int direitoIncluir,
                                           bool incluirMostraDados, const QString &focoEdicao);
