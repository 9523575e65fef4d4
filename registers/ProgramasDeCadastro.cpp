/*
 * Wraps each register window as a program start through ProgramaDeJanela, each with a null parent
 * widget.
 */
#include "registers/ProgramasDeCadastro.h"
#include "registers/uCliente.h"
#include "registers/uFornecedor.h"
#include "registers/uProduto.h"

InicioDoPrograma ProgramaCadastroCliente()
{
    return ProgramaDeJanela<TfrmCliente>(QStringLiteral("CLI"), 1, static_cast<QWidget *>(nullptr));
}

InicioDoPrograma ProgramaCadastroFornecedor()
{
    return ProgramaDeJanela<TfrmFornecedor>(QStringLiteral("FOR_"), 1, static_cast<QWidget *>(nullptr));
}

InicioDoPrograma ProgramaCadastroProduto(const QStringList &arguments)
{
    return ProgramaDeJanela<TfrmProduto>(QStringLiteral("PRO"), 1, static_cast<QWidget *>(nullptr), arguments, TfrmProduto::Tipos::Fiscais);
}

InicioDoPrograma ProgramaCadastroProdutoGeral(const QStringList &arguments)
{
    return ProgramaDeJanela<TfrmProduto>(QStringLiteral("PRO"), 1, static_cast<QWidget *>(nullptr), arguments, TfrmProduto::Tipos::Todos);
}
