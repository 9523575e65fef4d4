#pragma once
#include <QString>

// The cash-book rows of a day (:DataI to :DataF), by type, with their key Controle.
QString SqlDosMovimentosDoCaixa();
