#include "registers/RegistraJanelas.h"
#include "common/Funcoes.h"
#include "common/Janelas.h"
#include "platform/ui/MessageService.h"
#include "registers/uControle.h"
#include "registers/uLProdutoP.h"
#include "registers/uProduto.h"
#include "registers/uTabela.h"
#include <QApplication>

namespace {

// Shows a window of this folder modally, frees it and trims the memory.
template <class Janela, class... Args>
void abreModal(Args &&...args)
{
    {
        Janela janela(std::forward<Args>(args)...);
        ui::messages().execModal(janela);
    }
    LiberaMemoria();
}

} // namespace

void RegistraJanelasCadastros()
{
    janelas::registerWindow(QStringLiteral("TfrmControle"), [] { abreModal<TfrmControle>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TfrmProduto"),
                            [] { abreModal<TfrmProduto>(QApplication::activeWindow(), QCoreApplication::arguments()); });
    janelas::registerWindow(QStringLiteral("TFrmL_ProdutoP"), [] { abreModal<TFrmL_ProdutoP>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TFrmTabela"), [] { abreModal<TFrmTabela>(QApplication::activeWindow()); });
}
