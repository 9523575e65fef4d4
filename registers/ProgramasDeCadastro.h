#pragma once
#include "common/JanelaDoPrograma.h"
#include <QStringList>

// The register programs of the suite: the hub's own register windows, each
// started as a program with the right the hub's command checks.
InicioDoPrograma ProgramaCadastroCliente();
InicioDoPrograma ProgramaCadastroFornecedor();
// The fiscal product register (types "F" and "A"), and the general one over
// every type; the parameter line names the user in the window's caption.
InicioDoPrograma ProgramaCadastroProduto(const QStringList &arguments);
InicioDoPrograma ProgramaCadastroProdutoGeral(const QStringList &arguments);
