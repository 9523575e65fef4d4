#include "registers/RegistraJanelas.h"
#include "common/Funcoes.h"
#include "common/Janelas.h"
#include "platform/ui/MessageService.h"
#include "registers/uCliente.h"
#include "registers/uConsultaCPF.h"
#include "registers/uControle.h"
#include "registers/uLClienteOrcamento.h"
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
    janelas::registerWindow(QStringLiteral("TfrmCliente"), [] { abreModal<TfrmCliente>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TfrmConsultaCPF"),
                            [] { abreModal<TfrmConsultaCPF>(nullptr, QApplication::activeWindow()); });
    // The quote's picker: its header dataset comes as "cabecalho" (a data::Dataset *).
    janelas::registerWindow(QStringLiteral("TfrmL_ClienteOrcamento"), [](const QVariantMap &args) {
        abreModal<TfrmL_ClienteOrcamento>(qvariant_cast<data::Dataset *>(args.value(QStringLiteral("cabecalho"))),
                                          QApplication::activeWindow());
    });
    janelas::registerWindow(QStringLiteral("TfrmControle"), [] { abreModal<TfrmControle>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TfrmProduto"),
                            [] { abreModal<TfrmProduto>(QApplication::activeWindow(), QCoreApplication::arguments()); });
    janelas::registerWindow(QStringLiteral("TFrmL_ProdutoP"), [] { abreModal<TFrmL_ProdutoP>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TFrmTabela"), [] { abreModal<TFrmTabela>(QApplication::activeWindow()); });
}
